#pragma once

#include "desk/MonitorScene.h"

#include <QString>

#include <vector>

// A frozen frame of a monitor scene, kept as a PNG in tests/scene/golden. Time 0 is the
// still picture of every paused face and preview; the second time has the shooting star
// and the whole train in view and a fractional part, so truncation of the moving terms
// shows.
struct GoldenFrame {
    MonitorScene scene;
    double time;
    // How the time is spelt in the file name.
    const char* label;

    QString fileName() const
    {
        return rawValue(scene) + QLatin1Char('-') + QLatin1String(label) + QStringLiteral(".png");
    }

    static std::vector<GoldenFrame> all()
    {
        std::vector<GoldenFrame> frames;
        for (MonitorScene scene : kAllMonitorScenes) {
            frames.push_back({scene, 0, "0"});
            frames.push_back({scene, 2015.83, "2015.83"});
        }
        return frames;
    }
};
