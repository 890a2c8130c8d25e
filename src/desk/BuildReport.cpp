/*
 * Turns a desk's installed model numbers into catalogue records and derives power, speed,
 * clearance and frame-rate figures from them, with the sentences that present them. evaluate()
 * does the lookups and settles which speeds the board holds back; the const methods then work from
 * that report alone and never return to the desk. swapMetric() runs evaluate() twice, on the desk
 * and on an altered copy, and picks one figure to compare. Margins and clearances may be negative:
 * such a build still gets a report.
 */
#include "desk/BuildReport.h"

#include "desk/Desk.h"
#include "desk/Localized.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

// The model of a part on a desk, when the part is installed and names a catalogue model.
template <typename Record>
const Record* installed(const Desk& desk, Part part)
{
    const std::optional<std::int64_t> installedOption = desk.installedOption(part);
    if (!installedOption)
        return nullptr;
    const std::int64_t option = *installedOption;
    const std::vector<Record>& list = Record::catalog();
    // The desk rules never store an index outside the list; a desk that does anyway
    // (a hand-edited file before repair) is treated as not built rather than read past.
    if (option < 0 || option >= static_cast<std::int64_t>(list.size()))
        return nullptr;
    // Points at the list's own element instead of copying it, so evaluate() copies out the records
    // and names the report keeps.
    return &list[static_cast<std::size_t>(option)];
}

// The fastest sequential transfer a PCIe slot generation carries, MB/s.
std::int64_t transferCap(std::int64_t generation)
{
    // evaluate() passes the lower of the slot's and the drive's generation, so a Gen5 drive in a
    // Gen4 slot arrives as 4 and is capped at 7400. A value other than 3 or 4 gets the last
    // figure; a further generation needs its own case to be capped differently.
    switch (generation) {
    case 3: return 3500;
    case 4: return 7400;
    default: return 14000;
    }
}

// Negative when the build draws more than the supply's rating: 650 W against a load of 700 W gives
// -50.
std::int64_t powerMargin(const BuildReport& report) { return report.power - report.load; }

} // namespace

std::optional<BuildReport> BuildReport::evaluate(const Desk& desk)
{
    const auto* enclosure = installed<Hardware::Enclosure>(desk, Part::chassis);
    const auto* supply = installed<Hardware::Supply>(desk, Part::power);
    const auto* board = installed<Hardware::Mainboard>(desk, Part::board);
    const auto* cpu = installed<Hardware::Processor>(desk, Part::cpu);
    const auto* kit = installed<Hardware::Memory>(desk, Part::memory);
    const auto* drive = installed<Hardware::Drive>(desk, Part::ssd);
    const auto* card = installed<Hardware::Graphics>(desk, Part::gpu);
    const auto* cooler = installed<Hardware::Cooler>(desk, Part::fan);
    // One missing part means no report at all, which is what lets the code below follow the eight
    // pointers unchecked.
    if (!enclosure || !supply || !board || !cpu || !kit || !drive || !card || !cooler)
        return std::nullopt;

    // The slower side sets the pace: a 6000 MT/s kit on a 5600 MT/s board runs at 5600. The kit's
    // own rate is kept beside it in ratedRate so that speedNotes() can tell the two apart.
    const std::int64_t memoryRate = std::min(board->rate, kit->rate);
    const std::int64_t driveGeneration = std::min(board->m2Generation, drive->generation);
    const std::int64_t cap = transferCap(driveGeneration);

    // A big kit, a Gen5 drive (whatever slot it sits in) and a pump each draw a little more.
    const std::int64_t memoryTerm = kit->capacity >= 48 ? 10 : 7;
    const std::int64_t driveTerm = drive->generation == 5 ? 11 : 7;
    const std::int64_t coolerTerm = cooler->radiator > 0 ? 17 : 10;

    // Designated initialisers must follow the declaration order of the members, so a new field
    // goes in the same place here and in the struct. As an example of the load, 120 W and 285 W
    // for processor and card, 50 for the board and 10 + 11 + 17 for the small terms add up to 493
    // W. The cap can only lower a drive's speed: 5000 MB/s behind a cap of 7400 stays 5000.
    return BuildReport{
        .load = cpu->watts + card->watts + board->delivery + memoryTerm + driveTerm + coolerTerm,
        .power = supply->watts,
        .memoryRate = memoryRate,
        .ratedRate = kit->rate,
        .memoryGB = kit->capacity,
        .driveGeneration = driveGeneration,
        .ratedGeneration = drive->generation,
        .read = std::min(drive->read, cap),
        .write = std::min(drive->write, cap),
        .cardSpace = enclosure->graphicsMM - card->length,
        .coolerMargin = cooler->cooling - cpu->watts,
        .storage = drive->capacity,
        .cpuName = cpu->item.name,
        .gpuName = card->item.name,
        .boardName = board->item.name,
        .processor = *cpu,
        .graphics = *card,
    };
}

double BuildReport::graphicsFPS(GameResolution resolution) const
{
    // A shaders-times-boost product of 25,000,000 becomes 50 here and 333 after the next line; too
    // little memory would cut that to about 253 before the resolution's divisor applies.
    double rate = static_cast<double>(graphics.shaders * graphics.boost) * 2.0 / 1'000'000.0;
    rate = rate * 6.5 + 8.0;
    // A card short of memory for the resolution streams textures and loses a quarter.
    rate *= graphics.vram < neededMemoryGB(resolution) ? 0.76 : 1.0;
    return rate / divisor(resolution);
}

