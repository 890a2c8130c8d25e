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
