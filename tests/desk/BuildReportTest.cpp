/*
 * Checks the figures and sentences that BuildReport derives from a complete desk, and the one
 * figure that swapMetric picks to compare two models. build makes a desk by swapping parts of the
 * starter, and reportOf evaluates it. Some tests then overwrite fields of the report: its rates
 * are worked out from those fields at each call, so exact limits and ties can be set up that no
 * catalogue model needs to provide. The expected numbers belong to the hardware catalogue and
 * change with it.
 */
#include "desk/BuildReport.h"

#include "desk/Desk.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

namespace {

QString text(const char* utf8) { return QString::fromUtf8(utf8); }

// The starter desk with some parts swapped for other models.
Desk build(std::initializer_list<std::pair<Part, std::int64_t>> swaps = {})
{
    // The starter already fills each position, so a swap replaces an entry and never adds one. The
    // option is stored unchecked, which lets the tests build desks with models outside the
    // catalogue.
    Desk desk = Desk::starter();
    for (const auto& [part, option] : swaps)
        desk.components[static_cast<std::size_t>(buildPosition(part))] = option;
    return desk;
}

BuildReport reportOf(const Desk& desk)
{
    const std::optional<BuildReport> report = BuildReport::evaluate(desk);
    EXPECT_TRUE(report.has_value());
    // EXPECT_TRUE does not stop the test, so a missing report is replaced by the starter's; the
    // test is marked as failed but does not read an empty optional.
    return report.value_or(*BuildReport::evaluate(Desk::starter()));
}

} // namespace

TEST(BuildReport, StarterBuildFigures)
{
    const BuildReport report = reportOf(Desk::starter());
    EXPECT_EQ(report.load, 236);
    EXPECT_EQ(report.power, 550);
    EXPECT_EQ(report.memoryRate, 5200);
    EXPECT_EQ(report.ratedRate, 5200);
    EXPECT_EQ(report.memoryGB, 16);
    EXPECT_EQ(report.driveGeneration, 3);
    EXPECT_EQ(report.ratedGeneration, 3);
    EXPECT_EQ(report.read, 3500);
    EXPECT_EQ(report.write, 2700);
    EXPECT_EQ(report.cardSpace, 116);
    EXPECT_EQ(report.coolerMargin, 85);
    EXPECT_EQ(report.storage, QStringLiteral("512 GB"));
    EXPECT_EQ(report.cpuName, text("새싹 5"));
    EXPECT_EQ(report.gpuName, text("로지 60"));
    EXPECT_EQ(report.boardName, text("포레스트"));

    // The expected rates are written to two decimals, hence the tolerance of half a hundredth.
    EXPECT_NEAR(report.processorFPS(), 120.19, 0.005);
    EXPECT_NEAR(report.graphicsFPS(GameResolution::fullHD), 104.65, 0.005);
    EXPECT_NEAR(report.graphicsFPS(GameResolution::quadHD), 70.71, 0.005);
    EXPECT_NEAR(report.graphicsFPS(GameResolution::ultraHD), 30.01, 0.005);
    // The frame rate is the lower of the two rates, rounded: at full HD 120.19 and 104.65 give
    // 104.65, shown as 105.
    EXPECT_EQ(report.fps(GameResolution::fullHD), 105);
    EXPECT_EQ(report.fps(GameResolution::quadHD), 71);
    EXPECT_EQ(report.fps(GameResolution::ultraHD), 30);

    // The bandwidth is the running rate times 16 bytes: 5200 x 16 = 83200 MB/s, shown as 83.2
    // GB/s.
    EXPECT_EQ(report.bandwidthText(), QStringLiteral("83.2 GB/s"));
    EXPECT_EQ(report.speedNotes(), text("포레스트 보드에서 메모리와 SSD의 표시 속도를 모두 쓸 수 있어요."));
    EXPECT_EQ(report.bottleneckText(GameResolution::fullHD), text("로지 60이 화면을 그리는 속도가 프레임을 결정해요."));
}

TEST(BuildReport, OnlyACompleteBuildHasAReport)
{
    Desk desk = Desk::starter();
    // Parts are taken from the end, so the loop checks each length from one part short down to an
    // empty desk.
    while (!desk.components.empty()) {
        desk.components.pop_back();
        EXPECT_FALSE(BuildReport::evaluate(desk).has_value()) << desk.components.size() << " parts";
    }
    // Power plays no part in the figures.
    Desk off = Desk::starter();
    off.powered = false;
    EXPECT_TRUE(BuildReport::evaluate(off).has_value());
}

