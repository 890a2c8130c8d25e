#include "kit/OverlayHost.h"

OverlayHost::OverlayHost(QWidget* parent) : QWidget(parent) {}

OverlayHost::~OverlayHost() = default;

OverlayHost* OverlayHost::of(const QWidget* widget)
{
    for (const QWidget* at = widget; at; at = at->parentWidget())
        if (auto* host = qobject_cast<OverlayHost*>(const_cast<QWidget*>(at)))
            return host;
    return nullptr;
}

void OverlayHost::setContent(QWidget* content)
{
    delete m_content;
    m_content = content;
    content->setParent(this);
    arrange();
}

void OverlayHost::setSheet(QWidget* card, QSize size, const QString& accessibleName)
{
    closeSheet();
    m_sheet = card;
    m_sheetSize = size;
    card->setParent(this);
    card->setAccessibleName(accessibleName);
    arrange();
    card->show();
}

void OverlayHost::closeSheet()
{
    if (!m_sheet)
        return;
    m_sheet->deleteLater();
    m_sheet = nullptr;
    emit sheetClosed();
}

Alert* OverlayHost::showAlert(AlertSpec spec)
{
    auto* alert = new Alert(std::move(spec), this);
    m_alerts.emplace_back(alert);
    arrange();
    alert->show();
    return alert;
}

std::vector<Alert*> OverlayHost::alerts() const
{
    std::vector<Alert*> shown;
    for (const QPointer<Alert>& alert : m_alerts)
        if (alert)
            shown.push_back(alert);
    return shown;
}

QWidget* OverlayHost::topLayer() const
{
    const std::vector<Alert*> shown = alerts();
    if (!shown.empty())
        return shown.back();
    if (m_sheet)
        return m_sheet;
    return m_content;
}

void OverlayHost::resizeEvent(QResizeEvent*)
{
    arrange();
}

bool OverlayHost::focusNextPrevChild(bool next)
{
    return QWidget::focusNextPrevChild(next);
}

void OverlayHost::arrange()
{
    if (m_content)
        m_content->setGeometry(rect());
    if (m_sheet)
        m_sheet->setGeometry(QRect(QPoint(), m_sheetSize.boundedTo(size())));
}

void OverlayHost::restack() {}
