/*
 * Builds a single-choice row from checkable buttons laid over a capsule and pill that the picker
 * paints itself. Clicks, setCurrent() and the keys caught by the event filter all end in choose(),
 * which brings m_current, the checked states, the focus policies and the focus proxy into step
 * before it emits currentChanged. The buttons are placed and the pill is drawn from the same
 * segmentRect(), so text and pill line up.
 */
#include "kit/SegmentedPicker.h"

#include "kit/ControlButton.h"
#include "kit/FittingText.h"
#include "kit/Fonts.h"
#include "kit/RoundedShape.h"
#include "kit/TypeScale.h"
#include "scene/Palette.h"

#include <QKeyEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kTextSize = Type::body.size;
constexpr double kSegmentPadding = 12;
constexpr double kMinimumTextScale = 0.8;
constexpr QColor kPillShadow = Palette::pillShadow;
constexpr double kDisabledOpacity = 0.45;

QFont segmentFont(bool chosen)
{
    return Fonts::rounded(kTextSize, chosen ? Fonts::Weight::bold : Fonts::Weight::medium);
}

// One segment: its text over the picker's own drawing.
class SegmentButton final : public ControlButton {
public:
    SegmentButton(const QString& text, QWidget* parent) : ControlButton(parent)
    {
        setText(text);
        setAccessibleName(text);
        setCheckable(true);
        setAccessibleRole(QAccessible::RadioButton);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        // Keeps 6 clear on each side, half of what sizeHint() reserves, so at the hinted width
        // even the widest text has 12 to spare.
        const QRectF room = QRectF(rect()).adjusted(kSegmentPadding / 2, 0, -kSegmentPadding / 2, 0);
        QColor ink = Palette::ink;
        if (!isChecked())
            ink.setAlphaF(isDown() ? 0.6f : 0.8f);
        FittingText::paintLine(painter, room, text(), segmentFont(isChecked()), ink, kMinimumTextScale, Qt::AlignCenter);
        paintFocusRing(painter);
    }
};

} // namespace

SegmentedPicker::SegmentedPicker(const QStringList& segments, QWidget* parent)
    : QWidget(parent), m_segments(segments)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    for (int index = 0; index < m_segments.size(); ++index) {
        auto* button = new SegmentButton(m_segments[index], this);
        // Key presses go to the focused button and not to the picker, so the picker has to watch
        // each button for them.
        button->installEventFilter(this);
        connect(button, &QAbstractButton::clicked, this, [this, index] { choose(index, false); });
        m_buttons.push_back(button);
    }
    if (!m_buttons.empty())
        setFocusProxy(m_buttons.front());
    // With no segments choose() refuses index 0 and this -1 stays, meaning no choice. Otherwise
    // the first segment is chosen here, and its signal goes out before a caller can have connected
    // to it.
    m_current = -1;
    choose(0, false);
}

void SegmentedPicker::setCurrent(int index)
{
    choose(index, false);
}

ControlButton* SegmentedPicker::segment(int index) const
{
    return index >= 0 && index < count() ? m_buttons[static_cast<std::size_t>(index)] : nullptr;
}

void SegmentedPicker::choose(int index, bool moveFocus)
{
    if (index < 0 || index >= count())
        return;
    // An unchanged index suppresses only the signal. The states below are still applied, because a
    // click on the chosen segment has already toggled its check off and it must be set again.
    const bool changed = index != m_current;
    m_current = index;
    for (int at = 0; at < count(); ++at) {
        ControlButton* button = m_buttons[static_cast<std::size_t>(at)];
        const bool chosen = at == index;
        button->setChecked(chosen);
        button->setAccessibleSelected(chosen);
        // Only the chosen segment is a Tab stop, as in a group of radio buttons.
        button->setFocusPolicy(chosen ? Qt::StrongFocus : Qt::ClickFocus);
    }
    ControlButton* chosen = m_buttons[static_cast<std::size_t>(index)];
    // Focus follows the choice only when asked for or when it was already in the row, so
    // setCurrent() does not pull it away from another widget.
    const bool hadFocus = std::any_of(m_buttons.begin(), m_buttons.end(), [](QWidget* b) { return b->hasFocus(); });
    setFocusProxy(chosen);
    if (moveFocus || hadFocus)
        chosen->setFocus(Qt::TabFocusReason);
    update();
    // Emitted last, so a slot that reads current() or calls setCurrent() finds the row consistent.
    if (changed)
        emit currentChanged(index);
}

bool SegmentedPicker::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && std::find(m_buttons.begin(), m_buttons.end(), watched) != m_buttons.end()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
        int target = -1;
        switch (key->key()) {
        case Qt::Key_Left: target = m_current + (rightToLeft ? 1 : -1); break;
        case Qt::Key_Right: target = m_current + (rightToLeft ? -1 : 1); break;
        case Qt::Key_Up: target = m_current - 1; break;
        case Qt::Key_Down: target = m_current + 1; break;
        case Qt::Key_Home: target = 0; break;
        case Qt::Key_End: target = count() - 1; break;
        default: return QWidget::eventFilter(watched, event);
        }
        // Stops at the ends instead of wrapping: Up on segment 0 gives -1, which is clamped to 0.
        // The event came from one of the buttons, so count() is at least 1 and the clamp's bounds
        // are in order.
        choose(std::clamp(target, 0, count() - 1), true);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

QRectF SegmentedPicker::segmentRect(int index) const
{
    const QRectF inner = QRectF(rect()).adjusted(kInset, kInset, -kInset, -kInset);
    // A picker 304 wide with three segments has 300 inside the insets, so segment 1 starts at 2 +
    // 100 = 102. The lower bound of 1 avoids dividing by zero in an empty row.
    const double width = inner.width() / std::max(1, count());
    return {inner.left() + width * index, inner.top(), width, inner.height()};
}

void SegmentedPicker::placeSegments()
{
    // Rounds outwards to whole pixels, so neighbouring buttons may overlap slightly but leave no
    // gap where a click would be lost.
    for (int index = 0; index < count(); ++index)
        m_buttons[static_cast<std::size_t>(index)]->setGeometry(segmentRect(index).toAlignedRect());
}

void SegmentedPicker::resizeEvent(QResizeEvent*)
{
    placeSegments();
}

void SegmentedPicker::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange)
        update();
    QWidget::changeEvent(event);
}

QSize SegmentedPicker::sizeHint() const
{
    // Measures in the bold weight of the chosen segment, so the hint does not change with the
    // choice. Three segments with a widest text of 40 ask for (40 + 24) * 3 + 4 = 196.
    double widest = 0;
    for (const QString& text : m_segments)
        widest = std::max(widest, QFontMetricsF(segmentFont(true)).horizontalAdvance(text));
    const double width = (widest + 2 * kSegmentPadding) * std::max<qsizetype>(1, m_segments.size()) + 2 * kInset;
    return {static_cast<int>(std::ceil(width)), static_cast<int>(kHeight)};
}

QSize SegmentedPicker::minimumSizeHint() const
{
    return {static_cast<int>(std::max<qsizetype>(1, m_segments.size()) * 40), static_cast<int>(kHeight)};
}

void SegmentedPicker::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled())
        painter.setOpacity(kDisabledOpacity);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Palette::sand);
    painter.drawPath(RoundedShape::capsule(rect()));
    if (m_current < 0 || m_current >= count())
        return;
    const QRectF pill = segmentRect(m_current);
    painter.setBrush(kPillShadow);
    painter.drawPath(RoundedShape::capsule(pill.translated(0, 1)));
    painter.setBrush(Palette::cream);
    painter.drawPath(RoundedShape::capsule(pill));
}
