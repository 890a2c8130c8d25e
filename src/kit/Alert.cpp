#include "kit/Alert.h"

#include "kit/ActionButton.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>

Alert::Alert(AlertSpec spec, QWidget* parent) : QWidget(parent), m_spec(std::move(spec))
{
    setAccessibleName(m_spec.title);
    if (m_spec.hasField) {
        m_field = new QLineEdit(m_spec.fieldText, this);
        m_field->setPlaceholderText(m_spec.fieldPlaceholder);
    }
    for (const AlertButton& button : m_spec.buttons)
        m_buttons.push_back(new ActionButton(button.title, QString(), 44, button.role == AlertButton::Role::cancel,
                                             nullptr, this));
}

Alert::~Alert() = default;

QString Alert::fieldText() const
{
    return m_field ? m_field->text() : QString();
}

ActionButton* Alert::button(const QString& title) const
{
    for (ActionButton* button : m_buttons)
        if (button->title() == title)
            return button;
    return nullptr;
}

bool Alert::press(const QString& title)
{
    for (std::size_t index = 0; index < m_spec.buttons.size(); ++index)
        if (m_spec.buttons[index].title == title) {
            pressIndex(index);
            return true;
        }
    return false;
}

bool Alert::pressCancel()
{
    for (std::size_t index = 0; index < m_spec.buttons.size(); ++index)
        if (m_spec.buttons[index].role == AlertButton::Role::cancel) {
            pressIndex(index);
            return true;
        }
    return false;
}

bool Alert::pressDefault()
{
    for (std::size_t index = 0; index < m_spec.buttons.size(); ++index)
        if (m_spec.buttons[index].isDefault) {
            pressIndex(index);
            return true;
        }
    return false;
}

void Alert::paintEvent(QPaintEvent*) {}

void Alert::keyPressEvent(QKeyEvent* event)
{
    QWidget::keyPressEvent(event);
}

bool Alert::eventFilter(QObject* watched, QEvent* event)
{
    return QWidget::eventFilter(watched, event);
}

void Alert::pressIndex(std::size_t index)
{
    if (m_done)
        return;
    m_done = true;
    emit finished();
    if (m_spec.buttons[index].action)
        m_spec.buttons[index].action();
    deleteLater();
}
