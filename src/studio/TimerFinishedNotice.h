#pragma once

#include "panels/ViewServices.h"
#include "workbench/Task.h"

#include <QString>
#include <QUuid>
#include <QWidget>

#include <optional>

class FinishedPill;

// The pill that tells a focus phase has finished: the desk's name and the phase, shown
// while the workbench holds the finished desk's id, no panel is open, nothing is busy and
// that desk still has a timer or clock and a finished session. A click switches to that
// desk and opens the focus panel; left alone it clears the id 5 seconds after it appeared.
// Hidden by a panel or an install, it keeps the id and comes back with a fresh 5 seconds.
//
// The widget shows and hides itself with the pill and is as large as the pill with its
// room around it (14 points at the sides, 8 above, the chip's shadow below); the game
// screen puts it centred at its top edge, above the header, and re-centres it on
// changed().
class TimerFinishedNotice final : public QWidget {
    Q_OBJECT
public:
    static constexpr double kDismissSeconds = 5;
    static constexpr int kSideRoom = 14;
    static constexpr int kTopRoom = 8;

    explicit TimerFinishedNotice(const ViewServices& services, QWidget* parent = nullptr);
    ~TimerFinishedNotice() override;

    // The desk the pill names, or none while there is no pill.
    [[nodiscard]] std::optional<QUuid> pillDesk() const { return m_shown; }
    [[nodiscard]] FinishedPill* pill() const { return m_pill; }
    // The pill's text: the desk's name, " · " and "%1$@ 완료".
    [[nodiscard]] QString pillText() const;

    // The pill's action, for the desk it names.
    void openFinishedTimer();

    QSize sizeHint() const override;

signals:
    // The pill appeared, went away or changed its text.
    void changed();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // The first desk with the finished id that may show the pill, after the four tests.
    [[nodiscard]] std::optional<QUuid> eligibleDesk() const;
    // Rebuilds the notice from the workbench, as every redraw of the game screen does.
    void refresh();
    // Starts the 5-second dismissal for the desk, cancelling an earlier one.
    void watchTimer(const QUuid& desk);
    void cancelWatch();

    ViewServices m_services;
    FinishedPill* m_pill = nullptr;
    std::optional<QUuid> m_shown;
    TaskHandle m_watch;
};
