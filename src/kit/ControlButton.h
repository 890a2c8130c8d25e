#pragma once

#include <QAbstractButton>
#include <QAccessible>
#include <QString>

class QPainter;

// A button drawn by its own view rather than by the widget style. Beside the name and
// tooltip of every widget it tells assistive technology a spoken value ("사용 중") and
// whether it is the selected one, and it answers the press action, so a screen reader can
// use it like any push button.
class ControlButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit ControlButton(QWidget* parent = nullptr);

    [[nodiscard]] const QString& accessibleValue() const { return m_accessibleValue; }
    void setAccessibleValue(const QString& value);
    [[nodiscard]] bool isAccessibleSelected() const { return m_accessibleSelected; }
    void setAccessibleSelected(bool selected);
    // What assistive technology takes the control for: a push button unless set (a switch
    // is a check box, a segment a radio button).
    [[nodiscard]] QAccessible::Role accessibleRole() const { return m_accessibleRole; }
    void setAccessibleRole(QAccessible::Role role) { m_accessibleRole = role; }

    // Makes the accessibility bridge describe every ControlButton through its own
    // interface; called by the first button, harmless to call again.
    static void installAccessibility();

protected:
    // True while the button holds focus that came from the keyboard, so a click does not
    // leave a focus ring behind.
    [[nodiscard]] bool showsFocusRing() const { return hasFocus() && m_keyboardFocus; }
    // Draws the style's focus ring around the button when showsFocusRing().
    void paintFocusRing(QPainter& painter);
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QString m_accessibleValue;
    bool m_accessibleSelected = false;
    QAccessible::Role m_accessibleRole = QAccessible::Button;
    bool m_keyboardFocus = false;
};
