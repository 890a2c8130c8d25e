#include "shell/DeskHandle.h"

#include "shell/X11Desktop.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QMouseEvent>
#include <QWindow>

namespace {

// Assistive technology sees the desk as one element named after it, whose default action
// is what a double click does.
class HandleAccessible final : public QAccessibleWidget {
public:
    explicit HandleAccessible(DeskHandle* handle) : QAccessibleWidget(handle, QAccessible::Graphic) {}

    QStringList actionNames() const override { return {pressAction()}; }

    void doAction(const QString& action) override
    {
        auto* handle = static_cast<DeskHandle*>(widget());
        if (action == pressAction() && handle->open)
            handle->open();
    }
};

QAccessibleInterface* handleFactory(const QString&, QObject* object)
{
    if (auto* handle = qobject_cast<DeskHandle*>(object))
        return new HandleAccessible(handle);
    return nullptr;
}

} // namespace

DeskHandle::DeskHandle(QWidget* parent) : QWidget(parent)
{
    static const bool accessible = [] {
        QAccessible::installFactory(handleFactory);
        return true;
    }();
    Q_UNUSED(accessible);
    setObjectName(QStringLiteral("deskHandle"));
    setCursor(Qt::OpenHandCursor);
    setMouseTracking(false);
    m_moveEnd.setInterval(kMoveEndPollMilliseconds);
    connect(&m_moveEnd, &QTimer::timeout, this, &DeskHandle::checkSystemMove);
}

void DeskHandle::report(bool inside)
{
    if (hover)
        hover(inside);
}

void DeskHandle::enterEvent(QEnterEvent* event)
{
    report(true);
    QWidget::enterEvent(event);
}

void DeskHandle::leaveEvent(QEvent* event)
{
    report(false);
    QWidget::leaveEvent(event);
}

void DeskHandle::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    // A press counts as hovering, also when no enter came first.
    report(true);
    m_grab = event->scenePosition();
    m_systemMove = false;
}

void DeskHandle::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseDoubleClickEvent(event);
        return;
    }
    report(true);
    // The second click opens; it starts no drag, and its release reports no drop.
    m_grab.reset();
    if (open)
        open();
}

void DeskHandle::mouseMoveEvent(QMouseEvent* event)
{
    QWidget* panel = window();
    if (!m_grab || m_systemMove || !(event->buttons() & Qt::LeftButton) || !panel)
        return;
    // The window manager's own move snaps and respects its rules, but the program sees
    // no release after it; it is used only where the end can be read from the server.
    QWindow* native = panel->windowHandle();
    if (native && X11Desktop::isPrimaryButtonDown().value_or(false) && native->startSystemMove()) {
        m_systemMove = true;
        m_moveEnd.start();
        return;
    }
    // The grabbed point stays under the pointer; the panel may leave the screen for now.
    panel->move((event->globalPosition() - *m_grab).toPoint());
}

void DeskHandle::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    finishDrag();
}

void DeskHandle::checkSystemMove()
{
    if (X11Desktop::isPrimaryButtonDown().value_or(false))
        return;
    finishDrag();
}

void DeskHandle::finishDrag()
{
    m_moveEnd.stop();
    if (m_systemMove) {
        // The window manager tells the program where it left the window only some time
        // after the release; the server knows already.
        QWidget* panel = window();
        if (QWindow* native = panel ? panel->windowHandle() : nullptr) {
            if (const auto position = X11Desktop::position(*native))
                panel->move(*position);
        }
    }
    m_systemMove = false;
    if (!m_grab)
        return;
    m_grab.reset();
    if (dropped)
        dropped();
}
