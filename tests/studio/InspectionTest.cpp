/*
 * Exercises the view that shows one desk large, with zoom, pan, a clock below the desk and bars
 * that can be hidden. inspect() puts a game into viewing mode and builds the Inspection over it.
 * Tests then act through the pinch and drag calls or through Qt events sent to the widgets, and
 * read back zoom, pan, visibility and the game's state. The zoom button's animation runs on the
 * fixture's clock and frame source, so a test advances the clock and then delivers a frame to see
 * it move. Some tests also save a picture.
 */
#include "studio/Inspection.h"

#include "desk/Localized.h"
#include "kit/RoundControl.h"
#include "scene/Palette.h"
#include "scene/Sky.h"
#include "studio/DeskToolbar.h"
#include "studio/FocusButton.h"
#include "studio/RestingClock.h"

#include "studio/DeskFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QTest>
#include <QGestureEvent>
#include <QNativeGestureEvent>
#include <QPinchGesture>
#include <QPointingDevice>
#include <QWheelEvent>

#include <gmock/gmock.h>

#include <memory>

namespace {

class InspectionTest : public DeskFixture {
protected:

    // The area matters to the numbers in the tests: the default 600 by 900 gives a desk 594 wide
    // at zoom 1. Events are processed so the view is laid out before a test reads positions, and
    // cues() drops what was recorded during setup.
    void inspect(const Desk& desk, QSize area = {600, 900})
    {
        m_game = make(std::nullopt, desk);
        m_game->setViewing(true);
        m_view = std::make_unique<Inspection>(ViewServices{m_game.get(), &m_clock, &m_frames, &m_random, &m_anchors, &m_art});
        m_view->resize(area);
        m_view->show();
        QCoreApplication::processEvents();
        cues();
    }

    template <typename T = RoundControl>
    T* control(const char* name) const
    {
        T* found = m_view->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // isVisibleTo asks about hiding inside the view, whatever the state of the window itself. A
    // name that is not found counts as not shown.
    bool shown(const char* name) const
    {
        const QWidget* found = m_view->findChild<QWidget*>(QString::fromLatin1(name));
        return found && found->isVisibleTo(m_view.get());
    }
    HotSpot* inspectedSpot(const char* name) const { return m_view->desk()->findChild<HotSpot*>(QString::fromLatin1(name)); }

    // Clicks the inspection where a person would: whatever widget lies at the point gets it.
    void clickAt(QPoint point)
    {
        // childAt gives the deepest visible child, or null where the view itself is on top. The
        // point is then mapped, since mouseClick expects the target's own coordinates.
        QWidget* target = m_view->childAt(point);
        if (!target)
            target = m_view.get();
        QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->mapFrom(m_view.get(), point));
    }
    // Where a widget's centre lies in the inspection.
    QPoint centreOf(const QWidget* widget) const { return widget->mapTo(m_view.get(), widget->rect().center()); }

    // The magnification is relative to the zoom at which the last pinch ended, and pinchEnded
    // makes the new zoom the base for the next one. After pinch(2), a pinch of 1.2 would ask for
    // 2.4.
    void pinch(double magnification)
    {
        m_view->pinchChanged(magnification);
        m_view->pinchEnded();
    }
    void drag(QPointF translation)
    {
        m_view->dragChanged(translation);
        m_view->dragEnded();
    }
    void picture(const QString& name) const
    {
        const QString folder = QStringLiteral(HEARTHNOOK_STUDIO_PICTURES);
        QDir().mkpath(folder);
        // The game screen draws the sky behind the inspection.
        QImage image(m_view->size(), QImage::Format_ARGB32_Premultiplied);
        {
            // A new QImage holds undefined pixels, so the sky has to cover all of it. The inner
            // block ends this painter before render() draws, because an image takes one active
            // painter at a time.
            QPainter painter(&image);
            Sky::paintDirect(painter, QRectF(image.rect()), rawValue(m_game->currentDesk().mood));
        }
        // DrawChildren without the window background flag leaves the sky visible around the
        // widgets.
        m_view->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        EXPECT_TRUE(image.save(folder + u'/' + name + QStringLiteral(".png")));
    }

