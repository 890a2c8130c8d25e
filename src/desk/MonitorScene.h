#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <optional>

struct Desk;

// The eight pixel-art scenes the desk's monitor can show; the raw value is persisted.
enum class MonitorScene { meadow, sunset, starlight, aquarium, railway, skyline, aurora, orbit };

inline constexpr std::array<MonitorScene, 8> kAllMonitorScenes{
    MonitorScene::meadow,  MonitorScene::sunset,  MonitorScene::starlight, MonitorScene::aquarium,
    MonitorScene::railway, MonitorScene::skyline, MonitorScene::aurora,    MonitorScene::orbit,
};

QString rawValue(MonitorScene scene);
std::optional<MonitorScene> monitorSceneFromRaw(QStringView raw);

// The scene's Korean name.
QString title(MonitorScene scene);
// What the build needs before the scene may be chosen; two lines for the hardest scenes.
QString requirement(MonitorScene scene);
// Whether a desk may show the scene: it must be powered, complete and meet the requirement.
bool isUnlocked(MonitorScene scene, const Desk& desk);
// The desk's own figure for the scene's requirement ("내 PC  71 FPS").
QString currentValue(MonitorScene scene, const Desk& desk);
