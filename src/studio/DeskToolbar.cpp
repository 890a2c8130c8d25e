/*
 * Shows a row of buttons for the objects placed on the current desk. refresh() runs at
 * construction, on the workbench's shelf signal and when the readout flag changes; it sets each
 * button's visibility and then has the row measured and placed again. rowSize() and place() walk
 * the same buttons in the same order with the same spacing, so a change to one has to be made in
 * the other.
 */
#include "studio/DeskToolbar.h"

#include "desk/Desk.h"
#include "desk/Localized.h"
#include "kit/Chip.h"
#include "kit/RoundControl.h"
#include "studio/FocusButton.h"
#include "workbench/Workbench.h"

#include <algorithm>
#include <cmath>

namespace {

bool placed(const Desk& desk, Decor slot) { return desk.choice(slot).has_value(); }

// The row is as high as the round controls' targets.
constexpr double kRowHeight = RoundControl::kMinimumTarget;

} // namespace

DeskToolbar::DeskToolbar(const ViewServices& services, bool hasReadout, QWidget* parent)
    : ChipRow(Chip::shadowMargins(), Sizing::given, parent), m_services(services), m_hasReadout(hasReadout)
{
    Q_ASSERT(services.game);
    setObjectName(QStringLiteral("deskToolbar"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    // Both looks are built up front, and refresh() shows at most one of them, so a change of the
    // readout flag only swaps visibility.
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

// Returns the look that matches the flag even when the desk has no timer object and the button is
// hidden.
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
    // The layout is told of the new size, but it may leave the toolbar's geometry unchanged, so
    // the buttons are also placed directly.
    updateGeometry();
    place();
}

QSizeF DeskToolbar::rowSize() const
{
    double width = 0;
    int shown = 0;
    for (FocusButton* button : {m_live, m_plain}) {
        // isHidden() reflects the button's own setting, so the size is right even before the
        // toolbar is on screen.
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
    // Gaps lie only between buttons: two round ones of 37 give 37 + 7 + 37 = 81. The max keeps an
    // empty row at width 0 instead of -7.
    return {width + kSpacing * std::max(0, shown - 1), kRowHeight};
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
        // Positions the chip, not the widget, whose size can include room around the chip; x then
        // advances by the chip's width alone.
        button->moveChipTo(QPointF(x, middle - chip.height() / 2));
        x += chip.width() + kSpacing;
    }
    for (RoundControl* button : {m_memo, m_display}) {
        if (button->isHidden())
            continue;
        placeRound(*button, x, middle);
        x += button->side() + kSpacing;
    }
}
