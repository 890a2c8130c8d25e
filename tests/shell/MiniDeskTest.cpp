/*
 * Tests the mini desk as a user meets it: dragging its handle, hovering, the bottom bar with its
 * timer, and the drawing of its animation. The fixture launches the desktop with fake clock,
 * frames and preferences, and its helpers send events straight to the widgets or move time by
 * chosen amounts. Drag tests compare the panel's place with the stored layout. Animation tests
 * gather the regions a widget is asked to paint and hold them against a scene built separately for
 * the same game and time, or compare whole images pixel by pixel.
 */
#include "MiniFixture.h"

#include "shell/MiniDeskBar.h"
#include "shell/MiniTimerButton.h"
#include "workbench/ClockReading.h"
#include "workbench/WorkbenchProbe.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QBackingStore>
#include <QPainter>

#include <cmath>

namespace {

class MiniDeskView : public MiniDeskFixture {
protected:
    // Sends a mouse event to the handle at a point on the desktop.
    void mouse(QEvent::Type type, QPoint global, Qt::MouseButton button = Qt::LeftButton)
    {
        // The point is given on the desktop and mapped to the handle and to its window, so all
        // three positions in the event agree even after the panel has moved under the pointer. A
        // move names no button but has the left one held, and a release has none held, as Qt
        // reports a left drag. sendEvent() delivers at once, so the result can be checked on the
        // next line.
        DeskHandle& handle = view().handle();
        const QPointF local = handle.mapFromGlobal(QPointF(global));
        const QPointF scene = handle.window()->mapFromGlobal(QPointF(global));
        const Qt::MouseButtons held =
            type == QEvent::MouseButtonRelease ? Qt::MouseButtons() : Qt::MouseButtons(Qt::LeftButton);
        QMouseEvent event(type, local, scene, QPointF(global), type == QEvent::MouseMove ? Qt::NoButton : button,
                          held, Qt::NoModifier);
        QApplication::sendEvent(&handle, &event);
    }

    void hover(bool inside)
    {
        DeskHandle& handle = view().handle();
        if (inside) {
            QEnterEvent enter(QPointF(20, 20), QPointF(20, 20), handle.mapToGlobal(QPointF(20, 20)));
            QApplication::sendEvent(&handle, &enter);
        } else {
            QEvent leave(QEvent::Leave);
            QApplication::sendEvent(&handle, &leave);
        }
    }

    template <typename T = QAbstractButton>
    T& control(const char* name)
    {
        // findChild() matches the object name and the type T together, and finds hidden widgets
        // too, so a test can hold a control before it is shown.
        T* found = panel().findChild<T*>(QString::fromLatin1(name));
        EXPECT_TRUE(found) << name;
        return *found;
    }

    // Launching may already have stored a layout, so tests compare this count before and after a
    // step instead of expecting a fixed number.
    int layoutWrites() const { return m_defaults.writes(QString::fromLatin1(DesktopController::kMiniLayoutKey)); }

    void removeTimers()
    {
        // The desk is changed as a copy and written back through a commit. Both the timer and the
        // clock are cleared, which leaves the desk with nothing to time by, so the bar offers to
        // place a timer.
        WorkbenchProbe::commit(m_desktop->game(), [](Shelf& shelf) {
            Desk desk = shelf.current();
            desk.setChoice(std::nullopt, Decor::timer);
            desk.setChoice(std::nullopt, Decor::clock);
            shelf.updateCurrent(desk);
        });
    }

    MiniTimerButton& timer() { return control<MiniTimerButton>("miniTimer"); }

