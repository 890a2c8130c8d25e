#pragma once

#include "shell/MiniLayout.h"

#include <QByteArray>
#include <QWidget>

#include <cstdint>
#include <optional>

class DesktopController;
class QScreen;

// The floating mini desk: a frameless window above every other window and on every
// workspace, that never takes the keyboard focus.
class MiniPanel final : public QWidget {
    Q_OBJECT
public:
    MiniPanel(DesktopController& desktop, QWidget* content);

    // Shows the panel on top without activating it.
    void showFloating();
    // Lets mouse clicks through to the windows behind.
    void setPassClicks(bool pass);
    // Puts the panel where the layout says.
    void place(const MiniLayout& layout, bool controlsHidden);
    // The layout with its anchor taken from where the panel is now.
    MiniLayout layoutFromPosition(const MiniLayout& layout, bool controlsHidden) const;

    // The JSON stored under "miniLayout", and its reading (nothing for anything invalid).
    static QByteArray encodeLayout(const MiniLayout& layout);
    static std::optional<MiniLayout> decodeLayout(const QByteArray& data);
    // A number that names a screen across runs; nothing without a screen.
    static std::optional<std::uint32_t> displayID(const QScreen* screen);

private:
    DesktopController& m_desktop;
};
