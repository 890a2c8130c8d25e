#pragma once

#include <QByteArray>
#include <QMargins>
#include <QRect>
#include <QWidget>

#include <optional>

class DesktopController;

// The studio: a normal resizable window with a slim title bar of its own (the studio
// label and the button that floats the mini desk) above the game screen. Closing it only
// hides it.
class StudioWindow final : public QWidget {
    Q_OBJECT
public:
    StudioWindow(DesktopController& desktop, QWidget* content);

    // Whether the game screen's scene is active: the studio is seen and the mini desk is
    // not in use.
    static bool isSceneActive(const DesktopController& desktop);
    // Whether Qt's own widgets take the dark palette: the current desk's mood is night.
    bool isDark() const { return m_dark; }

    // Gives back the native window of a studio put away, and with it the image its
    // contents were drawn into; showing the studio again makes both anew from the widgets,
    // which keep everything they hold. Nothing happens while the studio is shown.
    void releaseNativeWindow();

    // Remembers the window's place for the next run: the rectangle inside the window
    // manager's frame, which is what restoring it sets, so it comes back where it was.
    void saveFrame();

    // Where a first studio goes on a screen's free area when the window manager's frame
    // takes the given margins: its start size, as tall as fits with the frame, centred.
    static QRect startGeometry(const QRect& available, const QMargins& frame);
    // A saved place, or nothing when the data is not one (or is Qt's older geometry blob).
    static std::optional<QRect> savedGeometry(const QByteArray& data);
    static QByteArray geometryData(const QRect& geometry);

protected:
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Follows the current desk's mood with the colour scheme.
    void followMood();
    // Once the window manager has framed the window, keeps the whole frame inside the
    // screen's free area.
    void fitFrame();

    DesktopController& m_desktop;
    bool m_dark = false;
    bool m_fitted = false;
};