double BuildReport::processorFPS() const
{
    // Games spread over ten cores at most.
    double rate = static_cast<double>(std::min<std::int64_t>(processor.cores, 10)) * 1.55 + 16.0;
    // Eight cores give 28.4 above; a boost of 5.0 raises that to 142 and a cache of 100 multiplies
    // it by 1.25 to 177.5. The last factor is exactly 1 at 6400 MT/s and 0.94 at 3200. It uses the
    // running rate, not the rated one, so a slower board lowers the result too.
    rate *= processor.boost;
    rate *= static_cast<double>(processor.cache) / 400.0 + 1.0;
    rate *= static_cast<double>(memoryRate) * 0.12 / 6400.0 + 0.88;
    return rate;
}

std::int64_t BuildReport::fps(GameResolution resolution) const
{
    // llround rounds halves away from zero.
    return std::llround(std::min(graphicsFPS(resolution), processorFPS()));
}

QString BuildReport::bandwidthText() const
{
    return oneDecimal(static_cast<double>(memoryRate) * 0.016) + QStringLiteral(" GB/s");
}

QString BuildReport::speedNotes() const
{
    QStringList sentences;
    if (memoryRate < ratedRate)
        sentences << localized("메모리는 %1$@ MT/s 제품이지만 %2$@ 보드에서는 %3$@ MT/s로 동작해요.", ratedRate, boardName,
                               memoryRate);
    if (driveGeneration < ratedGeneration)
        sentences << localized("Gen%1$@ SSD는 %2$@ 보드의 Gen%3$@ 슬롯 속도로 동작해요.", ratedGeneration, boardName,
                               driveGeneration);
    // Reached with an empty list only when neither the memory nor the drive is held back, so the
    // full-speed sentence never joins one of the warnings.
    if (sentences.isEmpty())
        sentences << localized("%1$@ 보드에서 메모리와 SSD의 표시 속도를 모두 쓸 수 있어요.", boardName);
    return sentences.join(u' ');
}

QString BuildReport::bottleneckText(GameResolution resolution) const
{
    // Compares the unrounded rates, so the two may differ here even when they would round to the
    // same whole number. A tie names the processor.
    if (graphicsFPS(resolution) >= processorFPS())
        return localized("이 해상도에서는 %1$@의 장면 계산 속도가 프레임을 결정해요.", cpuName);
    return localized("%1$@이 화면을 그리는 속도가 프레임을 결정해요.", gpuName);
}

std::optional<BuildReport::SwapMetric> BuildReport::swapMetric(const Desk& desk, Part part, std::int64_t option)
{
    // A part that is not installed compares unequal to any option and passes this test; evaluate()
    // then finds the build incomplete and ends the call.
    if (desk.installedOption(part) == option)
        return std::nullopt;
    const std::optional<BuildReport> now = evaluate(desk);
    if (!now)
        return std::nullopt;
    // The swap is tried on a copy, so the caller's desk stays as it is. install() refuses an
    // option the catalogue does not have.
    Desk swapped = desk;
    if (!swapped.install(part, option))
        return std::nullopt;
    const std::optional<BuildReport> then = evaluate(swapped);
    if (!then)
        return std::nullopt;

    switch (part) {
    case Part::chassis:
        return SwapMetric{localized("GPU 공간 여유"), now->cardSpace, then->cardSpace, QStringLiteral("mm")};
    case Part::power:
        return SwapMetric{localized("전력 여유"), powerMargin(*now), powerMargin(*then), QStringLiteral("W")};
    case Part::board:
        // A board can change several figures at once. The drive's read speed comes first, then the
        // memory rate, and the power margin is left for boards that alter neither.
        if (now->read != then->read)
            return SwapMetric{localized("SSD 읽기"), now->read, then->read, QStringLiteral("MB/s")};
        if (now->memoryRate != then->memoryRate)
            return SwapMetric{localized("메모리 속도"), now->memoryRate, then->memoryRate, QStringLiteral("MT/s")};
        return SwapMetric{localized("전력 여유"), powerMargin(*now), powerMargin(*then), QStringLiteral("W")};
    case Part::cpu:
        // fps() is the lower of two rates, so a better part may show no gain: if the card allows
        // 110, going from 140 to 150 on the processor side still reads 110 and 110. The same holds
        // for the card below.
        return SwapMetric{localized("%1$@ 예상", shortName(GameResolution::fullHD)), now->fps(GameResolution::fullHD),
                          then->fps(GameResolution::fullHD), QStringLiteral("FPS")};
    case Part::memory:
        // Capacity is shown only when it is the one thing of the two that changes. Kits rated 6000
        // and 8000 on a 6000 MT/s board both run at 6000, so with equal capacities the metric
        // shows 6000 twice.
        if (now->memoryRate == then->memoryRate && now->memoryGB != then->memoryGB)
            return SwapMetric{localized("메모리 용량"), now->memoryGB, then->memoryGB, QStringLiteral("GB")};
        return SwapMetric{localized("메모리 속도"), now->memoryRate, then->memoryRate, QStringLiteral("MT/s")};
    case Part::ssd:
        return SwapMetric{localized("순차 읽기"), now->read, then->read, QStringLiteral("MB/s")};
    case Part::gpu:
        return SwapMetric{localized("%1$@ 예상", shortName(GameResolution::quadHD)), now->fps(GameResolution::quadHD),
                          then->fps(GameResolution::quadHD), QStringLiteral("FPS")};
    case Part::fan:
        return SwapMetric{localized("냉각 여유"), now->coolerMargin, then->coolerMargin, QStringLiteral("W")};
    }
    // The cases above all return, so only a part without a case of its own gets here.
    return std::nullopt;
}
