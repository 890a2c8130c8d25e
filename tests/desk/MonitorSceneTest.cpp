/*
 * Checks which scenes a desk unlocks, which one is stored or chosen by default, and which one the
 * monitor finally shows. Desks start from the starter build with a few parts swapped, then lose
 * power, a component or the monitor to reach the edge cases. The tests keep three answers apart:
 * availableScenes depends on the build, currentScene on the stored choice or the default, and
 * shownScene combines both with power and the presence of a monitor.
 */
#include "desk/MonitorScene.h"

#include "desk/Desk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace {

using enum MonitorScene;

QString text(const char* utf8) { return QString::fromUtf8(utf8); }

// Returns a starter desk with the given parts replaced. Swaps are applied in order, so a part
// named twice keeps its last option.
Desk build(std::initializer_list<std::pair<Part, std::int64_t>> swaps = {})
{
    Desk desk = Desk::starter();
    for (const auto& [part, option] : swaps)
        desk.components[static_cast<std::size_t>(buildPosition(part))] = option;
    return desk;
}

// The strongest build the catalogue allows.
Desk topBuild()
{
    // The board swap matters for the drive: on the starter board the same Gen5 drive delivers only
    // 7400 MB/s.
    return build({{Part::board, 2}, {Part::cpu, 5}, {Part::memory, 4}, {Part::ssd, 4}, {Part::gpu, 5}});
}

struct UnlockCase {
    const char* name;
    Desk desk;
    std::vector<MonitorScene> available;
};

// The rows sit close to both sides of the limits. Graphics card 5 with 16 GB reaches QHD 120,
// enough frames for aurora, so memory alone keeps it locked. At 4K, 79 FPS passes orbit's limit of
// 75 and 71 does not, with 48 GB in both rows.
std::vector<UnlockCase> unlockCases()
{
    Desk unpowered = topBuild();
    unpowered.powered = false;
    // Still switched on, so the empty result can come only from the missing component.
    Desk unfinished = topBuild();
    unfinished.components.pop_back();
    return {
        {"starter", build(), {meadow, sunset}},
        {"8-core processor", build({{Part::cpu, 1}}), {meadow, sunset, starlight}},
        {"4-core processor", build({{Part::cpu, 3}}), {meadow, sunset}},
        {"32 GB kit", build({{Part::memory, 1}}), {meadow, sunset, aquarium}},
        {"5200 MB/s drive", build({{Part::ssd, 1}}), {meadow, sunset, railway}},
        {"Gen5 drive held to Gen4", build({{Part::ssd, 4}}), {meadow, sunset, railway}},
        {"QHD 106", build({{Part::gpu, 1}}), {meadow, sunset, skyline}},
        {"QHD 120 but 16 GB", build({{Part::gpu, 5}}), {meadow, sunset, skyline}},
        {"QHD 121 with 32 GB", build({{Part::gpu, 5}, {Part::memory, 1}}), {meadow, sunset, aquarium, skyline, aurora}},
        {"4K 79 with 48 GB", build({{Part::gpu, 2}, {Part::memory, 4}}),
         {meadow, sunset, aquarium, skyline, aurora, orbit}},
        {"4K 71 with 48 GB", build({{Part::gpu, 4}, {Part::memory, 4}}), {meadow, sunset, aquarium, skyline, aurora}},
        {"top build", topBuild(), {meadow, sunset, starlight, aquarium, railway, skyline, aurora, orbit}},
        {"top build switched off", unpowered, {}},
        {"powered but unfinished", unfinished, {}},
    };
}

} // namespace

TEST(MonitorScene, RawValuesRoundTrip)
{
    for (MonitorScene scene : kAllMonitorScenes)
        EXPECT_EQ(monitorSceneFromRaw(rawValue(scene)), scene);
    EXPECT_EQ(rawValue(starlight), QStringLiteral("starlight"));
    // Parsing is case-sensitive, and "off" is a stored choice but not a scene, so neither may
    // yield one.
    EXPECT_EQ(monitorSceneFromRaw(u"Meadow"), std::nullopt);
    EXPECT_EQ(monitorSceneFromRaw(u"off"), std::nullopt);
    EXPECT_EQ(monitorSceneFromRaw(u""), std::nullopt);
}

TEST(MonitorScene, TitlesAndRequirements)
{
    EXPECT_EQ(title(skyline), text("비 내리는 도시"));
    EXPECT_EQ(title(orbit), text("행성 탐사"));
    EXPECT_EQ(requirement(sunset), text("PC 전원 켜기"));
    EXPECT_EQ(requirement(railway), text("SSD 읽기 5,000 MB/s 이상"));
    // A scene with two conditions puts each on its own line; both must hold to unlock it.
    EXPECT_EQ(requirement(aurora), text("QHD 120 FPS 이상\n메모리 32 GB 이상"));
    EXPECT_EQ(requirement(orbit), text("4K 75 FPS 이상\n메모리 48 GB 이상"));
}

