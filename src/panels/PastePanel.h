#pragma once

#include "desk/ThermalPattern.h"
#include "panels/ViewServices.h"

#include <QPointF>
#include <QWidget>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

class ActionButton;
class ChipSurface;
class ControlButton;
class FittingLabel;

// Painting the thermal paste on the chip before the cooler goes on. The drawing, its undo
// history and the chosen tint are the page's own and start afresh with every page; the
// desk's paste changes only when the mount button hands the drawing to the workbench.
class PastePanel final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSpacing = 12;
    // The chip square: min(height - kCaptionRoom, width), at most kLargestSide.
    static constexpr double kCaptionRoom = 32;
    static constexpr double kLargestSide = 388;
    static constexpr int kStackSpacing = 14;
    // The chip surface is this share of the square, moved up by kSurfaceLift of it.
    static constexpr double kSurfaceScale = 0.61;
    static constexpr double kSurfaceLift = 0.005;
    static constexpr std::size_t kHistoryLimit = 48;
    // After a stroke's first cell the bead cue plays at most once per this many seconds
    // of the drag's own timestamps.
    static constexpr double kCueInterval = 0.068;
    // The bead cue's rate by fifths of the columns, from left to right.
    static constexpr std::array<float, 5> kRates{1.0f, 1.125f, 1.25f, 1.5f, 1.6875f};
    static constexpr std::uint8_t kInitialTint = 2;
    static constexpr double kDisabledOpacity = 0.36;

    explicit PastePanel(const ViewServices& services, QWidget* parent = nullptr);

    [[nodiscard]] const ThermalPattern& pattern() const { return m_pattern; }
    [[nodiscard]] const std::vector<ThermalPattern>& history() const { return m_history; }
    [[nodiscard]] std::uint8_t tint() const { return m_tint; }
    [[nodiscard]] std::optional<int> lastCell() const { return m_lastCell; }

    // The selected cooler's catalogue name, or "쿨러" with none selected.
    [[nodiscard]] QString title() const;
    // The desk's installed cooler is the selected one (neither counts as equal).
    [[nodiscard]] bool isMounted() const;
    // The mount button's title.
    [[nodiscard]] QString mountTitle() const;

    // One event of a drag at a point of the chip surface of the given side, at the event's
    // own time in seconds.
    void stroke(QPointF location, double timestamp, double side);
    void endStroke();
    void pushHistory();
    void stampHeart();
    void undo();
    void wipe();
    void selectTint(std::uint8_t id);
    // Hands the drawing to the workbench, which mounts the cooler and closes the page.
    void mount();

    // The heart's cells, in row-major order.
    [[nodiscard]] static const std::vector<int>& heartCells();
    // The bead cue's rate for a cell.
    [[nodiscard]] static float cueRate(int cell);

private:
    void changed();
    void refresh();

    ViewServices m_services;
    ThermalPattern m_pattern;
    std::vector<ThermalPattern> m_history;
    std::uint8_t m_tint = kInitialTint;
    std::optional<int> m_lastCell;
    double m_lastTick = 0;

    QWidget* m_area = nullptr;
    ChipSurface* m_surface = nullptr;
    std::vector<ControlButton*> m_tintChips;
    ControlButton* m_undo = nullptr;
    ControlButton* m_wipe = nullptr;
    ActionButton* m_mount = nullptr;
};
