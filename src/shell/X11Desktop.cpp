#include "shell/X11Desktop.h"

#include <QScreen>

#include <QGuiApplication>
#include <QWindow>

#include <xcb/xcb.h>

#include <array>
#include <cstdlib>
#include <cstring>

namespace {

xcb_connection_t* connection()
{
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t rootWindow(xcb_connection_t* connection)
{
    const xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    return screens.rem > 0 ? screens.data->root : XCB_NONE;
}

xcb_atom_t atom(xcb_connection_t* connection, const char* name)
{
    const auto cookie = xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t found = reply ? reply->atom : XCB_NONE;
    std::free(reply);
    return found;
}

// The states the floating mini desk asks for.
constexpr std::array kFloatingStates{"_NET_WM_STATE_STICKY", "_NET_WM_STATE_ABOVE", "_NET_WM_STATE_SKIP_TASKBAR",
                                     "_NET_WM_STATE_SKIP_PAGER"};
// _NET_WM_DESKTOP's value for "every desktop".
constexpr std::uint32_t kAllDesktops = 0xFFFFFFFF;

void sendToRoot(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t type,
                const std::array<std::uint32_t, 5>& data)
{
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = type;
    std::memcpy(event.data.data32, data.data(), sizeof(event.data.data32));
    xcb_send_event(connection, 0, rootWindow(connection),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
}

} // namespace

namespace X11Desktop {

bool isActive() { return connection() != nullptr; }

void reportVisibility(QWindow& window)
{
    xcb_connection_t* x = connection();
    if (!x)
        return;
    const auto id = static_cast<xcb_window_t>(window.winId());
    xcb_get_window_attributes_reply_t* attributes =
        xcb_get_window_attributes_reply(x, xcb_get_window_attributes(x, id), nullptr);
    if (!attributes)
        return;
    // Event masks belong to each client: this replaces Qt's own, so it keeps every bit of it.
    const std::uint32_t mask = attributes->your_event_mask | XCB_EVENT_MASK_VISIBILITY_CHANGE;
    std::free(attributes);
    xcb_change_window_attributes(x, id, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(x);
}

void floatEverywhere(QWindow& window)
{
    xcb_connection_t* x = connection();
    if (!x)
        return;
    const auto id = static_cast<xcb_window_t>(window.winId());
    const xcb_atom_t state = atom(x, "_NET_WM_STATE");
    const xcb_atom_t desktop = atom(x, "_NET_WM_DESKTOP");
    std::array<xcb_atom_t, kFloatingStates.size()> wanted{};
    for (std::size_t i = 0; i < wanted.size(); ++i)
        wanted[i] = atom(x, kFloatingStates[i]);

    if (window.isVisible()) {
        // A mapped window's states belong to the window manager: ask it, two at a time.
        constexpr std::uint32_t kAdd = 1;
        constexpr std::uint32_t kFromApplication = 1;
        for (std::size_t i = 0; i < wanted.size(); i += 2)
            sendToRoot(x, id, state, {kAdd, wanted[i], wanted[i + 1], kFromApplication, 0});
        sendToRoot(x, id, desktop, {kAllDesktops, kFromApplication, 0, 0, 0});
    } else {
        // Before mapping, the window's own properties are read by the window manager. Qt
        // merges its states into what is there when it maps the window, so these stay.
        xcb_change_property(x, XCB_PROP_MODE_REPLACE, id, state, XCB_ATOM_ATOM, 32,
                            static_cast<std::uint32_t>(wanted.size()), wanted.data());
        xcb_change_property(x, XCB_PROP_MODE_REPLACE, id, desktop, XCB_ATOM_CARDINAL, 32, 1, &kAllDesktops);
    }
    xcb_flush(x);
}

std::optional<bool> isPrimaryButtonDown()
{
    xcb_connection_t* x = connection();
    if (!x)
        return std::nullopt;
    xcb_query_pointer_reply_t* reply = xcb_query_pointer_reply(x, xcb_query_pointer(x, rootWindow(x)), nullptr);
    if (!reply)
        return std::nullopt;
    const bool down = (reply->mask & XCB_KEY_BUT_MASK_BUTTON_1) != 0;
    std::free(reply);
    return down;
}

std::optional<QPoint> position(QWindow& window)
{
    xcb_connection_t* x = connection();
    if (!x)
        return std::nullopt;
    const auto id = static_cast<xcb_window_t>(window.winId());
    xcb_translate_coordinates_reply_t* reply =
        xcb_translate_coordinates_reply(x, xcb_translate_coordinates(x, id, rootWindow(x), 0, 0), nullptr);
    if (!reply)
        return std::nullopt;
    // The server counts device pixels. Qt keeps each screen's native origin and scales only
    // within the screen, so the point is mapped through the screen it lies on.
    const QPoint native(reply->dst_x, reply->dst_y);
    std::free(reply);
    for (QScreen* screen : QGuiApplication::screens()) {
        // A screen's logical origin is its native origin; only its size is scaled.
        const double ratio = screen->devicePixelRatio();
        const QRect logical = screen->geometry();
        const QRect nativeGeometry(logical.topLeft(), (QSizeF(logical.size()) * ratio).toSize());
        if (!nativeGeometry.contains(native))
            continue;
        const QPointF offset = QPointF(native - nativeGeometry.topLeft()) / ratio;
        return logical.topLeft() + offset.toPoint();
    }
    const double ratio = window.devicePixelRatio();
    return QPoint(qRound(native.x() / ratio), qRound(native.y() / ratio));
}

bool hasCompositor()
{
    xcb_connection_t* x = connection();
    if (!x)
        return false;
    // The compositing manager of the first X screen owns this selection.
    const xcb_atom_t selection = atom(x, "_NET_WM_CM_S0");
    if (selection == XCB_NONE)
        return false;
    xcb_get_selection_owner_reply_t* reply =
        xcb_get_selection_owner_reply(x, xcb_get_selection_owner(x, selection), nullptr);
    const bool owned = reply && reply->owner != XCB_NONE;
    std::free(reply);
    return owned;
}

} // namespace X11Desktop
