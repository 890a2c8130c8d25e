#pragma once

#include "desk/Date.h"
#include "panels/ViewServices.h"
#include "scene/Glyph.h"
#include "studio/ChipRow.h"

#include <QColor>
#include <QString>

class ClockReadout;
class RoundControl;

// The large readout the close-up puts below a desk that carries a timer or clock. While
// the desk's focus timer is idle it shows the time of day with the date and weekday;
// otherwise the phase glyph with the time left (or the finished phase) and a round button
// that starts, pauses or resumes the timer. A click on the readout opens the focus panel
// silently. It keeps its ideal size; where it goes, and whether it is shown, is the
// close-up's business.
//
// The widget reaches past the row by the round control's outsets (its target and the
// chip's shadows); place it with moveRowTo().
class RestingClock final : public ChipRow {
    Q_OBJECT
public:
    static constexpr int kSpacing = 13;
    static constexpr double kQuickSide = 37;

    // What the readout shows.
    struct Content {
        // The wall clock of an idle timer, or the timer's own readout.
        bool wallClock = true;
        // Wall clock: "HH:mm", "M월 d일" and the weekday.
        QString time;
        QString date;
        QString weekday;
        // Timer: the glyph and the countdown, or "%1$@ 완료" once finished.
        Glyph::Kind glyph = Glyph::Kind::tomato;
        QString readout;
        bool finished = false;
        QColor color;
    };

    explicit RestingClock(const ViewServices& services, QWidget* parent = nullptr);

    [[nodiscard]] const Content& content() const;
    [[nodiscard]] ClockReadout* readoutButton() const { return m_readout; }
    [[nodiscard]] RoundControl* quickTimer() const { return m_quick; }

    // The wall clock's texts for a date in this computer's time zone: the hour in 24-hour
    // form (without a morning or afternoon marker a 12-hour "01:05" could be either), the
    // month and day, and the full weekday, in Korean.
    [[nodiscard]] static QString timeOfDay(Date date);
    [[nodiscard]] static QString monthAndDay(Date date);
    [[nodiscard]] static QString weekday(Date date);

    // The readout's action: opens the focus panel unless it is open; no cue.
    void openTimer();

protected:
    // The readout and, while shown, the quick button, as high as the taller of the two.
    [[nodiscard]] QSizeF rowSize() const override;
    // Puts the readout and the quick button side by side in the row.
    void place() override;

private:
    void refresh();

    ViewServices m_services;
    ClockReadout* m_readout = nullptr;
    RoundControl* m_quick = nullptr;
};
