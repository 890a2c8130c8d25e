#pragma once

#include "scene/Celebration.h"
#include "scene/FrameSubscription.h"

#include <QWidget>

#include <optional>

class FrameClock;
class Workbench;

// The confetti over the stage while the finished PC celebrates its first power-on. It
// takes no input, and it is not shown at all while the frame clock reduces motion.
class CelebrationOverlay final : public QWidget {
    Q_OBJECT
public:
    CelebrationOverlay(Workbench& game, FrameClock& frames, QWidget* parent = nullptr);

    // The shower now falling, if any.
    [[nodiscard]] const std::optional<Celebration>& celebration() const { return m_celebration; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void follow();

    Workbench& m_game;
    FrameClock& m_frames;
    std::optional<Celebration> m_celebration;
    FrameSubscription m_subscription{m_frames};
};
