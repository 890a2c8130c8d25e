/*
 * Describes ControlButton to assistive technology and tracks whether its focus came from the
 * keyboard. The first button built installs a factory, through which Qt obtains a wrapper for each
 * ControlButton it asks about. The wrapper keeps no state of its own and reads the button at each
 * call, so a setter only has to store the new value and announce it. Announcements are sent only
 * while accessibility is active.
 */
#include "kit/ControlButton.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFocusEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

#include <algorithm>
#include <utility>

namespace {

// Qt's bridge to the desktop's screen readers (AT-SPI) passes a control's name, its
// description and a numeric value on, but not a spoken value such as "꺼짐". A control
// that carries one therefore also offers it as its read-only text, which the bridge does
// pass on; screen readers read it after the name.
class ControlAccessible final : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit ControlAccessible(ControlButton* button) : QAccessibleWidget(button, QAccessible::Button) {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // Offered only while there is a spoken value, so a button without one does not pass for a
        // text. The cast to the interface has to come before the conversion to void*: it is the
        // second base class, and its address differs from that of this object.
        if (type == QAccessible::TextInterface && !button()->accessibleValue().isEmpty())
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override
    {
        const ControlButton* control = button();
        switch (kind) {
        case QAccessible::Name: return name();
        case QAccessible::Value: return control->accessibleValue();
        case QAccessible::Description: {
            // A hint that only repeats the name would be read twice.
            const QString description = QAccessibleWidget::text(kind);
            return description == name() ? QString() : description;
        }
        default: return QAccessibleWidget::text(kind);
        }
    }

    QAccessible::Role role() const override { return button()->accessibleRole(); }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        const ControlButton* control = button();
        state.checkable = control->isCheckable();
        state.checked = control->isCheckable() && control->isChecked();
        state.pressed = control->isDown();
        state.selectable = control->isAccessibleSelected();
        state.selected = control->isAccessibleSelected();
        return state;
    }

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        // Press goes ahead of the actions QAccessibleWidget offers. A disabled button does not
        // list it, and doAction() checks again because a caller may ask for it without consulting
        // the list.
        if (button()->isEnabled())
            names.prepend(pressAction());
        return names;
    }

    void doAction(const QString& action) override
    {
        if (action == pressAction() && button()->isEnabled()) {
            // click() takes the path of a real click, so a checkable button toggles and the usual
            // signals are emitted.
            button()->click();
            return;
        }
        QAccessibleWidget::doAction(action);
    }

    // ---- the spoken value as read-only text ----
    void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override
    {
        const QString value = button()->accessibleValue();
        // Out of range offsets are clamped, and a negative end means the end of the value. For
        // five characters, (2, -1) gives the last three, (0, 99) all five, and (3, 1) nothing, as
        // the end is never put before the start.
        const int start = std::clamp(startOffset, 0, int(value.size()));
        const int end = endOffset < 0 ? int(value.size()) : std::clamp(endOffset, start, int(value.size()));
        return value.mid(start, end - start);
    }
    int characterCount() const override { return int(button()->accessibleValue().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    // The whole value counts as one run without formatting, so the range covers all of it whatever
    // offset is asked about.
    QString attributes(int, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

private:
    // The cast holds because controlFactory() builds this interface for nothing but a
    // ControlButton.
    ControlButton* button() const { return static_cast<ControlButton*>(widget()); }
    // An explicit accessible name wins; otherwise the button's own text serves.
    QString name() const
    {
        const QString name = button()->accessibleName();
        return name.isEmpty() ? button()->text() : name;
    }
};

// Returning null leaves the object to Qt's other factories. The cast also accepts subclasses of
// ControlButton, so they need no factory of their own.
QAccessibleInterface* controlFactory(const QString&, QObject* object)
{
    if (auto* button = qobject_cast<ControlButton*>(object))
        return new ControlAccessible(button);
    return nullptr;
}

} // namespace

ControlButton::ControlButton(QWidget* parent) : QAbstractButton(parent)
{
    installAccessibility();
    setFocusPolicy(Qt::StrongFocus);
}

void ControlButton::setAccessibleValue(const QString& value)
{
    if (value == m_accessibleValue)
        return;
    // The new value is stored before the events go out, since a listener may read it back at once.
    // The old one is kept for the text event, which reports it as replaced from position 0. Two
    // events are needed because the value is offered both as a value and as text.
    const QString old = std::exchange(m_accessibleValue, value);
    if (QAccessible::isActive()) {
        QAccessibleValueChangeEvent event(this, value);
        QAccessible::updateAccessibility(&event);
        QAccessibleTextUpdateEvent text(this, 0, old, value);
        QAccessible::updateAccessibility(&text);
    }
}

void ControlButton::setAccessibleSelected(bool selected)
{
    if (selected == m_accessibleSelected)
        return;
    m_accessibleSelected = selected;
    if (QAccessible::isActive()) {
        QAccessible::State changed;
        // The event's state marks which flags changed, not what they changed to, so this is true
        // for a deselection as well; the listener reads the new setting from state().
        changed.selected = true;
        QAccessibleStateChangeEvent event(this, changed);
        QAccessible::updateAccessibility(&event);
    }
}

void ControlButton::installAccessibility()
{
    // A function's static is initialised once, so later buttons do not install the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(controlFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

void ControlButton::paintFocusRing(QPainter& painter)
{
    if (!showsFocusRing())
        return;
    QStyleOptionFocusRect option;
    option.initFrom(this);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
}

void ControlButton::focusInEvent(QFocusEvent* event)
{
    const Qt::FocusReason reason = event->reason();
    // Other reasons, such as a mouse click or the window becoming active again, leave the flag
    // false and the ring hidden.
    m_keyboardFocus = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
    QAbstractButton::focusInEvent(event);
    update();
}

void ControlButton::focusOutEvent(QFocusEvent* event)
{
    m_keyboardFocus = false;
    QAbstractButton::focusOutEvent(event);
    update();
}
