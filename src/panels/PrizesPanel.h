#pragma once

#include "desk/Date.h"
#include "desk/HardwareKey.h"
#include "desk/PrizeBook.h"
#include "panels/ViewServices.h"
#include "scene/FrameSubscription.h"
#include "scene/Spring.h"
#include "workbench/Task.h"

#include <QWidget>

#include <optional>
#include <vector>

class ActionButton;
class CapsuleButton;
class DigitLabel;
class FittingLabel;
class PanelPage;
class QLabel;
class QVBoxLayout;
class WrappedLabel;

namespace prizes {
class RevealCard;
class SegmentBar;
class LatestCard;
class ModelCell;
} // namespace prizes

// The page where star candy is spent: the live balance and the time to the next draw, the
// draw itself staged as a prize machine that rocks before the drawn model pops out, and
// the collection part by part. The draw, its price and its save belong to the workbench;
// the page only remembers the key it got until the user accepts it.
class PrizesPanel final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPageSpacing = 16;
    static constexpr int kSideMargin = 20;
    static constexpr int kEndMargin = 11;
    static constexpr int kCardHeight = 192;
    static constexpr int kDrawSpacing = 11;
    static constexpr int kResultSpacing = 9;
    static constexpr int kCollectionSpacing = 11;
    static constexpr int kCollectionBottom = 8;
    static constexpr double kBalanceMinimumScale = 0.72;
    static constexpr double kPartTitleMinimumScale = 0.78;
    static constexpr int kSegments = 10;
    // The machine rocks to kRockAngle and back in kSwings eased half-swings of kSwing
    // seconds, while the reveal waits kRevealWait seconds.
    static constexpr double kRockAngle = 5;
    static constexpr int kSwings = 6;
    static constexpr double kSwing = 0.09;
    static constexpr double kRevealWait = 0.56;
    static constexpr double kRevealResponse = 0.43;
    static constexpr double kRevealDamping = 0.58;
    // The machine leaves shrinking to this scale; the prize enters growing from kPrizeFrom.
    static constexpr double kMachineTo = 0.85;
    static constexpr double kPrizeFrom = 0.15;
    static constexpr double kFrameRate = 60;

    PrizesPanel(const ViewServices& services, QWidget* parent = nullptr);
    ~PrizesPanel() override;

    // The draw button's action: draws once through the workbench and starts the reveal.
    void draw();
    // The confirm button's action: back to the draw section.
    void accept();

    [[nodiscard]] const std::optional<HardwareKey>& rolled() const { return m_rolled; }
    [[nodiscard]] bool isRevealed() const { return m_revealed; }
    [[nodiscard]] bool isWinding() const { return m_winding; }

    // The machine's tilt in degrees at the clock's current instant.
    [[nodiscard]] double machineAngle() const;
    // How far the machine has given way to the prize (0 to about 1; the spring overshoots).
    [[nodiscard]] double revealProgress() const;
    // Whether the star burst over the prize is showing.
    [[nodiscard]] bool showsBurst() const;

    // Lays the draw section out again from a fresh projection; the page's one-second
    // refresh calls it.
    void refresh();

    // Rules of the draw section, from a projected prize book.
    [[nodiscard]] static bool isAllCollected(const PrizeBook& book);
    [[nodiscard]] static bool canDraw(const PrizeBook& book);
    [[nodiscard]] static double drawProgress(const PrizeBook& book);
    [[nodiscard]] static int secondsToNextDraw(const PrizeBook& book);
    [[nodiscard]] static QString countdown(const PrizeBook& book);
    // How full segment index (0 to 9) of the bar is, 0 to 1.
    [[nodiscard]] static double segmentFill(double progress, int index);

private:
    [[nodiscard]] PrizeBook projection() const;
    [[nodiscard]] PrizeBook stored() const;
    [[nodiscard]] bool reduce() const;
    void buildDrawSection(QVBoxLayout* column);
    void buildResultSection(QVBoxLayout* column);
    void buildCollection(QVBoxLayout* column);
    void setDrawButton(bool drawable);
    void refreshResult();
    void refreshCollection();
    void startReveal();
    void reveal();
    void animate();
    [[nodiscard]] bool isAnimating() const;

    ViewServices m_services;
    std::optional<HardwareKey> m_rolled;
    bool m_revealed = false;
    bool m_winding = false;
    std::optional<Spring::Instant> m_windStart;
    Spring m_reveal{kRevealResponse, kRevealDamping};
    std::optional<Date> m_popStart;
    TaskHandle m_revealTask;
    FrameSubscription m_animation{m_services.frames};

    PanelPage* m_page = nullptr;
    prizes::RevealCard* m_card = nullptr;

    QWidget* m_drawSection = nullptr;
    QVBoxLayout* m_drawColumn = nullptr;
    DigitLabel* m_balance = nullptr;
    DigitLabel* m_nextDraw = nullptr;
    WrappedLabel* m_complete = nullptr;
    prizes::SegmentBar* m_segments = nullptr;
    WrappedLabel* m_hint = nullptr;
    ActionButton* m_drawButton = nullptr;
    std::optional<bool> m_drawButtonDrawable;
    WrappedLabel* m_odds = nullptr;

    QWidget* m_resultSection = nullptr;
    QLabel* m_resultTitle = nullptr;
    FittingLabel* m_prizeName = nullptr;
    WrappedLabel* m_prizeDetail = nullptr;
    CapsuleButton* m_find = nullptr;
    QLabel* m_afterDraw = nullptr;
    ActionButton* m_accept = nullptr;

    FittingLabel* m_ownedCount = nullptr;
    prizes::LatestCard* m_latest = nullptr;
    std::vector<QLabel*> m_partCounts;
    std::vector<prizes::ModelCell*> m_cells;
};
