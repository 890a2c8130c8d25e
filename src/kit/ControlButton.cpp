#include "kit/ControlButton.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFocusEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace {

class ControlAccessible final : public QAccessibleWidget {
public:
    explicit ControlAccessible(ControlButton* button) : QAccessibleWidget(button, QAccessible::Button) {}

    QString text(QAccessible::Text kind) const override
    {
        const ControlButton* control = button();
        switch (kind) {
        case QAccessible::Name: {
            const QString name = control->accessibleName();
            return name.isEmpty() ? control->text() : name;
        }
        case QAccessible::Value: return control->accessibleValue();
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
        if (button()->isEnabled())
            names.prepend(pressAction());
        return names;
    }

    void doAction(const QString& action) override
    {
        if (action == pressAction() && button()->isEnabled()) {
            button()->click();
            return;
        }
        QAccessibleWidget::doAction(action);
    }

private:
    ControlButton* button() const { return static_cast<ControlButton*>(widget()); }
};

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
    m_accessibleValue = value;
    if (QAccessible::isActive()) {
        QAccessibleValueChangeEvent event(this, value);
        QAccessible::updateAccessibility(&event);
    }
}

void ControlButton::setAccessibleSelected(bool selected)
{
    if (selected == m_accessibleSelected)
        return;
    m_accessibleSelected = selected;
    if (QAccessible::isActive()) {
        QAccessible::State changed;
        changed.selected = true;
        QAccessibleStateChangeEvent event(this, changed);
        QAccessible::updateAccessibility(&event);
    }
}

void ControlButton::installAccessibility()
{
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
