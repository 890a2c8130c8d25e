// The studio redraws the desk on every frame of its quickest animated layer (24 a second
// while the fans turn) and after every change of state. Both have to leave the frame's
// budget to everything else: a full frame within 4 ms, a frame where only the animated
// layers move within 1 ms, at scale 1.
#include "desk/Desk.h"
#include "scene/ArtCaches.h"
#include "scene/DeskScene.h"
#include "scene/DeskSceneState.h"
#include "scene/FrameContext.h"
#include "scene/KeptCanvas.h"
#include "scene/ResourceBundle.h"
#include "scene/UnsplitDrawing.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <chrono>

namespace {

constexpr double kWidth = 540;
constexpr double kHeight = 486;
constexpr Date kStart{800'000'000};
constexpr double kFanFrame = 1.0 / 24;

// The program's art, kept across the runs as the program keeps it across its frames.
ArtCaches& art()
{
    static ArtCaches caches(ResourceBundle::artDirectory());
    return caches;
}

Desk starterDesk() { return Desk::starter(); }

// The strongest build with the other decor variants, its monitor on the orbit scene.
Desk decoratedDesk()
{
    Desk desk = Desk::starter();
    desk.components = {2, 2, 2, 5, 5, 5, 5, 2};
    for (Decor slot : kAllDecor)
        desk.setChoice((Desk::starterVariant(slot) + 1) % kVariantsPerSlot, slot);
    desk.mood = Mood::sunset;
    desk.chooseScreen(MonitorScene::orbit);
    return desk;
}

// The starter desk without its string lights, whose bulbs are the dearest animated layer.
Desk unlitDesk()
{
    Desk desk = Desk::starter();
    desk.setChoice(std::nullopt, Decor::garland);
    return desk;
}

Desk deskFor(const benchmark::State& state)
{
    switch (state.range(0)) {
    case 0: return starterDesk();
    case 1: return decoratedDesk();
    default: return unlitDesk();
    }
}
double scaleFor(const benchmark::State& state) { return static_cast<double>(state.range(1)); }

QImage target(double scale)
{
    QImage image(static_cast<int>(kWidth * scale), static_cast<int>(kHeight * scale), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    return image;
}

DeskScene::Instant instant(double seconds)
{
    return DeskScene::Instant{} + std::chrono::duration_cast<DeskScene::Instant::duration>(
                                      std::chrono::duration<double>(seconds));
}

void label(benchmark::State& state)
{
    static const char* const names[] = {"starter", "decorated", "starter without lights"};
    state.SetLabel(std::string(names[state.range(0)]) + " @" + std::to_string(state.range(1)) + "x");
}

// A scene that has never been drawn: every still layer is composed anew. The art, its
// resampled copies and the shadows stay in the process-wide cache, as they do after a
// change of state.
void fullFrame(benchmark::State& state)
{
    DeskSceneState input;
    input.desk = deskFor(state);
    QImage image = target(scaleFor(state));
    const FrameContext frame{kStart, Animated::Yes, false, std::nullopt};
    {
        DeskScene warm(art());
        warm.update(input, frame, instant(0));
        QPainter painter(&image);
        warm.paint(painter, QRectF(0, 0, kWidth, kHeight), frame, instant(0));
    }
    for (auto _ : state) {
        DeskScene scene(art());
        scene.update(input, frame, instant(0));
        QPainter painter(&image);
        scene.paint(painter, QRectF(0, 0, kWidth, kHeight), frame, instant(0));
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    label(state);
}

// The same scene frame after frame, the fans, lights, steam and monitor moving on.
void animationFrame(benchmark::State& state)
{
    DeskSceneState input;
    input.desk = deskFor(state);
    QImage image = target(scaleFor(state));
    DeskScene scene(art());
    scene.update(input, FrameContext{kStart, Animated::Yes, false, std::nullopt}, instant(0));
    double t = 0;
    for (auto _ : state) {
        t += kFanFrame;
        const FrameContext frame{kStart.addingSeconds(t), Animated::Yes, false, std::nullopt};
        image.fill(Qt::transparent);
        QPainter painter(&image);
        scene.paint(painter, QRectF(0, 0, kWidth, kHeight), frame, instant(t));
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    label(state);
}

// The mini desk's step, every animated layer at once every 0.125 s: its kept frame is
// cleared and drawn again within the one rectangle the step changes, on the calling
// thread, as the mini desk draws a settled desk.
void miniStep(benchmark::State& state)
{
    // The mini desk's default size: 260 points wide, the desk 0.9 of that high, padded by 5
    // on the left and right.
    constexpr double kMiniWidth = 260;
    constexpr double kMiniHeight = 234;
    const QRectF bounds(5, 0, kMiniWidth - 10, kMiniHeight);
    const double scale = scaleFor(state);
    DeskSceneState input;
    input.desk = deskFor(state);
    // The mini desk always has a reading for its clock faces.
    input.reading = kStart;
    QImage kept(static_cast<int>(kMiniWidth * scale), static_cast<int>(kMiniHeight * scale),
                QImage::Format_ARGB32_Premultiplied);
    kept.setDevicePixelRatio(scale);
    DeskScene scene(art());
    const auto context = [](double t) {
        return FrameContext{kStart.addingSeconds(t), Animated::Yes, false, kStart};
    };
    scene.update(input, context(0), instant(0));
    redrawKept(kept, QRegion(0, 0, static_cast<int>(kMiniWidth), static_cast<int>(kMiniHeight)),
               [&](QPainter& painter) { scene.paint(painter, bounds, context(0), instant(0)); });
    double t = 0;
    for (auto _ : state) {
        const Date since = context(t).now;
        t += DeskTimeline::kMiniInterval;
        const FrameContext frame = context(t);
        const QRect changed = scene.animatedBounds(bounds, frame, instant(t), since);
        redrawKept(kept, QRegion(changed),
                   [&](QPainter& painter) { scene.paint(painter, bounds, frame, instant(t)); });
        benchmark::DoNotOptimize(kept.constBits());
    }
    label(state);
}

// The studio's step: a frame at the fans' rate, its kept canvas cleared and drawn again
// only where the scene says the step changed it, as the studio's desk does. The desk there
// is about 392 points wide at a window 460 points wide.
void studioStep(benchmark::State& state)
{
    constexpr double kStudioWidth = 392;
    constexpr double kStudioHeight = 353;
    const QRectF bounds(0, 0, kStudioWidth, kStudioHeight);
    const double scale = scaleFor(state);
    DeskSceneState input;
    input.desk = deskFor(state);
    // The studio always has a reading for its clock faces.
    input.reading = kStart;
    QImage kept(static_cast<int>(kStudioWidth * scale), static_cast<int>(kStudioHeight * scale),
                QImage::Format_ARGB32_Premultiplied);
    kept.setDevicePixelRatio(scale);
    DeskScene scene(art());
    const auto context = [](double t) { return FrameContext{kStart.addingSeconds(t), Animated::Yes, false, std::nullopt}; };
    scene.update(input, context(0), instant(0));
    redrawKept(kept, QRegion(bounds.toAlignedRect()),
               [&](QPainter& painter) { scene.paint(painter, bounds, context(0), instant(0)); });
    double t = 0;
    double points = 0;
    double rects = 0;
    for (auto _ : state) {
        const Date since = context(t).now;
        t += kFanFrame;
        const FrameContext frame = context(t);
        const QRegion region = scene.animatedRegion(bounds, frame, instant(t), since);
        drawUnsplit([&] {
            redrawKept(kept, region, [&](QPainter& painter) { scene.paint(painter, bounds, frame, instant(t)); });
        });
        benchmark::DoNotOptimize(kept.constBits());
        for (const QRect& rect : region)
            points += static_cast<double>(rect.width()) * rect.height();
        rects += region.rectCount();
    }
    // How much a step redraws on average, and in how many rectangles.
    state.counters["points"] = benchmark::Counter(points, benchmark::Counter::kAvgIterations);
    state.counters["rects"] = benchmark::Counter(rects, benchmark::Counter::kAvgIterations);
    label(state);
}

// Export and the desk collection: a still desk drawn once, nothing kept.
void stillDrawing(benchmark::State& state)
{
    DeskSceneState input;
    input.desk = deskFor(state);
    QImage image = target(scaleFor(state));
    for (auto _ : state) {
        image.fill(Qt::transparent);
        QPainter painter(&image);
        DeskScene::paintStill(painter, QRectF(0, 0, kWidth, kHeight), input, kStart, art());
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    label(state);
}

void arguments(benchmark::internal::Benchmark* benchmark)
{
    for (int desk : {0, 1, 2}) {
        for (int scale : {1, 2})
            benchmark->Args({desk, scale});
    }
    benchmark->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
}

} // namespace

BENCHMARK(fullFrame)->Apply(arguments);
BENCHMARK(animationFrame)->Apply(arguments);
BENCHMARK(stillDrawing)->Apply(arguments);
BENCHMARK(miniStep)->Apply(arguments)->MeasureProcessCPUTime();
BENCHMARK(studioStep)->Apply(arguments)->MeasureProcessCPUTime();

int main(int argc, char** argv)
{
    // The clock faces and sleep letters need fonts, which need a platform; none needs a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
