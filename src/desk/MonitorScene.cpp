/*
 * Decides which scenes a desk may show, which one it has chosen and which one its monitor ends up
 * with. The unlock rules read a build report that is evaluated anew on each call, so a part swap
 * counts at once. chooseScreen() checks the rule and stores text in displayChoice, currentScene()
 * turns that text back into a scene or picks a default, and shownScene() applies power, monitor
 * and unlock checks to the result.
 */
#include "desk/MonitorScene.h"

#include "desk/BuildReport.h"
#include "desk/Decor.h"
#include "desk/Desk.h"
#include "desk/Localized.h"

namespace {

// Shares displayChoice with the scene names, so no scene's rawValue() may ever be "off". An unset
// displayChoice is a different state: it means the screen's default scene, not a dark display.
const QString kOff = QStringLiteral("off");

// The report the unlock rules read: only a powered, complete desk has one.
std::optional<BuildReport> poweredReport(const Desk& desk)
{
    if (!desk.powered)
        return std::nullopt;
    return BuildReport::evaluate(desk);
}

} // namespace

QString rawValue(MonitorScene scene)
{
    switch (scene) {
    case MonitorScene::meadow: return QStringLiteral("meadow");
    case MonitorScene::sunset: return QStringLiteral("sunset");
    case MonitorScene::starlight: return QStringLiteral("starlight");
    case MonitorScene::aquarium: return QStringLiteral("aquarium");
    case MonitorScene::railway: return QStringLiteral("railway");
    case MonitorScene::skyline: return QStringLiteral("skyline");
    case MonitorScene::aurora: return QStringLiteral("aurora");
    case MonitorScene::orbit: return QStringLiteral("orbit");
    }
    return {};
}

std::optional<MonitorScene> monitorSceneFromRaw(QStringView raw)
{
    // The match is exact and case-sensitive. Unknown stored text gives nothing, which lets
    // currentScene() fall back to a default instead of failing.
    for (MonitorScene scene : kAllMonitorScenes) {
        if (rawValue(scene) == raw)
            return scene;
    }
    return std::nullopt;
}

QString title(MonitorScene scene)
{
    switch (scene) {
    case MonitorScene::meadow: return localized("초록 들판");
    case MonitorScene::sunset: return localized("복숭아 노을");
    case MonitorScene::starlight: return localized("유성우");
    case MonitorScene::aquarium: return localized("작은 수족관");
    case MonitorScene::railway: return localized("해안 열차");
    case MonitorScene::skyline: return localized("비 내리는 도시");
    case MonitorScene::aurora: return localized("오로라 호수");
    case MonitorScene::orbit: return localized("행성 탐사");
    }
    return {};
}

QString requirement(MonitorScene scene)
{
    // These texts state the limits of isUnlocked() by hand, so a threshold changed there must be
    // changed here as well.
    switch (scene) {
    case MonitorScene::meadow:
    case MonitorScene::sunset: return localized("PC 전원 켜기");
    case MonitorScene::starlight: return localized("CPU 8코어 이상");
    case MonitorScene::aquarium: return localized("메모리 32 GB 이상");
    case MonitorScene::railway: return localized("SSD 읽기 5,000 MB/s 이상");
    case MonitorScene::skyline: return localized("QHD 90 FPS 이상");
    case MonitorScene::aurora: return localized("QHD 120 FPS 이상\n메모리 32 GB 이상");
    case MonitorScene::orbit: return localized("4K 75 FPS 이상\n메모리 48 GB 이상");
    }
    return {};
}

bool isUnlocked(MonitorScene scene, const Desk& desk)
{
    // Without a report even meadow and sunset stay locked, so availableScenes() is empty for a
    // desk that is switched off.
    const std::optional<BuildReport> report = poweredReport(desk);
    if (!report)
        return false;
    // Limits are inclusive, and paired ones must both hold: a QHD figure of 120 with 16 GB unlocks
    // skyline but not aurora.
    switch (scene) {
    case MonitorScene::meadow:
    case MonitorScene::sunset: return true;
    case MonitorScene::starlight: return report->processor.cores >= 8;
    case MonitorScene::aquarium: return report->memoryGB >= 32;
    case MonitorScene::railway: return report->read >= 5000;
    case MonitorScene::skyline: return report->fps(GameResolution::quadHD) >= 90;
    case MonitorScene::aurora: return report->fps(GameResolution::quadHD) >= 120 && report->memoryGB >= 32;
    case MonitorScene::orbit: return report->fps(GameResolution::ultraHD) >= 75 && report->memoryGB >= 48;
    }
    return false;
}

