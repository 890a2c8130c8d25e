/*
 * Registers a Qt accessibility factory that picks the shell's windows by class name and gives them
 * the Window role.
 */
#include "shell/WindowAccessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace {

class ShellWindowAccessible final : public QAccessibleWidget {
public:
    explicit ShellWindowAccessible(QWidget* window) : QAccessibleWidget(window, QAccessible::Window) {}

    QString text(QAccessible::Text kind) const override
    {
        // A name set on the widget wins over the title; other kinds of text come from the base
        // class.
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty())
            return widget()->windowTitle();
        return QAccessibleWidget::text(kind);
    }
};

QAccessibleInterface* shellWindowFactory(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    if (className == QLatin1String("StudioWindow") || className == QLatin1String("MiniPanel")
        || className == QLatin1String("MiniSettingsWindow"))
        return new ShellWindowAccessible(static_cast<QWidget*>(object));
    // Null leaves the object to Qt's other factories.
    return nullptr;
}

} // namespace

namespace WindowAccessibility {

void install()
{
    // The static's initialiser runs once, so repeated calls add the factory a single time.
    static const bool installed = [] {
        QAccessible::installFactory(shellWindowFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace WindowAccessibility
