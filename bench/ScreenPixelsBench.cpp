// One monitor frame is painted from scratch up to 8 times a second for every animated face
// and preview, so a frame has to stay far below a millisecond.
#include "scene/ScreenPixels.h"

#include <benchmark/benchmark.h>

namespace {

// Steps through the hour the way an 8 frames-per-second face does, so no two iterations
// paint the same time.
double nextTime(double& t)
{
    t += 0.125;
    if (t >= ScreenPixels::kScenePeriod)
        t -= ScreenPixels::kScenePeriod;
    return t;
}

void paintFrame(benchmark::State& state)
{
    const auto scene = static_cast<MonitorScene>(state.range(0));
    double t = 1234.5;
    for (auto _ : state) {
        ScreenPixels::Frame frame = ScreenPixels::paint(scene, nextTime(t));
        benchmark::DoNotOptimize(frame.data());
        benchmark::ClobberMemory();
    }
    state.SetLabel(rawValue(scene).toStdString());
}

// What a face does per displayed frame: paint, then turn the frame into an image.
void paintAndImage(benchmark::State& state)
{
    const auto scene = static_cast<MonitorScene>(state.range(0));
    double t = 1234.5;
    for (auto _ : state) {
        QImage image = ScreenPixels::image(ScreenPixels::paint(scene, nextTime(t)));
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetLabel(rawValue(scene).toStdString());
}

} // namespace

constexpr int kLastScene = static_cast<int>(kAllMonitorScenes.size()) - 1;
BENCHMARK(paintFrame)->DenseRange(0, kLastScene)->Unit(benchmark::kMicrosecond);
BENCHMARK(paintAndImage)->DenseRange(0, kLastScene)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