TEST(BuildReport, ModelOutsideTheCatalogueGivesNoReport)
{
    // Only an unrepaired file can hold such a desk; it must not be read past the list.
    EXPECT_FALSE(BuildReport::evaluate(build({{Part::gpu, 6}})).has_value());
    EXPECT_FALSE(BuildReport::evaluate(build({{Part::chassis, -1}})).has_value());
    EXPECT_FALSE(BuildReport::evaluate(build({{Part::fan, 3}})).has_value());
}

TEST(BuildReport, BoardCapsTheMemoryRate)
{
    const BuildReport report = reportOf(build({{Part::memory, 4}}));
    // The running rate is the lower of the kit's 6400 and the board's 5600. The bandwidth follows
    // the running rate: 5600 x 16 gives 89.6 GB/s.
    EXPECT_EQ(report.memoryRate, 5600);
    EXPECT_EQ(report.ratedRate, 6400);
    EXPECT_EQ(report.bandwidthText(), QStringLiteral("89.6 GB/s"));
    EXPECT_EQ(report.speedNotes(), text("메모리는 6400 MT/s 제품이지만 포레스트 보드에서는 5600 MT/s로 동작해요."));
    // The 48 GB kit draws the larger memory term.
    EXPECT_EQ(report.load, 239);
}

TEST(BuildReport, SlotGenerationCapsTheDrive)
{
    // The Gen5 drive on a Gen4 board runs at Gen4 speed but still draws its own power.
    const BuildReport gen4 = reportOf(build({{Part::ssd, 4}}));
    EXPECT_EQ(gen4.driveGeneration, 4);
    EXPECT_EQ(gen4.ratedGeneration, 5);
    // The slot's limit of 7400 applies to each direction on its own. It cuts both the drive's
    // 12000 for reading and its 10000 for writing, so the two figures become equal.
    EXPECT_EQ(gen4.read, 7400);
    EXPECT_EQ(gen4.write, 7400);
    EXPECT_EQ(gen4.load, 240);
    EXPECT_EQ(gen4.speedNotes(), text("Gen5 SSD는 포레스트 보드의 Gen4 슬롯 속도로 동작해요."));

    const BuildReport gen5 = reportOf(build({{Part::board, 2}, {Part::ssd, 4}}));
    EXPECT_EQ(gen5.driveGeneration, 5);
    EXPECT_EQ(gen5.read, 12000);
    EXPECT_EQ(gen5.write, 10000);
    // The board adds 11 W of its own: 240 W with the starter board becomes 251 W. The board row in
    // kSwaps shows the same 11 W as a margin falling from 314 to 303.
    EXPECT_EQ(gen5.load, 251);
    EXPECT_EQ(gen5.speedNotes(), text("오로라 보드에서 메모리와 SSD의 표시 속도를 모두 쓸 수 있어요."));
}

TEST(BuildReport, BothSpeedNotesMemoryFirst)
{
    const BuildReport report = reportOf(build({{Part::memory, 4}, {Part::ssd, 4}}));
    // When both limits apply, the two sentences are joined by one space and the sentence about
    // full speed is left out.
    EXPECT_EQ(report.speedNotes(), text("메모리는 6400 MT/s 제품이지만 포레스트 보드에서는 5600 MT/s로 동작해요. "
                                        "Gen5 SSD는 포레스트 보드의 Gen4 슬롯 속도로 동작해요."));
}

TEST(BuildReport, LoadTermsForPumpAndBigKits)
{
    // The liquid cooler draws 17 W instead of 10 W and removes 240 W.
    const BuildReport pump = reportOf(build({{Part::fan, 1}}));
    // Only the cooler term changes: 236 - 10 + 17 = 243. The margin of 175 is what is left of 240
    // W after 65 W of heat.
    EXPECT_EQ(pump.load, 243);
    EXPECT_EQ(pump.coolerMargin, 175);
    // 96 GB, 5600 MT/s: the large-kit term, the rate within the board's.
    const BuildReport big = reportOf(build({{Part::memory, 5}}));
    EXPECT_EQ(big.load, 239);
    EXPECT_EQ(big.memoryRate, 5600);
}