TEST(MonitorScene, UnlockTable)
{
    for (const UnlockCase& c : unlockCases()) {
        SCOPED_TRACE(c.name);
        // Vector equality also fixes the order in which scenes are offered.
        EXPECT_EQ(c.desk.availableScenes(), c.available);
        for (MonitorScene scene : kAllMonitorScenes) {
            // Asks about locked scenes too, so isUnlocked must agree with the list in both
            // directions.
            const bool listed = std::find(c.available.begin(), c.available.end(), scene) != c.available.end();
            EXPECT_EQ(isUnlocked(scene, c.desk), listed) << rawValue(scene).toStdString();
        }
    }
}

TEST(MonitorScene, CurrentValuesOfTheStarterDesk)
{
    const Desk desk = Desk::starter();
    // The value shown mirrors the requirement: skyline and aurora read the QHD rate, orbit the 4K
    // rate, and the last two add the memory size.
    const std::pair<MonitorScene, const char*> expected[] = {
        {meadow, "기본 화면"},           {sunset, "기본 화면"},          {starlight, "내 PC  6코어"},
        {aquarium, "내 PC  16 GB"},      {railway, "내 PC  3500 MB/s"},  {skyline, "내 PC  71 FPS"},
        {aurora, "내 PC  71 FPS · 16 GB"}, {orbit, "내 PC  30 FPS · 16 GB"},
    };
    for (const auto& [scene, value] : expected)
        EXPECT_EQ(currentValue(scene, desk), text(value)) << rawValue(scene).toStdString();

    // The drive's figure is the one the board delivers, not its rating.
    EXPECT_EQ(currentValue(railway, build({{Part::ssd, 4}})), text("내 PC  7400 MB/s"));
}

TEST(MonitorScene, CurrentValueOfASwitchedOffOrUnfinishedDesk)
{
    Desk off = Desk::starter();
    off.powered = false;
    Desk unfinished = Desk::starter();
    // Seven components leave one of the eight parts missing; the desk stays powered, yet reads as
    // switched off.
    unfinished.components.resize(7);
    for (MonitorScene scene : kAllMonitorScenes) {
        EXPECT_EQ(currentValue(scene, off), text("PC가 꺼져 있어요"));
        EXPECT_EQ(currentValue(scene, unfinished), text("PC가 꺼져 있어요"));
    }
}

namespace {

struct DefaultCase {
    const char* name;
    // An empty value means the desk has no monitor entry at all, which differs from option 0.
    std::optional<std::int64_t> screen;
    bool powered;
    std::int64_t cpu;
    std::optional<MonitorScene> shown;
};

// Only the lilac bezel depends on the build: it needs 8 cores and power for starlight, and
// otherwise falls back to meadow. The peach bezel gives sunset even when switched off.
const DefaultCase kDefaults[] = {
    {"no monitor", std::nullopt, true, 1, meadow},
    {"vanilla bezel", 0, true, 1, meadow},
    {"peach bezel", 1, true, 0, sunset},
    {"peach bezel, switched off", 1, false, 0, sunset},
    {"lilac bezel, 8 cores", 2, true, 1, starlight},
    {"lilac bezel, 6 cores", 2, true, 0, meadow},
    {"lilac bezel, 8 cores, switched off", 2, false, 1, meadow},
};

// The starter desk already has a monitor, so the entry must be erased for the empty case; leaving
// it alone would test the starter's bezel.
Desk withScreen(std::optional<std::int64_t> screen, bool powered, std::int64_t cpu)
{
    Desk desk = build({{Part::cpu, cpu}});
    desk.powered = powered;
    if (screen)
        desk.decor[QStringLiteral("screen")] = *screen;
    else
        desk.decor.erase(QStringLiteral("screen"));
    return desk;
}

} // namespace

TEST(MonitorScene, DefaultSceneFollowsTheMonitorVariant)
{
    for (const DefaultCase& c : kDefaults) {
        SCOPED_TRACE(c.name);
        Desk desk = withScreen(c.screen, c.powered, c.cpu);
        EXPECT_EQ(desk.currentScene(), c.shown);
        // A choice that names no scene falls back to the same default.
        desk.displayChoice = QStringLiteral("Orbit");
        // "Orbit" with a capital does not parse, so it must act like no choice and not like "off",
        // which would give an empty result.
        EXPECT_EQ(desk.currentScene(), c.shown);
    }
    // With all its parts this desk would give starlight, so meadow shows that the missing
    // component alone changes the default.
    Desk unfinished = withScreen(2, true, 1);
    unfinished.components.pop_back();
    EXPECT_EQ(unfinished.currentScene(), meadow);
}

TEST(MonitorScene, StoredChoiceWins)
{
    Desk desk = Desk::starter();
    desk.displayChoice = QStringLiteral("off");
    // An empty result here means a dark screen by choice. An empty displayChoice is different: it
    // asks for the default scene.
    EXPECT_EQ(desk.currentScene(), std::nullopt);

    // A scene chosen before a downgrade stays on screen, though it could not be chosen now.
    desk.displayChoice = QStringLiteral("orbit");
    EXPECT_EQ(desk.currentScene(), orbit);
    EXPECT_FALSE(isUnlocked(orbit, desk));
    desk.powered = false;
    EXPECT_EQ(desk.currentScene(), orbit);
}