QString currentValue(MonitorScene scene, const Desk& desk)
{
    const std::optional<BuildReport> report = poweredReport(desk);
    if (!report)
        return localized("PC가 꺼져 있어요");
    // Each figure comes from the report field, and for frame rates the resolution, that
    // isUnlocked() compares, so it can be read directly against requirement().
    switch (scene) {
    case MonitorScene::meadow:
    case MonitorScene::sunset: return localized("기본 화면");
    case MonitorScene::starlight: return localized("내 PC  %1$@코어", report->processor.cores);
    case MonitorScene::aquarium: return localized("내 PC  %1$@ GB", report->memoryGB);
    case MonitorScene::railway: return localized("내 PC  %1$@ MB/s", report->read);
    case MonitorScene::skyline: return localized("내 PC  %1$@ FPS", report->fps(GameResolution::quadHD));
    case MonitorScene::aurora:
        return localized("내 PC  %1$@ FPS · %2$@ GB", report->fps(GameResolution::quadHD), report->memoryGB);
    case MonitorScene::orbit:
        return localized("내 PC  %1$@ FPS · %2$@ GB", report->fps(GameResolution::ultraHD), report->memoryGB);
    }
    return {};
}

std::vector<MonitorScene> Desk::availableScenes() const
{
    std::vector<MonitorScene> scenes;
    for (MonitorScene scene : kAllMonitorScenes) {
        if (isUnlocked(scene, *this))
            scenes.push_back(scene);
    }
    return scenes;
}

bool Desk::chooseScreen(std::optional<MonitorScene> scene)
{
    // Without a monitor on the desk, or with the PC off, there is nothing to switch.
    if (!choice(Decor::screen) || !powered)
        return false;
    // Turning the display off is handled before the unlock check, so it works even when the desk
    // has no report and every scene would be refused.
    if (!scene) {
        displayChoice = kOff;
        return true;
    }
    if (!isUnlocked(*scene, *this))
        return false;
    displayChoice = rawValue(*scene);
    return true;
}

std::optional<MonitorScene> Desk::currentScene() const
{
    if (displayChoice) {
        if (*displayChoice == kOff)
            return std::nullopt;
        // A stored scene stays on screen even when a later swap no longer unlocks it;
        // only choosing again checks the requirement.
        if (const auto stored = monitorSceneFromRaw(*displayChoice))
            return stored;
    }
    // The default depends on the screen's option. Option 2 gives starlight to a powered build with
    // 8 cores and meadow to one with 6; this limit repeats the one in isUnlocked(). A desk without
    // a screen counts as option 0 and gets meadow.
    switch (choice(Decor::screen).value_or(0)) {
    case 1: return MonitorScene::sunset;
    case 2: {
        const std::optional<BuildReport> report = poweredReport(*this);
        if (report && report->processor.cores >= 8)
            return MonitorScene::starlight;
        return MonitorScene::meadow;
    }
    default: return MonitorScene::meadow;
    }
}

std::optional<MonitorScene> Desk::shownScene() const
{
    if (!choice(Decor::screen) || !powered)
        return std::nullopt;
    const std::optional<MonitorScene> chosen = currentScene();
    if (!chosen)
        return std::nullopt;
    // A locked choice is replaced only in the result; displayChoice keeps it. If aurora is stored
    // and a swap drops QHD to 100 FPS, meadow is shown, and aurora returns once the build
    // qualifies again. Meadow itself is not checked here, so a powered desk without a report still
    // shows it.
    return isUnlocked(*chosen, *this) ? *chosen : MonitorScene::meadow;
}