    // Where the desk's clock faces lie in the view, drawn for the game as it is.
    QRegion faces()
    {
        // The region comes from a scene of its own, not from the view, so a mistake in the view's
        // painting cannot hide itself. The scene works in the desk's coordinates, and the
        // translation by the desk area's corner turns them into the view's.
        const Workbench& game = m_desktop->game();
        DeskSceneState state;
        state.desk = game.currentDesk();
        state.reading = game.reading().date();
        DeskScene scene(m_art);
        scene.update(state, FrameContext{m_clock.now(), Animated::No, false, std::nullopt}, m_clock.instant());
        return scene.faceRegion(view().deskBounds(), m_clock.instant())
            .translated(view().deskArea().topLeft().toPoint());
    }

    // Where the desk's step from the frame since to the frame now changes it in the view,
    // as the scene works it out for the game as it is.
    QRegion stepRegion(Date since, Date now)
    {
        const Workbench& game = m_desktop->game();
        DeskSceneState state;
        state.desk = game.currentDesk();
        state.reading = game.reading().date();
        // The view's own timeline start is used, so this scene is at the same point of each
        // movement as the view. Another start would give the steps of other frames.
        const FrameContext frame{now, Animated::Yes, false, view().timelineStart()};
        DeskScene scene(m_art);
        scene.update(state, frame, m_clock.instant());
        return scene.animatedRegion(view().deskBounds(), frame, m_clock.instant(), since)
            .translated(view().deskArea().topLeft().toPoint());
    }

    // Moves the clock the seconds given, hands the game its tick and lets the view paint.
    void tickAfter(double seconds)
    {
        // No frame is delivered here, so whatever gets painted comes from the game's tick and not
        // from the animation.
        m_clock.advance(seconds);
        m_desktop->game().tick(m_clock.instant(), m_clock.now());
        drain();
    }

    // Moves the clock to the seconds given past the view's next frame, delivers that frame
    // and lets the view paint.
    void frameAfter(double seconds)
    {
        // Frames fall on whole multiples of the interval from the timeline's start. With an
        // interval of 0.125 and 0.30 s gone, floor(2.4) + 1 is 3, the next frame is at 0.375, and
        // the clock moves 0.075 plus the seconds given. Landing a little past the frame keeps
        // rounding from leaving the clock just short of it.
        const double since = m_frames->now().secondsSince(view().timelineStart());
        m_clock.advance((std::floor(since / DeskTimeline::kMiniInterval) + 1) * DeskTimeline::kMiniInterval - since
                        + seconds);
        m_frames->deliver();
        drain();
    }
};

// Gathers what a widget is asked to paint.
class PaintedRegion final : public QObject {
public:
    // The widget is kept by reference and must outlive this object, which takes its filter off
    // again when it goes. Painting is recorded from here on, so a test creates it after the paints
    // it wants to leave out.
    explicit PaintedRegion(QWidget& widget) : m_widget(widget) { widget.installEventFilter(this); }
    ~PaintedRegion() override { m_widget.removeEventFilter(this); }

