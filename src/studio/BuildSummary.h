#pragma once

#include "desk/Part.h"
#include "panels/ViewServices.h"
#include "scene/Palette.h"
#include "studio/Layout.h"

#include <QWidget>

#include <array>

class FittingLabel;
class InlineButton;
class QAbstractButton;
class Workbench;

// What the build tab shows once the PC is assembled: finished or ready to power on, the
// ways to the performance report and the parts list, the installed processor, memory and
// graphics card as tiles that open their part, and in tall screens the estimated load.
class BuildSummary final : public QWidget {
    Q_OBJECT
public:
    // The parts that get a tile, in tile order.
    static constexpr std::array kTileParts{Part::cpu, Part::memory, Part::gpu};
    static constexpr double kTileSpacing = 8;
    static constexpr double kTileRadius = 17;
    static constexpr double kTileFillOpacity = 0.58;
    static constexpr QColor kCapsuleFill = Palette::capsule;

    // The looks that change with the height.
    struct Metrics {
        double rowSpacing;
        double titleSize;
        double reportSize;
        double artHeight;
        double tilePadding;
        bool loadLine;
    };
    static Metrics metrics(const Layout& layout);

    explicit BuildSummary(const ViewServices& services, QWidget* parent = nullptr);

    void setLayoutMetrics(const Layout& layout);
    void refresh();

    // The load line's text for the current desk, or nothing when it has no report.
    [[nodiscard]] QString loadText() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrange();

    ViewServices m_services;
    Workbench& m_game;
    Layout m_layout{QSizeF(460, 640)};
    QWidget* m_actions = nullptr;
    FittingLabel* m_title = nullptr;
    InlineButton* m_report = nullptr;
    InlineButton* m_steps = nullptr;
    std::array<QAbstractButton*, 3> m_tiles{};
    FittingLabel* m_load = nullptr;
};
