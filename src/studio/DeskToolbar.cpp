#include "studio/DeskToolbar.h"

#include "desk/Desk.h"
#include "desk/Localized.h"
#include "kit/Chip.h"
#include "kit/RoundControl.h"
#include "studio/FocusButton.h"
#include "workbench/Workbench.h"

#include <QEvent>

#include <algorithm>
#include <cmath>

namespace {

bool placed(const Desk& desk, Decor slot) { return desk.choice(slot).has_value(); }

// The row is as high as the round controls' targets.
constexpr double kRowHeight = RoundControl::kMinimumTarget;

} // namespace

DeskToolbar::DeskToolbar(const ViewServices& services, bool hasReadout, QWidget* parent)
    : QWidget(parent), m_services(services), m_hasReadout(hasReadout)
{
    Q_ASSERT(services.game);
    setObjectName(QStringLiteral("deskToolbar"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    m_live = new FocusButton(services, FocusButton::Look::wide, this);
    m_plain = new FocusButton(services, FocusButton::Look::plain, this);
    m_memo = new RoundControl(QStringLiteral("note.text"), localized("메모 보드 열기"), kRoundSide, services.frames, this);
    m_memo->setObjectName(QStringLiteral("openMemo"));
    m_display =
        new RoundControl(QStringLiteral("display"), localized("모니터 화면 선택"), kRoundSide, services.frames, this);
    m_display->setObjectName(QStringLiteral("openDisplay"));
    connect(m_memo, &RoundControl::clicked, this, &DeskToolbar::openMemo);
    connect(m_display, &RoundControl::clicked, this, &DeskToolbar::openScreen);
    connect(services.game, &Workbench::shelfChanged, this, &DeskToolbar::refresh);
    refresh();
}

void DeskToolbar::setHasReadout(bool hasReadout)
{
    if (hasReadout == m_hasReadout)
        return;
    m_hasReadout = hasReadout;
    refresh();
}

FocusButton* DeskToolbar::timerButton() const { return m_hasReadout ? m_plain : m_live; }

void DeskToolbar::openMemo() { m_services.game->openPanel(Decor::memo); }

void DeskToolbar::openScreen() { m_services.game->openPanel(Decor::screen); }

void DeskToolbar::refresh()
{
    const Desk desk = m_services.game->currentDesk();
    // A desk with both a timer and a clock still gets one button.
    const bool timer = desk.hasTimerObject();
    m_live->setVisible(timer && !m_hasReadout);
    m_plain->setVisible(timer && m_hasReadout);
    m_memo->setVisible(placed(desk, Decor::memo));
    m_display->setVisible(placed(desk, Decor::screen));
    updateGeometry();
    place();
}

QRectF DeskToolbar::rowRect() const
{
    const QMarginsF margins = Chip::shadowMargins();
    return {margins.left(), margins.top(), rowWidth(), kRowHeight};
}

void DeskToolbar::moveRowTo(QPointF topLeft)
{
    const QMarginsF margins = Chip::shadowMargins();
    move(QPointF(topLeft.x() - margins.left(), topLeft.y() - margins.top()).toPoint());
}

double DeskToolbar::rowWidth() const
{
    double width = 0;
    int shown = 0;
    for (FocusButton* button : {m_live, m_plain}) {
        if (!button->isHidden()) {
            width += button->chipSize().width();
            ++shown;
        }
    }
    for (RoundControl* button : {m_memo, m_display}) {
        if (!button->isHidden()) {
            width += button->side();
            ++shown;
        }
    }
    return width + kSpacing * std::max(0, shown - 1);
}

QSize DeskToolbar::sizeHint() const
{
    const QMarginsF margins = Chip::shadowMargins();
    return QSizeF(rowWidth() + margins.left() + margins.right(), kRowHeight + margins.top() + margins.bottom())
        .toSize();
}

void DeskToolbar::resizeEvent(QResizeEvent*) { place(); }

bool DeskToolbar::event(QEvent* event)
{
    // A chip whose readout changed width asks for a new geometry.
    if (event->type() == QEvent::LayoutRequest) {
        updateGeometry();
        place();
    }
    return QWidget::event(event);
}

void DeskToolbar::place()
{
    const QRectF row = rowRect();
    const double middle = row.center().y();
    double x = row.left();
    for (FocusButton* button : {m_live, m_plain}) {
        if (button->isHidden())
            continue;
        button->resize(button->sizeHint());
        const QSizeF chip = button->chipSize();
        button->moveChipTo(QPointF(x, middle - chip.height() / 2));
        x += chip.width() + kSpacing;
    }
    for (RoundControl* button : {m_memo, m_display}) {
        if (button->isHidden())
            continue;
        button->resize(button->sizeHint());
        // The control reaches past its drawn circle for the target and the shadows.
        const QRectF chip = button->chipRect();
        button->move(QPointF(x - chip.left(), middle - chip.center().y()).toPoint());
        x += button->side() + kSpacing;
    }
}
