// The tower's fans are drawn on every frame they show (24 a second in the studio, 8 in the
// mini desk), over the tower's image: their drawing is a large share of an animated frame.
#include "scene/ArtGeometry.h"
#include "scene/WorkingFans.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

namespace {

// The tower square's side in the mini desk and in the studio, in points.
constexpr double kMiniSide = 0.42660550458715596 * 250;
constexpr double kStudioSide = 0.42660550458715596 * 392;

// Every fan of the strongest build: two case fans, an air cooler and three card fans.
void paintFans(benchmark::State& state)
{
    const double side = state.range(0) == 0 ? kMiniSide : kStudioSide;
    const double scale = static_cast<double>(state.range(1));
    const WorkingFans fans(0, 0, 2);
    QImage image(static_cast<int>(side * scale) + 2, static_cast<int>(side * scale) + 2, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    // The fans lie on the tower's opaque case.
    image.fill(QColor(0x3a, 0x30, 0x3d));
    double t = 0;
    for (auto _ : state) {
        t += 1.0 / 24;
        QPainter painter(&image);
        fans.paint(painter, QRectF(0.5, 0.5, side, side), t, 0);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetLabel(std::string(state.range(0) == 0 ? "mini" : "studio") + " @" + std::to_string(state.range(1)) + "x");
}

} // namespace

BENCHMARK(paintFans)->Args({0, 1})->Args({1, 1})->Args({0, 2})->Args({1, 2})->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
