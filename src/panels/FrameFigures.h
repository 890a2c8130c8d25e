#pragma once

#include "desk/Date.h"
#include "desk/GameResolution.h"
#include "scene/FrameSubscription.h"

#include <QWidget>

#include <cstdint>

// The expected frame rate of the report: "예상 프레임", the number with "FPS" beside it on
// one baseline, and the resolution's dimensions. Assistive technology reads it as one
// element ("QHD 예상 92 FPS"). A new number rolls in from below as the old one rolls out
// upwards, unless the frame clock reduces motion.
class FrameFigures final : public QWidget {
    Q_OBJECT
public:
    static constexpr double kSpacing = 2;
    static constexpr double kUnitSpacing = 5;
    static constexpr double kRollDuration = 0.32;
    // The frame rate of the roll.
    static constexpr double kRollRate = 60;

    // Without a frame clock every change shows at once.
    explicit FrameFigures(FrameClock* frames = nullptr, QWidget* parent = nullptr);

    // How far the roll to the current number has gone: 1 when it shows alone.
    [[nodiscard]] double rollProgress() const;

    void setFigures(GameResolution resolution, std::int64_t fps, const QString& dimensions);
    [[nodiscard]] std::int64_t fps() const { return m_fps; }
    [[nodiscard]] QString number() const { return QString::number(m_fps); }
    [[nodiscard]] const QString& dimensions() const { return m_dimensions; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void follow();

    FrameClock* m_frames;
    QString m_previous;
    Date m_rollStart;
    FrameSubscription m_subscription;
    GameResolution m_resolution = GameResolution::quadHD;
    std::int64_t m_fps = 0;
    QString m_dimensions;
};
