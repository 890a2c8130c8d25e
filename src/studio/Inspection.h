#pragma once

#include "desk/Desk.h"
#include "kit/TypeScale.h"
#include "panels/ViewServices.h"
#include "scene/FrameSubscription.h"
#include "scene/Spring.h"

#include <QImage>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QSizeF>
#include <QWidget>

class DeskToolbar;
class InteractiveDesk;
class MoodButton;
class QAbstractButton;
class QLabel;
class QMouseEvent;
class QNativeGestureEvent;
class RestingClock;
class RoundControl;
class StarCandyChip;

// The close-up of the current desk: the desk as large as the studio allows, zoomed by a
// pinch, Ctrl + wheel or the zoom button and moved by a drag, with the desk's toolbar, the
// resting clock when there is room below the desk, and bars of controls that can be hidden.
//
// A widget cannot be scaled, so the tappable desk is made as large as it is shown (its own
// size is the desk width times the zoom) and moved for the pan: it draws crisply at every
// zoom and every hot spot and the keyboard take clicks natively. The pan watches the
// desk's mouse events without taking them, so a tap still reaches the hot spot under it;
// a drag far enough to pan takes the press back from the hot spot instead.
class Inspection final : public QWidget {
    Q_OBJECT
public:
    static constexpr double kMinimumZoom = 1;
    static constexpr double kMaximumZoom = 2.6;
    static constexpr double kButtonZoom = 1.8;
    // A pinch begins once its scale has changed this much.
    static constexpr double kPinchThreshold = 0.01;
    // A drag begins once it has moved this far.
    static constexpr double kDragThreshold = 10;
    // Ctrl + one wheel notch zooms by this factor.
    static constexpr double kWheelStep = 1.1;
    static constexpr double kDeskAspect = 0.9;
    static constexpr double kHeightReserve = 116;
    static constexpr double kWidthReserve = 6;
    static constexpr double kBottomStrip = 64;
    static constexpr double kClockRoom = 66;
    static constexpr double kClockDrop = 3;
    static constexpr double kVerticalPanShare = 0.9;
    static constexpr double kShadowOpacity = 0.26;
    static constexpr double kShadowRadius = 14;
    static constexpr double kShadowDrop = 17;
    static constexpr double kSpringResponse = 0.4;
    static constexpr double kSpringDamping = 1;
    // The bars.
    static constexpr double kBarSide = 20;
    static constexpr double kBarEnd = 12;
    static constexpr double kBarSpacing = 8;
    static constexpr double kRowSpacing = 8;
    static constexpr double kHiddenPadding = 18;
    static constexpr double kBackSide = 44;
    static constexpr double kShareSide = 44;
    static constexpr double kHideSide = 40;
    static constexpr double kZoomSide = 44;
    static constexpr double kShowSide = 36;
    static constexpr double kNameSize = Type::prominent.size;

    // Where things go in an area of a size.
    struct Geometry {
        // The desk's width D; it is 0.9 D high.
        double deskWidth = 0;
        // The free height R between the desk's lower edge and the bottom strip.
        double room = 0;
        // The unzoomed desk, centred.
        QRectF deskRect;
        // Where the resting clock's centre goes.
        QPointF clockCentre;
    };
    [[nodiscard]] static Geometry geometryFor(QSizeF area);
    // How far the desk may move each way at a zoom: (zoom - 1) D / 2 across, 0.9 of that down.
    [[nodiscard]] static QSizeF panLimits(double zoom, double deskWidth);
    [[nodiscard]] static QPointF clampedPan(QPointF pan, QSizeF limits);

    explicit Inspection(const ViewServices& services, QWidget* parent = nullptr);

    [[nodiscard]] Geometry geometry() const { return geometryFor(QSizeF(size())); }
    [[nodiscard]] double zoom() const { return m_zoom; }
    [[nodiscard]] QPointF pan() const { return m_pan; }
    // The zoom and pan drawn now, which follow zoom() and pan() on a spring after the zoom button.
    [[nodiscard]] double shownZoom() const;
    [[nodiscard]] QPointF shownPan() const;
    [[nodiscard]] bool controlsHidden() const { return m_hidden; }
    // The resting clock's condition: a timer or clock placed, zoom exactly 1, room of 66 points.
    [[nodiscard]] bool showsClock() const;

    [[nodiscard]] InteractiveDesk* desk() const { return m_desk; }
    [[nodiscard]] DeskToolbar* toolbar() const { return m_toolbar; }
    [[nodiscard]] RestingClock* restingClock() const { return m_clock; }
    [[nodiscard]] RoundControl* zoomButton() const { return m_zoomButton; }
    // The clear layer behind the desk that takes a click while the controls are hidden.
    [[nodiscard]] QWidget* tapCatcher() const { return m_catcher; }

    // The back button: the cue "select", then the regular layout returns.
    void leaveInspection();
    // The share button: opens the desk image page unless it is open; no cue.
    void openShare();
    void hideControls();
    void showControls();
    // The zoom button: 1.8 from 1, else back to 1, centred, on a spring.
    void toggleZoom();

    // A pinch's scale since it began, from any source; the zoom follows within 1 to 2.6.
    void pinchChanged(double magnification);
    void pinchEnded();
    // A drag's translation since it began; the desk follows only while zoomed.
    void dragChanged(QPointF translation);
    void dragEnded();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void refresh();
    void arrange();
    void placeDesk();
    void watch(QObject* object);
    void nativeGesture(QNativeGestureEvent* event);
    void cancelPress(QAbstractButton* button, const QMouseEvent& move);
    bool ctrlWheel(QWheelEvent* event);
    void setShown(Animated animated);
    void followSprings();
    [[nodiscard]] QRectF shownDeskRect() const;
    void paintShadow(QPainter& painter);

    ViewServices m_services;
    double m_zoom = 1;
    double m_base = 1;
    QPointF m_pan;
    QPointF m_origin;
    bool m_hidden = false;
    bool m_pinching = false;
    double m_nativeMagnification = 1;

    // A press on the desk that may become a drag.
    struct Press {
        QPointF start;
        QPointer<QWidget> target;
        bool dragging = false;
    };
    std::optional<Press> m_press;
    bool m_cancelling = false;

    Spring m_zoomSpring;
    Spring m_panX;
    Spring m_panY;
    FrameSubscription m_subscription{m_services.frames};

    QWidget* m_catcher;
    InteractiveDesk* m_desk;
    RestingClock* m_clock;
    RoundControl* m_back;
    QLabel* m_name;
    RoundControl* m_share;
    DeskToolbar* m_toolbar;
    MoodButton* m_mood;
    StarCandyChip* m_chip;
    RoundControl* m_hide;
    RoundControl* m_zoomButton;
    RoundControl* m_show;

    // The desk's shadow, cast at the unzoomed size and drawn scaled with the desk.
    QImage m_shadow;
    QPoint m_shadowOrigin;
    QSize m_shadowPixels;
    Desk m_shadowDesk;
};