    std::unique_ptr<Inspection> m_view;
};

// ---- geometry --------------------------------------------------------------------------

struct AreaCase {
    const char* name;
    QSizeF area;
    double deskWidth;
    // Height available to the clock below the desk; it can be negative, as in the wide window.
    double room;
    bool clock;
    // Compared just when the clock is shown; the other rows hold 0.
    double clockCentreY;
};

class InspectionAreaTest : public InspectionTest, public testing::WithParamInterface<AreaCase> {};

TEST_P(InspectionAreaTest, TheDeskFillsTheAreaAndTheClockTakesTheRoomBelowIt)
{
    const AreaCase& row = GetParam();
    const Inspection::Geometry geometry = Inspection::geometryFor(row.area);
    EXPECT_NEAR(geometry.deskWidth, row.deskWidth, 0.01);
    EXPECT_NEAR(geometry.room, row.room, 0.01);

    inspect(deskHolding({Decor::clock}), row.area.toSize());
    EXPECT_EQ(m_view->showsClock(), row.clock);
    EXPECT_EQ(m_view->restingClock()->isVisibleTo(m_view.get()), row.clock);
    EXPECT_EQ(m_view->desk()->geometry(), geometry.deskRect.toRect());
    // The toolbar shows a live countdown only when no large readout is on screen.
    EXPECT_EQ(m_view->toolbar()->hasReadout(), row.clock);
    FocusButton* timer = m_view->toolbar()->timerButton();
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isVisibleTo(m_view.get()));
    // Comparing two truth values tests both directions: plain with the clock on screen, and
    // another look without it.
    EXPECT_EQ(timer->look() == FocusButton::Look::plain, row.clock);
    if (row.clock) {
        EXPECT_NEAR(geometry.clockCentre.y(), row.clockCentreY, 0.01);
        const RestingClock* clock = m_view->restingClock();
        const QRectF shownRow = clock->rowRect().translated(clock->pos());
        // The clock widget sits on whole pixels while the expected centre is fractional, such as
        // 779.65, hence the tolerance of 1.
        EXPECT_NEAR(shownRow.center().x(), row.area.width() / 2, 1);
        EXPECT_NEAR(shownRow.center().y(), row.clockCentreY, 1);
    }
}

// The rows fit a centred desk 0.9 times as high as it is wide, with 64 taken from the space below
// it. For 606 by 800 that is (800 - 540) / 2 - 64 = 66. One point less of window height costs half
// a point of room, because the spare height is split above and below the desk, and 65.5 no longer
// shows the clock.
INSTANTIATE_TEST_SUITE_P(
    Areas, InspectionAreaTest,
    testing::Values(AreaCase{"tallWindow", {600, 900}, 594, 118.7, true, 779.65},
                    AreaCase{"wideWindow", {1200, 800}, 760, -6, false, 0},
                    // Exactly the least room the clock needs, and half a point less.
                    AreaCase{"leastRoom", {606, 800}, 600, 66, true, 706},
                    AreaCase{"shortOfRoom", {606, 799}, 600, 65.5, false, 0}),
    [](const testing::TestParamInfo<AreaCase>& info) { return std::string(info.param.name); });

TEST_F(InspectionTest, ADeskWithoutTimerOrClockHasNoRestingClock)
{
    // The default area has room for a clock, so it is the desk's contents that keep it away here.
    inspect(deskHolding({Decor::memo}));
    EXPECT_FALSE(m_view->showsClock());
    EXPECT_FALSE(m_view->restingClock()->isVisibleTo(m_view.get()));
    EXPECT_FALSE(m_view->toolbar()->timerButton()->isVisibleTo(m_view.get()));
}

// ---- zoom and pan ----------------------------------------------------------------------

TEST_F(InspectionTest, APinchStopsAtOneAndAtTwoPointSixAndOneBelowOneCentresTheDesk)
{
    inspect(deskHolding({Decor::clock}));
    const double width = m_view->geometry().deskWidth;
    pinch(2);
    drag({100, 80});
    EXPECT_EQ(m_view->pan(), QPointF(100, 80));
    EXPECT_FALSE(m_view->showsClock());

    // Relative to the zoom the last pinch ended at.
    m_view->pinchChanged(0.3);
    // 2 x 0.3 asks for 0.6, which is raised to 1. The pan returns to zero during the gesture,
    // before pinchEnded.
    EXPECT_DOUBLE_EQ(m_view->zoom(), 1);
    EXPECT_EQ(m_view->pan(), QPointF(0, 0));
    m_view->pinchEnded();
    EXPECT_TRUE(m_view->showsClock());

    pinch(4);
    EXPECT_DOUBLE_EQ(m_view->zoom(), 2.6);
    // No frame has been delivered, so a pinch sets the drawn zoom directly instead of springing to
    // it.
    EXPECT_DOUBLE_EQ(m_view->shownZoom(), 2.6);
    EXPECT_NEAR(m_view->desk()->width(), width * 2.6, 1);
    EXPECT_EQ(control("zoom")->label(), localized("원래 크기"));
    EXPECT_EQ(control("zoom")->symbol(), QStringLiteral("minus.magnifyingglass"));
}

