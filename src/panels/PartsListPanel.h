#pragma once

#include "desk/Part.h"
#include "panels/ViewServices.h"

#include <QWidget>

#include <array>

class ActionButton;
class FittingLabel;
class QAbstractButton;
class WrappedLabel;

// The parts list: how far the current desk's PC is built, one row per part in build order
// (installed, next or waiting), the way to any installed part or the next one on the build
// tab, the performance report once the build is complete and the finished-build view once
// the PC is on. It keeps no state: every row follows the current desk.
class PartsListPanel final : public QWidget {
    Q_OBJECT
public:
    // A row's state, from the current desk.
    enum class RowState { installed, next, waiting };
    [[nodiscard]] static RowState rowState(const struct Desk& desk, Part part);

    static constexpr double kRowRadius = 17;
    static constexpr double kRowFillOpacity = 0.6;
    static constexpr double kWaitingArtOpacity = 0.48;
    static constexpr QSize kArtFrame{58, 54};
    static constexpr double kDetailMinimumScale = 0.86;

    explicit PartsListPanel(const ViewServices& services, QWidget* parent = nullptr);

    // The report button's action: switches the sheet to the report.
    void openReport();

private:
    void refresh();

    ViewServices m_services;
    FittingLabel* m_count = nullptr;
    WrappedLabel* m_hint = nullptr;
    ActionButton* m_report = nullptr;
    std::array<QAbstractButton*, 8> m_rows{};
    ActionButton* m_finished = nullptr;
};