TEST(MonitorScene, ChooseScreen)
{
    Desk desk = topBuild();
    EXPECT_TRUE(desk.chooseScreen(orbit));
    EXPECT_EQ(desk.displayChoice, QStringLiteral("orbit"));
    EXPECT_TRUE(desk.chooseScreen(orbit)) << "choosing the stored scene again";
    EXPECT_EQ(desk.currentScene(), orbit);

    EXPECT_TRUE(desk.chooseScreen(std::nullopt));
    // Switching the screen off stores "off" instead of clearing the choice, because a cleared
    // choice would bring the default scene back.
    EXPECT_EQ(desk.displayChoice, QStringLiteral("off"));
    EXPECT_EQ(desk.currentScene(), std::nullopt);

    EXPECT_TRUE(desk.chooseScreen(meadow));
    EXPECT_EQ(desk.displayChoice, QStringLiteral("meadow"));
}

TEST(MonitorScene, ChooseScreenRefusalsKeepTheOldChoice)
{
    Desk starter = Desk::starter();
    starter.displayChoice = QStringLiteral("sunset");
    EXPECT_FALSE(starter.chooseScreen(starlight)) << "locked";
    EXPECT_EQ(starter.displayChoice, QStringLiteral("sunset"));

    // Copied with "sunset" stored, so a refused call that still wrote something would show.
    // Without power even turning the screen off is refused.
    Desk off = starter;
    off.powered = false;
    EXPECT_FALSE(off.chooseScreen(std::nullopt));
    EXPECT_FALSE(off.chooseScreen(meadow));
    EXPECT_EQ(off.displayChoice, QStringLiteral("sunset"));

    Desk noMonitor = starter;
    noMonitor.decor.erase(QStringLiteral("screen"));
    EXPECT_FALSE(noMonitor.chooseScreen(std::nullopt));
    EXPECT_FALSE(noMonitor.chooseScreen(meadow));
    EXPECT_EQ(noMonitor.displayChoice, QStringLiteral("sunset"));

    // A refusal must not turn an automatic desk into one with a stored choice.
    Desk fresh = Desk::starter();
    fresh.decor.erase(QStringLiteral("screen"));
    EXPECT_FALSE(fresh.chooseScreen(meadow));
    EXPECT_EQ(fresh.displayChoice, std::nullopt);
}

namespace {

// The monitor shows a scene only on a powered desk with a monitor and a scene chosen; a
// chosen scene the build no longer unlocks gives way to the meadow, and the stored choice
// stays as it was.
struct ShownCase {
    const char* name;
    Desk desk;
    std::optional<MonitorScene> shown;
};

// Takes the desk by value, so the prepared desks in the table below are not altered by setting a
// choice.
Desk chosen(Desk desk, std::optional<QString> choice)
{
    desk.displayChoice = std::move(choice);
    return desk;
}

std::vector<ShownCase> shownCases()
{
    Desk unpowered = topBuild();
    unpowered.powered = false;
    Desk noMonitor = topBuild();
    noMonitor.setChoice(std::nullopt, Decor::screen);
    Desk unfinished = topBuild();
    unfinished.components.pop_back();
    unfinished.powered = false;
    return {
        {"automatic", build(), sunset},
        {"chosenSunset", chosen(build(), QStringLiteral("sunset")), sunset},
        {"switchedOff", chosen(build(), QStringLiteral("off")), std::nullopt},
        {"lockedStarlight", chosen(build(), QStringLiteral("starlight")), meadow},
        {"unlockedOrbit", chosen(topBuild(), QStringLiteral("orbit")), orbit},
        {"unpowered", chosen(unpowered, QStringLiteral("orbit")), std::nullopt},
        {"noMonitor", chosen(noMonitor, QStringLiteral("orbit")), std::nullopt},
        {"unfinished", chosen(unfinished, QStringLiteral("sunset")), std::nullopt},
    };
}

class ShownScene : public testing::TestWithParam<ShownCase> {};

TEST_P(ShownScene, FollowsTheMonitorRules)
{
    const Desk& desk = GetParam().desk;
    EXPECT_EQ(desk.shownScene(), GetParam().shown);
    // Applies where the meadow replaces a stored scene, as in the locked starlight row:
    // currentScene still answers starlight while the monitor shows meadow.
    if (GetParam().shown == meadow && desk.displayChoice) {
        EXPECT_NE(desk.currentScene(), meadow) << "the stored choice stays";
    }
}

// GoogleTest allows only letters, digits and underscores in these names, so the rows use joined
// words and not the free text of the tables above.
INSTANTIATE_TEST_SUITE_P(Desks, ShownScene, testing::ValuesIn(shownCases()),
                         [](const testing::TestParamInfo<ShownCase>& info) { return std::string(info.param.name); });

} // namespace