TEST_F(InspectionTest, APinchSmallerThanTheLeastChangeDoesNothing)
{
    inspect(Desk::starter());
    m_view->pinchChanged(1.005);
    EXPECT_DOUBLE_EQ(m_view->zoom(), 1);
    // Still the same gesture, so 1.5 counts from its start and the ignored 1.005 adds nothing.
    m_view->pinchChanged(1.5);
    EXPECT_DOUBLE_EQ(m_view->zoom(), 1.5);
}

TEST_F(InspectionTest, AtZoomTwoTheDeskMovesHalfItsWidthAcrossAndNinetyPercentOfThatDown)
{
    inspect(Desk::starter());
    const double width = m_view->geometry().deskWidth;
    drag({50, 50});
    EXPECT_EQ(m_view->pan(), QPointF(0, 0)) << "at zoom 1 a drag leaves the desk";

    pinch(2);
    // Far beyond the limits, so the pan stops at them. With a desk 594 wide that is 297 across and
    // 267.3 up.
    drag({5000, -5000});
    EXPECT_NEAR(m_view->pan().x(), 0.5 * width, 1e-9);
    EXPECT_NEAR(m_view->pan().y(), -0.45 * width, 1e-9);
    drag({-20000, 20000});
    EXPECT_NEAR(m_view->pan().x(), -0.5 * width, 1e-9);
    EXPECT_NEAR(m_view->pan().y(), 0.45 * width, 1e-9);
    // The drawn desk follows the pan.
    EXPECT_NEAR(m_view->desk()->geometry().center().x(), 300 - 0.5 * width, 1.5);
}

