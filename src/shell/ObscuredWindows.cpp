/*
 * Tracks which watched windows are fully covered, by reading X11 visibility events from the
 * application's native event stream. watch registers a window's id, the filter ignores ids that
 * are not registered, and it emits changed when a window becomes fully obscured or stops being so.
 */
#include "shell/ObscuredWindows.h"

#include "shell/X11Desktop.h"

#include <QCoreApplication>
#include <QWindow>

#include <xcb/xcb.h>

ObscuredWindows::ObscuredWindows(QObject* parent) : QObject(parent)
{
    if (QCoreApplication* application = QCoreApplication::instance())
        application->installNativeEventFilter(this);
}

ObscuredWindows::~ObscuredWindows()
{
    if (QCoreApplication* application = QCoreApplication::instance())
        application->removeNativeEventFilter(this);
}

void ObscuredWindows::watch(QWindow& window)
{
    const auto id = static_cast<unsigned>(window.winId());
    if (!m_watched.insert(id).second)
        return;
    X11Desktop::reportVisibility(window);
}

void ObscuredWindows::forget(QWindow& window)
{
    const auto id = static_cast<unsigned>(window.winId());
    m_watched.erase(id);
    // No changed signal is sent here, even if the window was obscured.
    m_obscured.erase(id);
}

bool ObscuredWindows::isObscured(const QWindow* window) const
{
    return window && m_obscured.count(static_cast<unsigned>(window->winId())) > 0;
}

bool ObscuredWindows::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit only marks events sent by another client, so it is masked off.
    if ((event->response_type & 0x7F) != XCB_VISIBILITY_NOTIFY)
        return false;
    const auto* visibility = reinterpret_cast<const xcb_visibility_notify_event_t*>(event);
    if (m_watched.count(visibility->window) == 0)
        return false;
    // A partly covered window counts as visible.
    const bool obscured = visibility->state == XCB_VISIBILITY_FULLY_OBSCURED;
    const bool was = m_obscured.count(visibility->window) > 0;
    if (obscured)
        m_obscured.insert(visibility->window);
    else
        m_obscured.erase(visibility->window);
    if (obscured != was)
        emit changed();
    // Returning false lets Qt go on handling the event.
    return false;
}