TEST(BuildReport, GraphicsMemoryPenaltyOnlyBelowTheNeed)
{
    // 6 GB at full HD and 8 GB at quad HD are exactly enough; 8 GB at 4K is not.
    const BuildReport small = reportOf(build({{Part::gpu, 3}}));
    EXPECT_NEAR(small.graphicsFPS(GameResolution::fullHD), 67.904, 1e-9);
    // Quad HD divides the full HD rate by 1.48, and too little graphics memory multiplies it by
    // 0.76. The full HD line above has no such factor, because there the memory just meets the
    // need.
    EXPECT_NEAR(small.graphicsFPS(GameResolution::quadHD), 67.904 * 0.76 / 1.48, 1e-9);

    const BuildReport starter = reportOf(Desk::starter());
    const double base = starter.graphicsFPS(GameResolution::fullHD);
    EXPECT_NEAR(starter.graphicsFPS(GameResolution::quadHD), base / 1.48, 1e-9);
    // At 4K the divisor is 2.65 and the penalty applies: 104.65 x 0.76 / 2.65 is about 30.01, the
    // figure in StarterBuildFigures.
    EXPECT_NEAR(starter.graphicsFPS(GameResolution::ultraHD), base * 0.76 / 2.65, 1e-9);
}

TEST(BuildReport, ProcessorRateCountsTenCoresAtMost)
{
    for (std::int64_t option : {2, 5}) {
        SCOPED_TRACE(option);
        BuildReport report = reportOf(build({{Part::cpu, option}}));
        const double actual = report.processorFPS();
        // Setting exactly ten cores must change nothing, which shows that further cores are not
        // counted. Nine must give less, so the limit is not below ten either.
        report.processor.cores = 10;
        EXPECT_DOUBLE_EQ(actual, report.processorFPS());
        report.processor.cores = 9;
        EXPECT_LT(report.processorFPS(), actual);
    }
}

TEST(BuildReport, ProcessorRateUsesTheRunningMemoryRate)
{
    const BuildReport capped = reportOf(build({{Part::memory, 4}}));
    const BuildReport full = reportOf(build({{Part::board, 2}, {Part::memory, 4}}));
    EXPECT_LT(capped.processorFPS(), full.processorFPS());
    // Both desks have the same processor and kit, so the ratio isolates the memory factor: running
    // at 5600 instead of 6400 leaves 0.985 of the rate.
    EXPECT_NEAR(full.processorFPS() / capped.processorFPS(), 1.0 / 0.985, 1e-12);
}

// A card with 500 shaders at 1000 MHz allows exactly 14.5 frames at full HD.
TEST(BuildReport, FrameRateRoundsHalvesAwayFromZero)
{
    BuildReport report = reportOf(Desk::starter());
    report.graphics.shaders = 500;
    report.graphics.boost = 1000;
    // The rate must be exactly 14.5, or the next line would not test a half. Rounding halves to
    // even would give 14 there instead of 15.
    ASSERT_EQ(report.graphicsFPS(GameResolution::fullHD), 14.5);
    EXPECT_EQ(report.fps(GameResolution::fullHD), 15);
}

TEST(BuildReport, BottleneckNamesTheSlowerPart)
{
    // The faster card passes the processor's 120.19 frames at quad HD, so the sentence names the
    // processor.
    const BuildReport fastCard = reportOf(build({{Part::gpu, 5}}));
    EXPECT_EQ(fastCard.bottleneckText(GameResolution::quadHD),
              text("이 해상도에서는 새싹 5의 장면 계산 속도가 프레임을 결정해요."));
    // At 4K the same card falls below the processor again.
    EXPECT_EQ(fastCard.bottleneckText(GameResolution::ultraHD), text("앰버 90이 화면을 그리는 속도가 프레임을 결정해요."));

    // With no shaders the card allows 8 frames; a processor tuned to exactly 8 ties it,
    // and a tie is the processor's.
    BuildReport tie = reportOf(Desk::starter());
    tie.graphics.shaders = 0;
    // Without cores and cache, the boost clock and the memory rate are left to set the processor's
    // rate. The two rates must match exactly, since a nearly equal pair would not reach the tie
    // rule.
    tie.processor.cores = 0;
    tie.processor.cache = 0;
    tie.processor.boost = 0.5;
    tie.memoryRate = 6400;
    ASSERT_EQ(tie.graphicsFPS(GameResolution::fullHD), tie.processorFPS());
    EXPECT_EQ(tie.bottleneckText(GameResolution::fullHD),
              text("이 해상도에서는 새싹 5의 장면 계산 속도가 프레임을 결정해요."));
}

