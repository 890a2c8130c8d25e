#pragma once

#include "desk/BuildReport.h"
#include "desk/GameResolution.h"
#include "desk/MonitorScene.h"
#include "panels/ViewServices.h"

#include <QWidget>

#include <optional>

class ActionButton;
class FrameFigures;
class QLabel;
class QProgressBar;
class SegmentedPicker;
class SummaryRow;
class WrappedLabel;

struct Desk;

// The finished build's estimated frame rate, power and speeds by resolution. The page shows
// the report of the current desk; only the chosen resolution is its own, and it starts at
// QHD every time the page is made.
class ReportPanel final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPageSpacing = 15;
    static constexpr int kCardPadding = 16;
    static constexpr double kCardRadius = 20;
    static constexpr double kCardOpacity = 0.54;
    static constexpr int kFrameCardSpacing = 11;
    static constexpr int kPowerCardSpacing = 9;
    static constexpr int kBuildCardSpacing = 10;
    static constexpr int kFrameRowSpacing = 13;
    static constexpr GameResolution kInitialMode = GameResolution::quadHD;

    explicit ReportPanel(const ViewServices& services, QWidget* parent = nullptr);

    [[nodiscard]] GameResolution mode() const { return m_mode; }
    void setMode(GameResolution mode);
    [[nodiscard]] const std::optional<BuildReport>& report() const { return m_report; }

    // "1920 × 1080" and the like, shown as they stand.
    [[nodiscard]] static QString dimensions(GameResolution resolution);
    // The scene the monitor picture shows: the desk's own scene when the screen is on the
    // desk, powered, showing a scene the build unlocks; the meadow otherwise.
    [[nodiscard]] static MonitorScene previewScene(const Desk& desk);
    // The SSD row's value: capacity, " · PCIe ", the generation it runs at, ".0".
    [[nodiscard]] static QString driveText(const BuildReport& report);

    // The scene the monitor picture shows now.
    [[nodiscard]] MonitorScene shownPreview() const { return m_previewScene; }

    // The parts-list button's action.
    void openSteps();

private:
    void refresh();

    ViewServices m_services;
    std::optional<BuildReport> m_report;
    GameResolution m_mode = kInitialMode;
    MonitorScene m_previewScene = MonitorScene::meadow;
    SegmentedPicker* m_picker = nullptr;
    QWidget* m_preview = nullptr;
    FrameFigures* m_figures = nullptr;
    WrappedLabel* m_bottleneck = nullptr;
    QLabel* m_load = nullptr;
    QLabel* m_rating = nullptr;
    QProgressBar* m_bar = nullptr;
    WrappedLabel* m_margin = nullptr;
    SummaryRow* m_memory = nullptr;
    SummaryRow* m_bandwidth = nullptr;
    SummaryRow* m_drive = nullptr;
    SummaryRow* m_read = nullptr;
    SummaryRow* m_write = nullptr;
    WrappedLabel* m_notes = nullptr;
    SummaryRow* m_cardSpace = nullptr;
    SummaryRow* m_cooler = nullptr;
    ActionButton* m_parts = nullptr;
};
