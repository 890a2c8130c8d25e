#include "shell/FirstFrame.h"

#include <QApplication>
#include <QEvent>
#include <QPaintEvent>
#include <QTimer>

#include <utility>

void FirstFrame::then(QWidget* window, std::function<void()> work)
{
    new FirstFrame(window, std::move(work));
}

FirstFrame::FirstFrame(QWidget* window, std::function<void()> work)
    : QObject(qApp), m_window(window), m_work(std::move(work))
{
    if (!window || !window->isVisible()) {
        QTimer::singleShot(0, this, &FirstFrame::finish);
        return;
    }
    // The window's own widgets get the paint events, not always the window, so every one is
    // watched until the frame has begun.
    qApp->installEventFilter(this);
    connect(window, &QObject::destroyed, this, &FirstFrame::finish);
}

bool FirstFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (m_painted)
        return false;
    // A window closed before it painted has no frame to wait for.
    if (watched == m_window && event->type() == QEvent::Hide) {
        QTimer::singleShot(0, this, &FirstFrame::finish);
        return false;
    }
    if (event->type() != QEvent::Paint || !watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (widget->window() != m_window)
        return false;
    // A window may paint a strip (its title bar, say) a turn before the rest, and its own
    // background under widgets that have not painted yet: the frame is out once its widgets
    // have painted all they cover, or the window itself all of it when it has none.
    QRegion whole;
    for (const QObject* child : m_window->children()) {
        if (child->isWidgetType() && !static_cast<const QWidget*>(child)->isWindow()
            && static_cast<const QWidget*>(child)->isVisible())
            whole += static_cast<const QWidget*>(child)->geometry();
    }
    if (whole.isEmpty())
        whole = m_window->rect();
    else if (widget == m_window)
        return false;
    const QRegion painted = static_cast<QPaintEvent*>(event)->region();
    m_covered += widget == m_window ? painted : painted.translated(widget->mapTo(m_window, QPoint()));
    if (!whole.subtracted(m_covered).isEmpty())
        return false;
    m_painted = true;
    qApp->removeEventFilter(this);
    // The whole frame is painted and shown before the event loop turns again; the work
    // waits one turn more, behind what painting that frame left for the next turn.
    QTimer::singleShot(0, this, [this] { QTimer::singleShot(0, this, &FirstFrame::finish); });
    return false;
}

void FirstFrame::finish()
{
    if (!m_work)
        return;
    qApp->removeEventFilter(this);
    const std::function<void()> work = std::exchange(m_work, nullptr);
    deleteLater();
    work();
}
