/*
 * Marks widgets with a dynamic property and describes the marked ones to Qt through an interface
 * that is invisible, nameless and without children. Qt keeps the interface it first obtains for a
 * widget, so the mark must be in place before that.
 */
#include "kit/Decoration.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace {

constexpr const char* kProperty = "hearthnookDecoration";

class DecorationAccessible final : public QAccessibleWidget {
public:
    explicit DecorationAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Graphic) {}

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.invisible = true;
        state.focusable = false;
        return state;
    }
    QString text(QAccessible::Text) const override { return {}; }
    // With no children reported, widgets inside a decoration cannot be reached through it either.
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
};

QAccessibleInterface* decorationFactory(const QString&, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    // A widget that was never marked has no such property; the invalid variant reads as false.
    if (widget && widget->property(kProperty).toBool())
        return new DecorationAccessible(widget);
    return nullptr;
}

} // namespace

namespace Decoration {

void hideFromAccessibility(QWidget* widget)
{
    static const bool installed = [] {
        QAccessible::installFactory(decorationFactory);
        return true;
    }();
    Q_UNUSED(installed);
    widget->setProperty(kProperty, true);
    widget->setFocusPolicy(Qt::NoFocus);
}

bool isHiddenFromAccessibility(const QWidget* widget)
{
    return widget && widget->property(kProperty).toBool();
}

} // namespace Decoration