    const QRegion& region() const { return m_region; }
    void clear() { m_region = {}; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Several paint events may arrive between two clears, so their regions are added up.
        // Returning false passes the event on, and the widget paints as usual.
        if (watched == &m_widget && event->type() == QEvent::Paint)
            m_region += static_cast<QPaintEvent*>(event)->region();
        return false;
    }

private:
    QWidget& m_widget;
    QRegion m_region;
};

// ---- the drag handle ----

TEST_F(MiniDeskView, DraggingMovesThePanelAndTheDropStoresItsNewScreen)
{
    DesktopController& desktop = launchMini();
    ASSERT_EQ(panel().geometry(), QRect(1168, 583, 260, 280));
    // The press grabs the panel 100 points in from its left and top edges, as 1268 - 1168 and 683
    // - 583 show. The last move to (1500, 700) therefore puts its corner at (1400, 600).
    mouse(QEvent::MouseButtonPress, {1268, 683});
    mouse(QEvent::MouseMove, {1400, 690});
    mouse(QEvent::MouseMove, {1500, 700});
    EXPECT_EQ(panel().pos(), QPoint(1400, 600)) << "the grabbed point stays under the pointer";
    mouse(QEvent::MouseButtonRelease, {1500, 700});
    EXPECT_EQ(desktop.layout().displayID, displayID(screen("Side"))) << "most of the panel was on the side screen";
    // An anchor of (0, 0) is the bottom left corner. The y axis of the anchor runs upwards, as the
    // drop at the top of the screen in the next test gives 1.
    EXPECT_EQ(desktop.layout().anchor, QPointF(0, 0));
    EXPECT_EQ(panel().geometry(), QRect(1452, 508, 260, 280)) << "back inside the margin";
    EXPECT_EQ(storedLayout(), desktop.layout());
}

TEST_F(MiniDeskView, ADropInTheMarginSnapsInside)
{
    DesktopController& desktop = launchMini();
    mouse(QEvent::MouseButtonPress, {1268, 683});
    // The pointer goes 32 right and 573 up, which takes the panel from (1168, 583) to (1200, 10).
    // That is too far right and too high, so the drop brings it to (1168, 12).
    mouse(QEvent::MouseMove, {1300, 110});
    EXPECT_EQ(panel().pos(), QPoint(1200, 10));
    mouse(QEvent::MouseButtonRelease, {1300, 110});
    EXPECT_EQ(desktop.layout().anchor, QPointF(1, 1));
    EXPECT_EQ(panel().geometry(), QRect(1168, 12, 260, 280));
}

TEST_F(MiniDeskView, AClickWithoutMovingStillReportsADrop)
{
    launchMini();
    // The press and release are at the same point, so the panel stays where it is, but the layout
    // is still written once.
    const int writes = layoutWrites();
    mouse(QEvent::MouseButtonPress, {1268, 683});
    EXPECT_TRUE(view().handle().grab());
    mouse(QEvent::MouseButtonRelease, {1268, 683});
    EXPECT_FALSE(view().handle().grab());
    EXPECT_EQ(layoutWrites(), writes + 1);
    EXPECT_EQ(panel().geometry(), QRect(1168, 583, 260, 280));
}

TEST_F(MiniDeskView, ADoubleClickOpensTheStudioAndStartsNoDrag)
{
    DesktopController& desktop = launchMini();
    // Qt sends a double click as press, release, double click, release. The first release is an
    // ordinary drop and stores the layout, so the writes are counted after it.
    mouse(QEvent::MouseButtonPress, {1268, 683});
    mouse(QEvent::MouseButtonRelease, {1268, 683});
    const int writes = layoutWrites();
    mouse(QEvent::MouseButtonDblClick, {1268, 683});
    EXPECT_FALSE(desktop.mini());
    EXPECT_TRUE(desktop.studioWindow() && desktop.studioWindow()->isVisible());
    // Without a grab the release that follows has no drag to end. A drop reported then would store
    // a layout for a mini desk that is already closed.
    EXPECT_FALSE(view().handle().grab());
    mouse(QEvent::MouseButtonRelease, {1268, 683});
    EXPECT_EQ(layoutWrites(), writes) << "the second release reports no drop";
}

TEST_F(MiniDeskView, AssistiveTechnologyOpensTheStudioFromTheDesk)
{
    DesktopController& desktop = launchMini();
    QAccessibleInterface* desk = QAccessible::queryAccessibleInterface(&view().handle());
    ASSERT_TRUE(desk);
    EXPECT_EQ(desk->text(QAccessible::Name), QStringLiteral("나의 책상"));
    ASSERT_TRUE(desk->actionInterface());
    // The press action reaches the handle without any mouse event, so the studio has to open by a
    // way that does not depend on the double click.
    desk->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_FALSE(desktop.mini());
}

TEST_F(MiniDeskView, OtherButtonsNeitherDragNorDrop)
{
    launchMini();
    const int writes = layoutWrites();
    mouse(QEvent::MouseButtonPress, {1268, 683}, Qt::RightButton);
    mouse(QEvent::MouseButtonRelease, {1268, 683}, Qt::RightButton);
    EXPECT_EQ(layoutWrites(), writes);
}

// ---- hovering and the eye button ----

TEST_F(MiniDeskView, WithTheBarHiddenTheEyeButtonShowsWhileThePointerIsOverTheDesk)
{
    DesktopController& desktop = launchMini();
    QAbstractButton& eye = control("showMiniControls");
    hover(true);
    EXPECT_FALSE(eye.isVisible()) << "the bar is shown";
    // The pointer is still over the desk, so the eye button has to appear without another enter
    // event.
    desktop.setControlsHidden(true);
    EXPECT_TRUE(eye.isVisible());
    // The button may be larger than the circle drawn in it, so the circle is taken as 32 by 32 in
    // the button's middle. In a view 260 wide its left edge belongs at 260 - 7 - 32 = 221.
    const QRect circle(eye.mapTo(&view(), QPoint((eye.width() - 32) / 2, (eye.height() - 32) / 2)), QSize(32, 32));
    EXPECT_EQ(circle, QRect(260 - 7 - 32, 7, 32, 32)) << "seven points inside the top right corner";
    hover(false);
    EXPECT_FALSE(eye.isVisible());

    // The pointer left just before. A press can arrive without an enter event, and the view takes
    // it as proof that the pointer is there.
    mouse(QEvent::MouseButtonPress, {1268, 683});
    EXPECT_TRUE(eye.isVisible()) << "a press counts as hovering";
    mouse(QEvent::MouseButtonRelease, {1268, 683});

    // Hovering is remembered while clicks pass through, so the eye button comes back below without
    // a new enter event.
    desktop.setPassClicks(true);
    EXPECT_FALSE(eye.isVisible()) << "clicks pass through, so it could not be pressed";
    desktop.setPassClicks(false);
    EXPECT_TRUE(eye.isVisible());
    // The view cannot know where the pointer is after the studio was open, so the remembered
    // hovering is dropped.
    desktop.showStudio();
    desktop.showMini();
    EXPECT_FALSE(view().hovering()) << "showing the mini desk starts without hovering";
    EXPECT_FALSE(eye.isVisible());
}

TEST_F(MiniDeskView, TheEyeButtonBringsTheBarBack)
{
    DesktopController& desktop = launchMini();
    desktop.setControlsHidden(true);
    EXPECT_FALSE(view().bar().isVisible());
    hover(true);
    control("showMiniControls").click();
    EXPECT_FALSE(desktop.controlsHidden());
    EXPECT_TRUE(view().bar().isVisible());
    EXPECT_EQ(panel().geometry(), QRect(1168, 583, 260, 280));
}

// ---- the bottom bar ----

struct ControlCase {
    // The name is both the widget's object name and the end of the test's name, so it has to be
    // unique and made of letters, digits or underscores.
    const char* name;
    const char* label;
    const char* help;
};

// MiniDeskView already brings the fixture's base, so the parameter comes from WithParamInterface.
// TestWithParam would add a second test base.
class MiniDeskControls : public MiniDeskView, public ::testing::WithParamInterface<ControlCase> {};

TEST_P(MiniDeskControls, CarryTheirIdentifierLabelAndHelp)
{
    const ControlCase& c = GetParam();
    DesktopController& desktop = launchMini();
    desktop.setControlsHidden(std::string_view(c.name) == "showMiniControls");
    // The placeTimer case needs no desk without a timer, as the search does not ask whether the
    // widget is visible.
    QWidget* found = panel().findChild<QWidget*>(QString::fromLatin1(c.name));
    ASSERT_TRUE(found) << c.name;
    EXPECT_EQ(found->accessibleName(), QString::fromUtf8(c.label));
    EXPECT_EQ(found->toolTip(), QString::fromUtf8(c.help));
}

INSTANTIATE_TEST_SUITE_P(
    Bar, MiniDeskControls,
    ::testing::Values(ControlCase{"miniTimer", "집중 시작", "집중 시작"},
                      ControlCase{"hideMiniControls", "하단 바 숨기기", "하단 바 숨기기 · 마우스를 책상 위에 올려 다시 표시"},
                      ControlCase{"returnToStudio", "작업실 열기", "작업실 열기"},
                      ControlCase{"miniOptions", "미니 책상 설정", ""},
                      ControlCase{"showMiniControls", "하단 바 표시", "하단 바 표시"},
                      ControlCase{"placeTimer", "타이머 놓기", "책상에 탁상 타이머를 놓아요"},
                      ControlCase{"deskHandle", "나의 책상", "드래그해서 옮기거나 두 번 클릭해서 작업실 열기"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MiniDeskView, ADeskWithoutATimerOffersToPlaceOne)
{
    launchMini();
    removeTimers();
    QAbstractButton& place = control("placeTimer");
    EXPECT_TRUE(place.isVisible());
    EXPECT_FALSE(timer().isVisible());
    place.click();
    // The first timer, index 0, is the one placed. The choice is optional, so this also fails when
    // nothing was placed.
    EXPECT_EQ(m_desktop->game().currentDesk().choice(Decor::timer), 0);
    EXPECT_FALSE(place.isVisible());
    ASSERT_TRUE(timer().isVisible());
    EXPECT_EQ(timer().shownText(), QStringLiteral("25:00"));
    EXPECT_EQ(timer().glyphKind(), Glyph::Kind::tomato);
    EXPECT_FALSE(timer().isRunning());
    EXPECT_EQ(timer().accessibleValue(), QStringLiteral("25:00"));
}

TEST_F(MiniDeskView, TheTimerStartsPausesCountsDownAndFinishes)
{
    DesktopController& desktop = launchMini();
    Workbench& game = desktop.game();
    timer().click();
    EXPECT_TRUE(timer().isRunning());
    EXPECT_EQ(timer().accessibleName(), QStringLiteral("일시 정지"));
    // From 25:00, which is 1500 s, 61 s leave 1439 s, shown as 23:59. The game learns of the new
    // time through the tick, so each move of the clock is followed by one.
    m_clock.advance(61);
    game.tick(m_clock.instant(), m_clock.now());
    EXPECT_EQ(timer().shownText(), QStringLiteral("23:59"));

    timer().click();
    EXPECT_FALSE(timer().isRunning());
    EXPECT_EQ(timer().accessibleName(), QStringLiteral("이어 하기"));
    m_clock.advance(30);
    game.tick(m_clock.instant(), m_clock.now());
    EXPECT_EQ(timer().shownText(), QStringLiteral("23:59")) << "paused";

    timer().click();
    // This is exactly the 1439 s left when the timer was paused, so the tick falls on the very end
    // of the focus time.
    m_clock.advance(23 * 60 + 59);
    game.tick(m_clock.instant(), m_clock.now());
    EXPECT_EQ(timer().shownText(), QStringLiteral("완료"));
    EXPECT_EQ(timer().glyphKind(), Glyph::Kind::heart);
    EXPECT_EQ(timer().accessibleName(), QStringLiteral("휴식 시작"));
}

TEST_F(MiniDeskView, ARestShowsThePlantAndLongTimesKeepTheirMinutes)
{
    FocusSession rest;
    rest.mode = FocusMode::rest;
    EXPECT_EQ(MiniTimerButton::glyph(rest), Glyph::Kind::plant);
    rest.mode = FocusMode::longRest;
    EXPECT_EQ(MiniTimerButton::glyph(rest), Glyph::Kind::plant);
    // Minutes are not turned into hours, so 6000 s reads 100:00. Times below zero are shown as
    // 00:00.
    EXPECT_EQ(MiniTimerButton::countdown(100 * 60), QStringLiteral("100:00"));
    EXPECT_EQ(MiniTimerButton::countdown(65), QStringLiteral("01:05"));
    EXPECT_EQ(MiniTimerButton::countdown(-3), QStringLiteral("00:00"));
}

TEST_F(MiniDeskView, TheBarsButtonsHideItAndReturnToTheStudio)
{
    DesktopController& desktop = launchMini();
    control("hideMiniControls").click();
    EXPECT_TRUE(desktop.controlsHidden());
    EXPECT_FALSE(view().bar().isVisible());
    // The panel loses the bar's 46 points of height and its top moves down by as much, from 583 to
    // 629. Its bottom edge stays at 863, so the desk itself does not slide away from its place on
    // the screen.
    EXPECT_EQ(panel().geometry(), QRect(1168, 629, 260, 234));
    desktop.setControlsHidden(false);
    control("returnToStudio").click();
    EXPECT_FALSE(desktop.mini());
    EXPECT_TRUE(desktop.studioWindow()->isVisible());
}

TEST_F(MiniDeskView, TheSmallBarStillFitsItsPanel)
{
    DesktopController& desktop = launchMini();
    // The other fields of the layout are kept, so the panel changes its size and nothing else that
    // was set.
    MiniLayout small = desktop.layout();
    small.size = MiniSize::small;
    desktop.setLayout(small);
    desktop.applyLayout();
    // A long focus time makes the widest readout.
    desktop.game().adjustFocusMinutes(65);
    // The 65 minutes are added to the usual 25, which gives 90.
    EXPECT_EQ(timer().shownText(), QStringLiteral("90:00"));
    // The capsule is given in the bar's own coordinates. Moving it by the bar's position lets it
    // be compared with the small panel, 200 wide and 226 high.
    const QRectF capsule = view().bar().capsule().translated(view().bar().pos());
    EXPECT_GE(capsule.left(), 0);
    EXPECT_LE(capsule.right(), 200);
    EXPECT_EQ(capsule.bottom(), 226 - MiniDeskBar::kBottomPadding);
}

TEST_F(MiniDeskView, AFailedSaveWhileTheMiniDeskIsInUseBringsTheStudio)
{
    DesktopController& desktop = launchMini();
    // The studio has to open as soon as the error is set, with no tick or click in between.
    WorkbenchProbe::setWriteError(desktop.game(), true);
    EXPECT_FALSE(desktop.mini());
    EXPECT_TRUE(desktop.studioWindow()->isVisible());
}

// ---- animation ----

TEST_F(MiniDeskView, TheDeskMovesOnlyWhileVisibleInUseAndAnimated)
{
    DesktopController& desktop = launchMini();
    EXPECT_TRUE(view().isAnimated());
    EXPECT_TRUE(view().isSubscribed());
    desktop.setAnimate(false);
    EXPECT_FALSE(view().isSubscribed());
    // The frame source itself must have no subscriber left, or it would go on waking the program
    // for a desk that stands still.
    EXPECT_EQ(m_frames->subscriberCount(), 0) << "nothing ticks for a still desk";
    // The stored setting is the reverse of the call: turning animation off stores true under the
    // key for a still desk.
    EXPECT_EQ(m_defaults.storedBool(QString::fromLatin1(DesktopController::kMiniStillKey)), true);
    desktop.setAnimate(true);
    EXPECT_TRUE(view().isSubscribed());
    m_session.sleep();
    EXPECT_FALSE(view().isSubscribed());
    m_session.wake();
    EXPECT_TRUE(view().isSubscribed());
    desktop.showStudio();
    EXPECT_FALSE(view().isSubscribed());
}

TEST_F(MiniDeskView, ANewReadingIsDrawnWithTheNextFrameWhileTheDeskMoves)
{
    launchMini();
    ASSERT_TRUE(view().isSubscribed());
    // This puts the clock 0.01 s past a frame. The tick 0.05 s later is still short of the next
    // one, so no frame is due when the new reading comes.
    frameAfter(0.01);
    const QRegion faces = this->faces();
    ASSERT_FALSE(faces.isEmpty());
    PaintedRegion painted(view());
    tickAfter(0.05);
    EXPECT_FALSE(painted.region().intersects(faces)) << "the faces wait for the frame";
    frameAfter(0.01);
    // Subtracting the painted region leaves nothing when the faces were covered in full. A test
    // for mere overlap would pass with half a face left old.
    EXPECT_TRUE((faces - painted.region()).isEmpty()) << "the frame draws the faces with the new reading";
}

TEST_F(MiniDeskView, ANewReadingOnAStillDeskIsDrawnAtOnce)
{
    DesktopController& desktop = launchMini();
    desktop.setAnimate(false);
    ASSERT_FALSE(view().isSubscribed());
    // Turning the animation off can ask for a repaint of its own. It is let through before the
    // recording starts, so it cannot pass for the tick's.
    drain();
    const QRegion faces = this->faces();
    PaintedRegion painted(view());
    tickAfter(0.05);
    EXPECT_TRUE((faces - painted.region()).isEmpty());
}

TEST_F(MiniDeskView, EveryFrameRepaintsAllThatItsStepChanges)
{
    launchMini();
    ASSERT_TRUE(view().isSubscribed());
    frameAfter(0.01);
    PaintedRegion painted(view());
    // The fans, the lights, the monitor and the motes step on frames of their own rates.
    for (int frame = 0; frame < 8; ++frame) {
        // The time of the frame before is kept, because the region to repaint depends on both ends
        // of the step: what moved has to be cleared where it was and drawn where it is.
        const Date since = m_frames->now();
        painted.clear();
        frameAfter(0.01);
        const QRegion changed = stepRegion(since, m_frames->now());
        ASSERT_FALSE(changed.isEmpty()) << frame;
        EXPECT_TRUE((changed - painted.region()).isEmpty()) << frame;
        // The bound works the other way too: a frame that paints outside the desk area would
        // redraw the bar for nothing.
        EXPECT_TRUE(view().deskArea().toAlignedRect().contains(painted.region().boundingRect())) << frame;
    }
}

// A window keeps what it showed and repaints only the region asked for, clear first as a
// translucent window's is: after every frame so drawn, the desk looks as when it is drawn
// whole for that frame.
TEST_F(MiniDeskView, EveryFrameDrawnOverTheLastLooksAsTheWholeDeskDrawnAfresh)
{
    launchMini();
    ASSERT_TRUE(view().isSubscribed());
    frameAfter(0.01);
    // The image is taken by value, so drawing on it leaves the caller's untouched and the same
    // blank can be used for each fresh drawing.
    const auto drawn = [&](const QRegion& region, QImage image) {
        {
            // This painter has to end before render() opens another on the same image, hence the
            // inner block. The source mode replaces the old pixels, where filling with a
            // transparent colour in the usual mode would change nothing.
            QPainter painter(&image);
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            for (const QRect& rect : region)
                painter.fillRect(rect, Qt::transparent);
        }
        // The region is drawn where it lies: render() places its corner at the offset given.
        view().render(&image, region.boundingRect().topLeft(), region, QWidget::RenderFlags());
        return image;
    };
    QImage blank(view().size(), QImage::Format_ARGB32_Premultiplied);
    blank.fill(Qt::transparent);
    const QRegion whole(view().rect());
    QImage kept = drawn(whole, blank);
    const QImage first = kept;
    PaintedRegion painted(view());
    for (int frame = 0; frame < 6; ++frame) {
        painted.clear();
        frameAfter(0.01);
        ASSERT_FALSE(painted.region().isEmpty()) << frame;
        // The result goes into the next round, so a pixel missed in one frame stays wrong and
        // shows up in that frame or a later one.
        kept = drawn(painted.region(), kept);
        const QImage afresh = drawn(whole, blank);
        EXPECT_TRUE(kept == afresh) << frame;
    }
    // Without this the test would also pass for a desk that never moved.
    EXPECT_FALSE(kept == first) << "the desk moved";
}

// A see-through window's own image, where the desk is drawn straight in, holds after every
// frame what a drawing of the whole window gives for it. Only a platform that keeps such
// an image (X, under a virtual display in the program's own run of this test) shows it.
TEST_F(MiniDeskView, EveryFrameInTheWindowsOwnImageLooksAsTheWholeWindowDrawnAfresh)
{
    launchMini();
    ASSERT_TRUE(view().isSubscribed());
    const auto shown = [&] {
        // Posted update requests are delivered first and then the remaining events, so the backing
        // store holds the finished frame when it is read.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QPaintDevice* device = view().backingStore()->paintDevice();
        // The type is checked before the cast below, since a platform may keep its window contents
        // in something other than a QImage. An empty image tells the caller to skip the test.
        if (device == nullptr || device->devType() != QInternal::Image)
            return QImage();
        const auto* image = static_cast<const QImage*>(device);
        if (image->format() != QImage::Format_ARGB32_Premultiplied)
            return QImage();
        // The copy matters because the window goes on painting into the same image. Its size is in
        // device pixels, so the view's size is multiplied by the ratio.
        return image->copy(QRect(QPoint(), view().size() * image->devicePixelRatio()));
    };
    const auto afresh = [&](double ratio) {
        QImage image(view().size() * ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::transparent);
        // DrawChildren alone leaves out the window's background, so places nobody paints stay
        // clear, as they are in a see-through window.
        view().render(&image, QPoint(), QRegion(view().rect()), QWidget::DrawChildren);
        return image;
    };
    frameAfter(0.01);
    QImage last = shown();
    if (last.isNull())
        GTEST_SKIP() << "this platform keeps no see-through image of the window";
    const QImage first = last;
    EXPECT_TRUE(first == afresh(first.devicePixelRatio()));
    for (int frame = 0; frame < 6; ++frame) {
        frameAfter(0.01);
        last = shown();
        const QImage whole = afresh(last.devicePixelRatio());
        if (last != whole) {
            // The rectangle starts empty and grows to enclose each differing pixel, so the message
            // tells where on the desk the repaint fell short.
            QRect differs;
            for (int y = 0; y < whole.height(); ++y) {
                for (int x = 0; x < whole.width(); ++x) {
                    if (last.pixel(x, y) != whole.pixel(x, y))
                        differs |= QRect(x, y, 1, 1);
                }
            }
            ADD_FAILURE() << "frame " << frame << " differs in " << differs.x() << "," << differs.y() << " "
                          << differs.width() << "x" << differs.height();
        }
    }
    EXPECT_FALSE(last == first) << "the desk moved";
}

TEST_F(MiniDeskView, EveryFrameFallsOnTheMiniDesksOwnEighthsOfASecond)
{
    launchMini();
    ASSERT_TRUE(view().isSubscribed());
    const Date start = view().timelineStart();
    // The steps have uneven lengths, so the frames are delivered off the beat and the next wait
    // must be counted from the timeline's start and not from the last delivery.
    for (const double step : {0.05, 0.3, 0.01}) {
        m_clock.advance(step);
        m_frames->deliver();
        const double since = m_frames->now().secondsSince(start);
        // With 0.35 s gone the next eighth is 3 * 0.125 = 0.375, which leaves 0.025 s or 25 ms.
        // Rounding up keeps the timer from firing before the frame is due, and the tiny amount
        // taken off stops a rounding error just above 25 from making it 26.
        const double next = (std::floor(since / 0.125) + 1) * 0.125 - since;
        EXPECT_EQ(m_frames->scheduledWait(), static_cast<int>(std::ceil(next * 1000 - 1e-6))) << since;
    }
}

} // namespace
