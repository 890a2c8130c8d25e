#pragma once

#include "desk/MonitorScene.h"
#include "kit/PressButton.h"
#include "kit/TypeScale.h"
#include "scene/Palette.h"

#include <QColor>
#include <QImage>
#include <QString>

// One monitor scene to choose in the monitor panel: its still preview (greyed, with a lock
// badge, while locked), its title with a check mark when it is the one shown, what the
// build needs for it and the desk's own figure. A locked card is disabled.
class SceneCard final : public PressButton {
    Q_OBJECT
public:
    static constexpr QColor kFill = Palette::sceneCard;
    static constexpr QColor kSelectedFill = Palette::highlight;
    static constexpr double kRadius = 18;
    static constexpr double kPadding = 10;
    static constexpr double kSpacing = 5;
    static constexpr double kTitleGap = 3;
    static constexpr double kPreviewRadius = 10;
    static constexpr double kBorder = 1;
    static constexpr double kSelectedBorder = 2;
    static constexpr double kLockedSaturation = 0.54;
    static constexpr double kLockBadge = 32;
    static constexpr double kLockBadgeOpacity = 0.49;
    static constexpr double kLockSymbol = 15;
    static constexpr double kTitleSize = Type::label.size;
    static constexpr double kTitleMinimumScale = 0.75;
    static constexpr double kLineSize = Type::caption.size;
    static constexpr double kRequirementMinimumScale = 0.9;
    static constexpr double kFigureMinimumScale = 0.73;
    static constexpr int kRequirementLines = 2;

    struct Content {
        bool unlocked = false;
        bool selected = false;
        // The requirement line as shown ("사용 가능" for the free scenes once unlocked).
        QString requirement;
        // The requirement as spoken, always the scene's own.
        QString spokenRequirement;
        QString figure;
    };

    SceneCard(MonitorScene scene, FrameClock* clock, QWidget* parent = nullptr);

    [[nodiscard]] MonitorScene scene() const { return m_scene; }
    [[nodiscard]] const Content& content() const { return m_content; }
    void setContent(const Content& content);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // A colour image with its saturation scaled (0 grey, 1 unchanged).
    [[nodiscard]] static QImage saturated(const QImage& image, double saturation);

protected:
    void paintLabel(QPainter& painter, const QRectF& bounds) override;

private:
    MonitorScene m_scene;
    Content m_content;
    QImage m_still;
    QImage m_stillLocked;
};
