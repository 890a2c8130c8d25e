#pragma once

#include "desk/FocusSession.h"
#include "panels/ViewServices.h"
#include "scene/Palette.h"

#include <QColor>
#include <QWidget>

#include <array>

class ActionButton;
class DigitLabel;
class FittingLabel;
class FocusDial;
class RoundControl;
class SegmentedPicker;
class Switch;
class WrappedLabel;

// The focus timer of the current desk: the mode, the dial with the time left, the length
// of the mode while idle, start / pause / reset, the focus phases completed and the
// end-of-phase notifications. It keeps no state: every piece follows the current desk's
// session and the reading's date, and every control calls one workbench operation.
class FocusPanel final : public QWidget {
    Q_OBJECT
public:
    // The tint of the rest phases; work takes the palette's tangerine.
    static constexpr QColor kRestTint = Palette::rest;
    static constexpr QColor kNoticeBox = Palette::noticeBox;
    static constexpr int kSpacing = 17;
    static constexpr int kSideMargin = 22;
    static constexpr int kEndMargin = 13;
    static constexpr int kDurationSpacing = 19;
    static constexpr double kStepSide = 37;
    static constexpr double kResetSide = 47;
    static constexpr double kToggleHeight = 56;
    static constexpr int kControlsSpacing = 10;
    static constexpr int kMinutesMinimumWidth = 60;
    static constexpr int kStatusMessageMinimumHeight = 44;
    // A step button that cannot be used is drawn this opaque.
    static constexpr double kDisabledOpacity = 0.4;
    static constexpr int kDotCount = 4;
    static constexpr int kDotSide = 21;
    static constexpr int kDotSpacing = 6;
    static constexpr double kEmptyDotOpacity = 0.34;
    static constexpr double kCompletedMinimumScale = 0.76;
    static constexpr double kNoticeRadius = 18;
    static constexpr int kNoticePadding = 16;
    static constexpr int kNoticeSpacing = 9;

    explicit FocusPanel(const ViewServices& services, QWidget* parent = nullptr);

    // The current desk's session, or the default one when it has none.
    [[nodiscard]] FocusSession session() const;
    // The ring's tint for a session.
    [[nodiscard]] static QColor tint(const FocusSession& session);
    // Whether progress dot index (0 to 3) is filled after this many focus phases.
    [[nodiscard]] static bool isDotFilled(std::int64_t completed, int index);

private:
    // Brings every piece in line with the session, the date and the notices.
    void refresh();
    void chooseMode(int index);
    void switchNotices(bool wanted);

    ViewServices m_services;
    SegmentedPicker* m_modes = nullptr;
    FocusDial* m_dial = nullptr;
    QWidget* m_durationRow = nullptr;
    RoundControl* m_shorter = nullptr;
    RoundControl* m_longer = nullptr;
    DigitLabel* m_minutes = nullptr;
    WrappedLabel* m_statusMessage = nullptr;
    RoundControl* m_reset = nullptr;
    ActionButton* m_toggle = nullptr;
    std::array<QWidget*, kDotCount> m_dots{};
    FittingLabel* m_completed = nullptr;
    Switch* m_notify = nullptr;
    WrappedLabel* m_failure = nullptr;
    bool m_refreshing = false;
};