namespace {

// One row of the preview table: swaps are applied to the starter first, then part and option name
// the model to compare. current and candidate are the figure before and after that change.
struct SwapCase {
    const char* name;
    // An initializer_list does not own its elements. They live as long as kSwaps because the table
    // is initialized in place; a list assigned to a row later could dangle.
    std::initializer_list<std::pair<Part, std::int64_t>> swaps;
    Part part;
    std::int64_t option;
    const char* label;
    std::int64_t current;
    std::int64_t candidate;
    const char* unit;
};

// The power margins come from the starter's 550 W supply and 236 W load: 550 - 236 = 314. The
// larger supply gives 514, which means 750 W. A row with equal figures still expects a metric, so
// a swap without effect is not refused.
const SwapCase kSwaps[] = {
    // The previews the comparison shows on the starter desk.
    {"card now limited by the processor", {}, Part::gpu, 5, "QHD 예상", 71, 120, "FPS"},
    {"board changes only the power margin", {}, Part::board, 2, "전력 여유", 314, 303, "W"},
    {"fast kit capped by the board", {}, Part::memory, 4, "메모리 속도", 5200, 5600, "MT/s"},
    {"Gen5 drive capped by the slot", {}, Part::ssd, 4, "순차 읽기", 3500, 7400, "MB/s"},
    {"processor still limited by the card", {}, Part::cpu, 4, "FHD 예상", 105, 105, "FPS"},
    {"case room for the card", {}, Part::chassis, 2, "GPU 공간 여유", 116, 141, "mm"},
    {"supply margin", {}, Part::power, 2, "전력 여유", 314, 514, "W"},
    {"cooler margin", {}, Part::fan, 1, "냉각 여유", 85, 175, "W"},
    // The board's figure follows what it changes, the drive before the memory.
    {"board frees the Gen5 drive", {{Part::ssd, 4}}, Part::board, 2, "SSD 읽기", 7400, 12000, "MB/s"},
    {"board raises the memory rate", {{Part::memory, 4}}, Part::board, 1, "메모리 속도", 5600, 6000, "MT/s"},
    // Memory shows its capacity only when the rate stays the same.
    {"same rate, more memory", {{Part::memory, 1}}, Part::memory, 5, "메모리 용량", 32, 96, "GB"},
    {"same rate, same capacity", {{Part::memory, 1}}, Part::memory, 3, "메모리 속도", 5600, 5600, "MT/s"},
};

} // namespace

TEST(BuildReport, SwapMetricPreviews)
{
    for (const SwapCase& c : kSwaps) {
        SCOPED_TRACE(c.name);
        const auto metric = BuildReport::swapMetric(build(c.swaps), c.part, c.option);
        // The desk passed in keeps its installed model; the candidate is given only by part and
        // option.
        ASSERT_TRUE(metric.has_value());
        EXPECT_EQ(metric->label, text(c.label));
        EXPECT_EQ(metric->current, c.current);
        EXPECT_EQ(metric->candidate, c.candidate);
        EXPECT_EQ(metric->unit, text(c.unit));
    }
}

TEST(BuildReport, SwapMetricRefusals)
{
    const Desk starter = Desk::starter();
    EXPECT_FALSE(BuildReport::swapMetric(starter, Part::gpu, 0).has_value()) << "already installed";
    EXPECT_FALSE(BuildReport::swapMetric(starter, Part::gpu, 6).has_value()) << "past the list";
    EXPECT_FALSE(BuildReport::swapMetric(starter, Part::gpu, -1).has_value()) << "negative";

    Desk unfinished = starter;
    // The last position holds the cooler, so this desk has all parts but that one. Both a swap of
    // an installed part and the choice of the missing cooler are refused, since the figures need a
    // complete build.
    unfinished.components.pop_back();
    EXPECT_FALSE(BuildReport::swapMetric(unfinished, Part::gpu, 5).has_value());
    EXPECT_FALSE(BuildReport::swapMetric(unfinished, Part::fan, 1).has_value());
}
