/*
 * Checks that FirstFrame::then holds work back until a window has painted in full, runs it once,
 * and still runs it when no paint will come. The tests build a small window whose children count
 * their paints, hand over a callback that notes the count when it runs, and let the event loop
 * turn with qWaitFor.
 */
#include "shell/FirstFrame.h"

#include <QPaintEvent>
#include <QPointer>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// A child that notes its paints: the window's frame is drawn by its children.
class PaintedChild final : public QWidget {
public:
    explicit PaintedChild(QWidget* parent) : QWidget(parent) {}
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

struct Window {
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    // The window owns the child, so resetting the window also deletes it and leaves this pointer
    // dangling.
    PaintedChild* child = new PaintedChild(window.get());

    Window()
    {
        // The child covers the whole window, so one paint of the child is a paint of the full
        // frame.
        window->resize(120, 80);
        child->setGeometry(0, 0, 120, 80);
    }
};

TEST(FirstFrame, WorkWaitsForTheWindowsFirstPaintAndRunsOnce)
{
    Window shown;
    shown.window->show();
    int runs = 0;
    // The value -1 cannot be a paint count, so it shows that the work has not run.
    int paintsWhenRun = -1;
    FirstFrame::then(shown.window.get(), [&] {
        ++runs;
        paintsWhenRun = shown.child->paints;
    });
    // Even though the window is already shown, then() must not call the work before it returns.
    EXPECT_EQ(runs, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return runs > 0; }));
    EXPECT_GE(paintsWhenRun, 1);
    // Later frames leave it be.
    shown.child->update();
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown.child->paints > paintsWhenRun; }));
    // A repeated run might come a little after the paint, so the loop gets 20 ms more before the
    // count is checked.
    QTest::qWait(20);
    EXPECT_EQ(runs, 1);
}

TEST(FirstFrame, WorkWaitsUntilTheWholeWindowHasBeenPainted)
{
    Window shown;
    // The top strip paints at once, the rest only once it is let to.
    shown.child->setGeometry(0, 0, 120, 10);
    auto* rest = new PaintedChild(shown.window.get());
    rest->setGeometry(0, 10, 120, 70);
    // With updates off this strip gets no paint events, so the window stays partly painted until
    // they are turned on again.
    rest->setUpdatesEnabled(false);
    shown.window->show();
    bool ran = false;
    int restPaintsWhenRun = -1;
    FirstFrame::then(shown.window.get(), [&] {
        ran = true;
        restPaintsWhenRun = rest->paints;
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown.child->paints > 0; }));
    // The top strip has painted by now. The extra turns give work that wrongly follows a partial
    // paint the time to show itself.
    QTest::qWait(20);
    EXPECT_FALSE(ran);
    rest->setUpdatesEnabled(true);
    rest->update();
    ASSERT_TRUE(QTest::qWaitFor([&] { return ran; }));
    EXPECT_GE(restPaintsWhenRun, 1);
}

struct Unpainted {
    const char* name;
    // Makes the window (or none) and does what happens before it could paint.
    std::function<QWidget*(Window&)> before;
    std::function<void(Window&)> after;
};

// GoogleTest finds this by its name and argument types and prints the case's name instead of its
// raw bytes.
void PrintTo(const Unpainted& c, std::ostream* out) { *out << c.name; }

class FirstFrameWithoutAFrame : public testing::TestWithParam<Unpainted> {};

// Work for a window that is not going to paint is not held back for ever.
TEST_P(FirstFrameWithoutAFrame, WorkStillRunsOnTheNextTurn)
{
    Window window;
    bool ran = false;
    FirstFrame::then(GetParam().before(window), [&] { ran = true; });
    // The work is put off even with no window at all, so callers can count on it not running
    // inside then().
    EXPECT_FALSE(ran);
    GetParam().after(window);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ran; }));
}

INSTANTIATE_TEST_SUITE_P(
    Windows, FirstFrameWithoutAFrame,
    testing::Values(Unpainted{"none", [](Window&) -> QWidget* { return nullptr; }, [](Window&) {}},
                    Unpainted{"notShown", [](Window& w) { return w.window.get(); }, [](Window&) {}},
                    Unpainted{"hiddenBeforeItPaints",
                              [](Window& w) {
                                  w.window->show();
                                  return w.window.get();
                              },
                              [](Window& w) { w.window->hide(); }},
                    Unpainted{"destroyedBeforeItPaints",
                              [](Window& w) {
                                  // The window is shown here and destroyed in the second step,
                                  // after then() was given its pointer. The work captures just the
                                  // test's flag, so it can still run once the window is gone.
                                  w.window->show();
                                  return w.window.get();
                              },
                              [](Window& w) { w.window.reset(); }}),
    [](const testing::TestParamInfo<Unpainted>& info) { return std::string(info.param.name); });

} // namespace
