#pragma once

#include "desk/MonitorScene.h"
#include "scene/FrameSubscription.h"

#include <QWidget>

#include <optional>

// The scene the desk's monitor shows, as a moving thumbnail in a dark bezel with a soft
// shadow. It moves on the frame clock at the monitors' rate while it is shown, its window
// is not minimised and the frame clock does not reduce motion; otherwise it shows the
// scene's first frame.
class LivePreview final : public QWidget {
    Q_OBJECT
public:
    static constexpr double kMaxWidth = 280;
    static constexpr double kBezel = 5;
    static constexpr double kBezelRadius = 13;
    static constexpr double kPictureRadius = 9;
    static constexpr double kShadowOpacity = 0.16;
    static constexpr double kShadowRadius = 3;
    static constexpr double kShadowDrop = 4;

    LivePreview(FrameClock& frames, QWidget* parent = nullptr);

    [[nodiscard]] std::optional<MonitorScene> scene() const { return m_scene; }
    void setScene(std::optional<MonitorScene> scene);
    // Whether it is moving now.
    [[nodiscard]] bool isMoving() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void follow();

    FrameClock& m_frames;
    std::optional<MonitorScene> m_scene;
    FrameSubscription m_subscription;
};
