#pragma once

#include "desk/MonitorScene.h"
#include "scene/Palette.h"

#include <QColor>
#include <QWidget>

#include <array>
#include <optional>

class CapsuleButton;
class FittingLabel;
class FrameClock;
class LivePreview;
class QLabel;
class SceneCard;
class SpriteCache;
class SpriteLabel;
class Workbench;

// The page where the user sees what the current desk's monitor shows, turns it off, or
// picks one of the eight scenes. It keeps no state: everything follows the current desk
// and the scene rules, and its two actions go through the workbench, which also closes the
// panel sheet.
class MonitorPanel final : public QWidget {
    Q_OBJECT
public:
    static constexpr QColor kPowerCard = Palette::powerCard;
    static constexpr double kPowerCardRadius = 22;
    static constexpr int kPowerCardPadding = 15;
    static constexpr int kPowerCardSpacing = 12;
    static constexpr int kPageSpacing = 17;
    static constexpr int kSideMargin = 20;
    static constexpr int kTopMargin = 12;
    static constexpr int kRowSpacing = 11;
    static constexpr int kTitleSpacing = 4;
    static constexpr int kGridRowSpacing = 12;
    static constexpr int kGridColumnSpacing = 8;
    static constexpr QSize kThumbnail{73, 61};
    static constexpr double kHeaderMinimumScale = 0.78;

    // The thumbnail is read from the art given.
    MonitorPanel(Workbench& game, FrameClock& frames, SpriteCache& art, QWidget* parent = nullptr);

    // The status line under the title, for the current desk.
    [[nodiscard]] QString status() const;

    // The scene card's action.
    void choose(MonitorScene scene);
    // The off button's action.
    void turnScreenOff();

private:
    // Brings the page in line with the current desk.
    void refresh();

    Workbench& m_game;
    LivePreview* m_preview = nullptr;
    SpriteLabel* m_thumbnail = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_status = nullptr;
    CapsuleButton* m_off = nullptr;
    FittingLabel* m_count = nullptr;
    std::array<SceneCard*, 8> m_cards{};
};
