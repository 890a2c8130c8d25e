#include "shell/MiniPanel.h"

#include "shell/WindowAccessibility.h"

#include "desk/Localized.h"
#include "shell/DesktopController.h"
#include "shell/ShellShortcuts.h"
#include "shell/X11Desktop.h"

#include <QVBoxLayout>
#include <QWindow>

MiniPanel::MiniPanel(DesktopController& desktop, QWidget* content)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus)
{
    setObjectName(QStringLiteral("miniPanel"));
    WindowAccessibility::install();
    setWindowTitle(localized("미니 책상"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TranslucentBackground);
    // The panel is never the active window, and its buttons still explain themselves.
    setAttribute(Qt::WA_AlwaysShowToolTips);
    setFocusPolicy(Qt::NoFocus);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    if (content) {
        content->setParent(this);
        column->addWidget(content);
    }
    addShellShortcuts(*this, desktop);
}

void MiniPanel::showFloating()
{
    winId();
    if (QWindow* window = windowHandle())
        X11Desktop::floatEverywhere(*window);
    // A compositing manager may start or stop at any time.
    m_shaped = X11Desktop::isActive() && !X11Desktop::hasCompositor();
    applyShape();
    show();
    raise();
}

void MiniPanel::setPassClicks(bool pass)
{
    // The native window's input-transparent flag: the window system then hands every
    // click to the window below.
    winId();
    if (QWindow* window = windowHandle())
        window->setFlag(Qt::WindowTransparentForInput, pass);
}

void MiniPanel::setFrame(const QRect& frame)
{
    setFixedSize(frame.size());
    move(frame.topLeft());
    update();
}

void MiniPanel::setShape(const QRegion& shape)
{
    if (shape == m_shape)
        return;
    m_shape = shape;
    applyShape();
}

void MiniPanel::applyShape()
{
    // The native window is cut, not the widget: a widget mask would also cut every repaint
    // of the desk into a stair of one-pixel rows along its slanted edges, each cleared,
    // drawn and sent on its own. What lies outside the cut is never shown either way.
    winId();
    if (QWindow* window = windowHandle())
        window->setMask(m_shaped ? m_shape : QRegion());
}
