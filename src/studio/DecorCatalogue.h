#pragma once

#include "desk/Decor.h"
#include "kit/Alert.h"
#include "panels/ViewServices.h"
#include "scene/Palette.h"
#include "studio/Layout.h"

#include <QPointer>
#include <QWidget>

#include <array>

class FittingLabel;
class InlineButton;
class Workbench;
class QAbstractButton;

// The overview of a decor tab's ten slots on the current desk, shown while no slot is
// chosen: how many are placed, a tile per slot with the variant it shows, the timer or the
// wallpaper in the header, the finish button and, on the wall tab, clearing the whole wall
// after a confirmation. Choosing a slot hands over to the drawer's variant cards.
class DecorCatalogue final : public QWidget {
    Q_OBJECT
public:
    // The catalogue's looks in one layout.
    struct Metrics {
        double height;
        double headerRow;
        double headerSpacing;
        double gridSpacing;
        double titleSize;
        double tileRadius;
        double badgeSize;
        double badgePadding;
        // Tiles with the thumbnail above the title rather than beside it.
        bool stacked;
        double thumbnailWidth;
        [[nodiscard]] double tileHeight() const { return (height - headerRow - 2 * gridSpacing) / 3; }
    };
    static Metrics metrics(const Layout& layout);

    static constexpr int kSlotCount = 10;
    static constexpr double kHeaderMinimumScale = 0.85;
    static constexpr QColor kCapsuleFill = Palette::capsule;
    static constexpr QColor kTileFill = Palette::card;
    static constexpr QColor kPlacedTileFill = Palette::cardSelected;
    static constexpr QColor kTileBorder = Palette::cardBorder;
    static constexpr double kTileBorderWidth = 1.5;

    explicit DecorCatalogue(const ViewServices& services, QWidget* parent = nullptr);

    void setLayoutMetrics(const Layout& layout);
    // Brings the header and the tiles in line with the open tab and the current desk.
    void refresh();

    // The nine grid slots of a decor tab, in grid order.
    static std::array<Decor, 9> gridSlots(bool wall);
    // The thumbnail a slot's tile shows: the placed variant, kept within the slot's three.
    static QString thumbnailName(Decor slot, std::optional<std::int64_t> variant);

    // Whether the clear-wall confirmation is shown.
    [[nodiscard]] bool isConfirming() const { return m_confirm != nullptr; }
    // The clear-wall button's action: asks before the wall is emptied.
    void confirmClearWall();

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrange();
    [[nodiscard]] bool wall() const;

    ViewServices m_services;
    Workbench& m_game;
    Layout m_layout{QSizeF(460, 640)};
    QWidget* m_header = nullptr;
    FittingLabel* m_title = nullptr;
    FittingLabel* m_count = nullptr;
    InlineButton* m_paper = nullptr;
    InlineButton* m_clearWall = nullptr;
    InlineButton* m_timer = nullptr;
    QWidget* m_timerSpace = nullptr;
    InlineButton* m_finish = nullptr;
    std::array<QAbstractButton*, 9> m_tiles{};
    QPointer<Alert> m_confirm;
    // The header and tiles wait for the catalogue to be shown before they follow the tab
    // and the desk.
    bool m_stale = true;
};