TEST_F(InspectionTest, TheZoomButtonSpringsToOnePointEightAndBackToACentredDesk)
{
    inspect(deskHolding({Decor::clock}));
    QTest::mouseClick(control("zoom"), Qt::LeftButton);
    // zoom() is the target and changes at once, while shownZoom() is what is drawn and follows
    // over the delivered frames.
    EXPECT_DOUBLE_EQ(m_view->zoom(), 1.8);
    EXPECT_FALSE(m_view->restingClock()->isVisibleTo(m_view.get()));
    m_clock.advance(0.1);
    m_frames.deliver();
    // After a tenth of a second the drawn zoom must lie strictly between start and target, which
    // rules out both a jump and a standstill.
    EXPECT_GT(m_view->shownZoom(), 1.05);
    EXPECT_LT(m_view->shownZoom(), 1.75);
    m_clock.advance(2);
    m_frames.deliver();
    EXPECT_DOUBLE_EQ(m_view->shownZoom(), 1.8);
    picture(QStringLiteral("inspection-zoom-1.8"));

    // Gives the desk a pan, so that the return to zero below proves something.
    drag({60, 40});
    QTest::mouseClick(control("zoom"), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(m_view->zoom(), 1);
    EXPECT_EQ(m_view->pan(), QPointF(0, 0));
    EXPECT_EQ(control("zoom")->label(), localized("확대"));
    EXPECT_TRUE(m_view->restingClock()->isVisibleTo(m_view.get()));
    m_clock.advance(2);
    m_frames.deliver();
    EXPECT_EQ(m_view->desk()->geometry(), m_view->geometry().deskRect.toRect());
}

TEST_F(InspectionTest, UnderReduceMotionTheZoomButtonJumps)
{
    inspect(Desk::starter());
    m_game->setReduceMotion(true);
    QTest::mouseClick(control("zoom"), Qt::LeftButton);
    // Read without advancing the clock or delivering a frame, so an animated change would fail
    // here.
    EXPECT_DOUBLE_EQ(m_view->shownZoom(), 1.8);
}

TEST_F(InspectionTest, ControlWheelZoomsInAndOut)
{
    inspect(Desk::starter());
    const QPointF at(300, 450);
    // One wheel notch is 120, so 240 is two notches and 1.1 x 1.1 = 1.21. The event goes to the
    // desk, and the inspection around it has to respond.
    QWheelEvent in(at, m_view->mapToGlobal(at), QPoint(), QPoint(0, 240), Qt::NoButton, Qt::ControlModifier,
                   Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(m_view->desk(), &in);
    EXPECT_NEAR(m_view->zoom(), 1.21, 1e-9);
    // Ten notches out would take 1.21 to about 0.47, so the zoom stops at 1.
    QWheelEvent out(at, m_view->mapToGlobal(at), QPoint(), QPoint(0, -1200), Qt::NoButton, Qt::ControlModifier,
                    Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(m_view->desk(), &out);
    EXPECT_DOUBLE_EQ(m_view->zoom(), 1);
}

TEST_F(InspectionTest, ATouchpadPinchOverAHotSpotZoomsByItsSteps)
{
    inspect(Desk::starter());
    HotSpot* tower = inspectedSpot("tower");
    ASSERT_NE(tower, nullptr);
    const QPointF at = QRectF(tower->rect()).center();
    // Sends each gesture event to the hot spot rather than the view, as when the pointer rests on
    // it.
    const auto send = [&](Qt::NativeGestureType type, double value) {
        QNativeGestureEvent gesture(type, QPointingDevice::primaryPointingDevice(), 2, at, at, tower->mapToGlobal(at),
                                    value, QPointF());
        QCoreApplication::sendEvent(tower, &gesture);
    };
    send(Qt::BeginNativeGesture, 0);
    // Each step is the change since the last: 1.5 x 1.5.
    send(Qt::ZoomNativeGesture, 0.5);
    send(Qt::ZoomNativeGesture, 0.5);
    EXPECT_DOUBLE_EQ(m_view->zoom(), 2.25);
    send(Qt::EndNativeGesture, 0);
    send(Qt::BeginNativeGesture, 0);
    // A step of -0.5 multiplies by 0.5, starting from the 2.25 where the last gesture ended.
    send(Qt::ZoomNativeGesture, -0.5);
    EXPECT_DOUBLE_EQ(m_view->zoom(), 1.125);
    send(Qt::EndNativeGesture, 0);
}

TEST_F(InspectionTest, ATouchPinchZoomsByItsTotalScale)
{
    inspect(Desk::starter());
    // The factor is the total since the pinch began, not a step like the touchpad's. The view is
    // the gesture's parent and so deletes it.
    auto* pinch = new QPinchGesture(m_view.get());
    pinch->setTotalScaleFactor(1.6);
    QGestureEvent gestures(QList<QGesture*>{pinch});
    QCoreApplication::sendEvent(m_view.get(), &gestures);
    EXPECT_DOUBLE_EQ(m_view->zoom(), 1.6);
}

// ---- the desk keeps working ------------------------------------------------------------

TEST_F(InspectionTest, AHotSpotClickedAtFullZoomAfterAPanRunsItsAction)
{
    inspect(Desk::starter());
    pinch(2.6);
    drag({-250, -120});
    picture(QStringLiteral("inspection-zoom-2.6"));
    HotSpot* tower = inspectedSpot("tower");
    ASSERT_NE(tower, nullptr);
    const QPoint point = centreOf(tower);
    ASSERT_TRUE(m_view->rect().contains(point));
    // Shows that no bar or other widget lies over the hot spot at this point.
    EXPECT_EQ(m_view->childAt(point), tower);
    clickAt(point);
    EXPECT_EQ(m_game->reaction(), Reaction::fan());
    EXPECT_DOUBLE_EQ(m_view->zoom(), 2.6);
}

TEST_F(InspectionTest, TheKeyboardPlaysAtFullZoom)
{
    inspect(Desk::starter());
    pinch(2.6);
    drag({150, -200});
    KeyboardPad* keys = m_view->desk()->findChild<KeyboardPad*>(QStringLiteral("keyboard"));
    ASSERT_NE(keys, nullptr);
    const QPoint point = centreOf(keys);
    ASSERT_TRUE(m_view->rect().contains(point));
    EXPECT_EQ(m_view->childAt(point), keys);
    // Press and release are sent apart so the note can be read while the key is still held.
    QTest::mousePress(keys, Qt::LeftButton, Qt::NoModifier, keys->rect().center());
    EXPECT_TRUE(m_view->desk()->lastNote().has_value());
    QTest::mouseRelease(keys, Qt::LeftButton, Qt::NoModifier, keys->rect().center());
}

TEST_F(InspectionTest, ADragThatMovesTheZoomedDeskIsNotATapOfTheHotSpot)
{
    inspect(Desk::starter());
    pinch(2);
    HotSpot* tower = inspectedSpot("tower");
    ASSERT_NE(tower, nullptr);
    const QPoint start = tower->rect().center();
    QTest::mousePress(tower, Qt::LeftButton, Qt::NoModifier, start);
    // A move has no button of its own but reports the left one as held, which is what makes it a
    // drag.
    QMouseEvent move(QEvent::MouseMove, QPointF(start + QPoint(40, 30)), tower->mapToGlobal(QPointF(start + QPoint(40, 30))),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(tower, &move);
    EXPECT_EQ(m_view->pan(), QPointF(40, 30));
    // The hot spot moved with the desk, so the release lands on it again.
    QTest::mouseRelease(tower, Qt::LeftButton, Qt::NoModifier, start);
    // Press and release on the same hot spot would normally be a click. Since the desk moved in
    // between, the tower's action must not run, and the release must not add to the pan.
    EXPECT_EQ(m_game->reaction(), std::nullopt);
    EXPECT_EQ(m_view->pan(), QPointF(40, 30));
}

// ---- bars and hidden mode --------------------------------------------------------------

TEST_F(InspectionTest, HiddenControlsLeaveTheDeskAndAClickBesideItBringsThemBack)
{
    inspect(deskHolding({Decor::clock}));
    QTest::mouseClick(control("hideControls"), Qt::LeftButton);
    EXPECT_TRUE(m_view->controlsHidden());
    for (const char* name : {"leaveInspect", "share", "hideControls", "zoom"})
        EXPECT_FALSE(shown(name)) << name;
    EXPECT_TRUE(shown("showControls"));
    EXPECT_TRUE(m_view->restingClock()->isVisibleTo(m_view.get()));
    EXPECT_TRUE(cues().isEmpty());
    picture(QStringLiteral("inspection-hidden"));

    // A click on the desk reaches the desk and leaves the controls hidden.
    clickAt(centreOf(inspectedSpot("tower")));
    EXPECT_EQ(m_game->reaction(), Reaction::fan());
    EXPECT_TRUE(m_view->controlsHidden());

    // A click beside the desk lands on the catcher behind it.
    const QPoint beside(m_view->geometry().deskRect.left() / 2, 450);
    EXPECT_EQ(m_view->childAt(beside), m_view->tapCatcher());
    clickAt(beside);
    EXPECT_FALSE(m_view->controlsHidden());
    EXPECT_TRUE(shown("zoom"));
    EXPECT_FALSE(shown("showControls"));
    EXPECT_FALSE(m_view->tapCatcher()->isVisibleTo(m_view.get()));
}

TEST_F(InspectionTest, TheShowButtonBringsTheControlsBack)
{
    inspect(Desk::starter());
    m_view->hideControls();
    QTest::mouseClick(control("showControls"), Qt::LeftButton);
    EXPECT_FALSE(m_view->controlsHidden());
}

TEST_F(InspectionTest, BackPlaysSelectAndLeavesTheInspection)
{
    inspect(Desk::starter());
    QTest::mouseClick(control("leaveInspect"), Qt::LeftButton);
    EXPECT_FALSE(m_game->viewing());
    EXPECT_EQ(cues(), QStringList{QStringLiteral("select 1")});
}

TEST_F(InspectionTest, ShareOpensTheDeskImageSilentlyAndNothingWhenItIsOpen)
{
    inspect(Desk::starter());
    // take() returns the count and resets it, so the 0 below covers just the second call, made
    // while the share panel is already open.
    SignalCount panels(m_game.get(), &Workbench::panelChanged);
    QTest::mouseClick(control("share"), Qt::LeftButton);
    EXPECT_EQ(m_game->panel(), Panel::share);
    EXPECT_EQ(panels.take(), 1);
    m_view->openShare();
    EXPECT_EQ(panels.take(), 0);
    EXPECT_TRUE(cues().isEmpty());
}

TEST_F(InspectionTest, TheNameIsCreamAtNightAndTheBarsAreInPlace)
{
    Desk desk = deskHolding({Decor::clock, Decor::memo});
    desk.mood = Mood::night;
    inspect(desk);
    const auto* name = m_view->findChild<QLabel*>(QStringLiteral("deskName"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->palette().color(QPalette::WindowText), Palette::cream);
    EXPECT_EQ(control("leaveInspect")->accessibleName(), localized("작업실로 돌아가기"));
    EXPECT_EQ(control("share")->accessibleName(), localized("책상 이미지 공유"));
    EXPECT_EQ(control("hideControls")->accessibleName(), localized("버튼 숨기기"));
    EXPECT_EQ(control("zoom")->accessibleName(), localized("확대"));
    // Nothing of the bars covers the desk's middle.
    const QRect desk0 = m_view->desk()->geometry();
    // The rectangle is drawn in by 40 on each side, so a bar may overlap the desk's outer edge but
    // not its middle.
    for (const char* bar : {"leaveInspect", "share", "hideControls", "zoom"})
        EXPECT_FALSE(control(bar)->geometry().intersects(desk0.adjusted(40, 40, -40, -40))) << bar;
    picture(QStringLiteral("inspection-zoom-1"));
}

} // namespace
