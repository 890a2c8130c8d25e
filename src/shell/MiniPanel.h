#pragma once

#include <QRegion>
#include <QWidget>

class DesktopController;

// The floating mini desk: a frameless window above every other window and on every
// workspace, out of the taskbar and the pager, that never takes the keyboard focus. Its
// frame is set by the controller from the layout; its content is the mini desk view.
class MiniPanel final : public QWidget {
    Q_OBJECT
public:
    MiniPanel(DesktopController& desktop, QWidget* content);

    // Shows the panel on top without activating it.
    void showFloating();
    // Lets mouse clicks through to the windows behind.
    void setPassClicks(bool pass);
    // Moves and sizes the panel; the frame is in whole points.
    void setFrame(const QRect& frame);

    // True when the window is cut to its drawn parts: without a compositing manager its
    // transparent parts would show black. Asked again each time the panel is shown.
    bool isShaped() const { return m_shaped; }
    // The parts of the panel that are drawn, used while the panel is shaped.
    void setShape(const QRegion& shape);

private:
    void applyShape();

    QRegion m_shape;
    bool m_shaped = false;
};
