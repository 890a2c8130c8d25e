#pragma once

#include "desk/Date.h"
#include "desk/FocusSession.h"
#include "scene/DeskScene.h"
#include "scene/FrameSubscription.h"

#include <QTimer>
#include <QWidget>

#include <optional>

class Clock;
class DeskHandle;
class DesktopController;
class FrameClock;
class MiniDeskBar;
class QAbstractButton;

// The floating mini desk's content: the current desk, drawn by the desk scene with the
// drag handle over it, and under it the bottom bar. While the bar is hidden, a round eye
// button in the top right corner brings it back when the pointer is over the desk.
//
// The desk moves only while the mini desk is the visible window in use and its animation
// is on; then every animated part of it steps together every 0.125 s, counted from the
// view's own start date, so one repaint serves them all.
class MiniDesk final : public QWidget {
    Q_OBJECT
public:
    // The desk's padding on the left and right.
    static constexpr double kDeskPadding = 5;
    // The eye button: its circle, its inset from the corner and its shadow.
    static constexpr double kShowBarSide = 32;
    static constexpr double kShowBarInset = 7;
    static constexpr double kShowBarSymbolSize = 15;
    // How long after drawing the decoded art it was made from is let go.
    static constexpr int kReleaseSourcesMilliseconds = 3000;

    // The desk is drawn from the art given, which outlives it. The start of the timelines
    // is taken from the frame clock now unless one is given.
    MiniDesk(DesktopController& desktop, FrameClock& frames, const Clock& clock, ArtCaches& art,
             std::optional<Date> timelineStart = std::nullopt, QWidget* parent = nullptr);

    // The desk's timer, or the default one when the desk has none.
    static FocusSession session(const Desk& desk);

    // The pointer is over the desk (as the drag handle reports it).
    bool hovering() const { return m_hovering; }
    Date timelineStart() const { return m_timelineStart; }
    // Visible, in use and animation on.
    bool isAnimated() const;
    // The desk moves on the frame clock right now.
    bool isSubscribed() const { return m_subscription.isRunning(); }

    // The desk area: the whole width, 0.9 of it high, above the bar.
    QRectF deskArea() const;
    // The bounds the desk drawing is fitted into, in the desk area's coordinates.
    QRectF deskBounds() const;
    // What is drawn, for cutting the window to it where nothing composites it: the desk's
    // silhouette, the bar's capsule and the eye button's circle.
    QRegion shape();

    DeskHandle& handle() const { return *m_handle; }
    MiniDeskBar& bar() const { return *m_bar; }
    QAbstractButton& showBarButton() const { return *m_showBar; }

protected:
    void paintEvent(QPaintEvent* event) override;
    // During a paint into the window's backing store, its image when the desk can be
    // drawn straight into it, and where this widget lies in it; none otherwise.
    [[nodiscard]] QImage* windowImage(double ratio, QPoint* corner) const;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void refresh();
    void setHovering(bool hovering);
    void arrange();
    // Hands the scene the desk as it is now, with the transition of the change.
    void updateScene(const Transition& transition);
    // Follows the frame clock exactly while the scene needs new frames.
    void syncFrames();
    // Hands the scene the clock's new reading and returns where its faces lie.
    QRegion takeReading();
    FrameContext frameContext(Date now) const;
    DeskSceneState sceneState() const;
    void updateShape();

    DesktopController& m_desktop;
    FrameClock& m_frames;
    const Clock& m_clock;
    ArtCaches& m_art;
    Date m_timelineStart;
    DeskScene m_scene;
    Date m_frame;
    FrameSubscription m_subscription;
    bool m_hovering = false;
    bool m_mini = false;
    bool m_animated = false;
    // A new reading waits for the next frame.
    bool m_readingChanged = false;
    // The desk's silhouette, drawn for the desk it was taken from.
    QRegion m_silhouette;
    std::optional<Desk> m_silhouetteDesk;
    QSize m_silhouetteSize;
    // The desk's latest frame, drawn first into an image of its own and then shown, where
    // the window's own image cannot take it.
    QImage m_canvas;
    QTimer m_releaseSources;
    DeskHandle* m_handle = nullptr;
    QAbstractButton* m_showBar = nullptr;
    MiniDeskBar* m_bar = nullptr;
};
