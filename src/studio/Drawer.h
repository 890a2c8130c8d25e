#pragma once

#include "panels/ViewServices.h"
#include "scene/Palette.h"
#include "studio/Layout.h"
#include "workbench/Panel.h"

#include <QPointer>
#include <QWidget>

#include <array>

class ActionButton;
class BuildSummary;
class CardDrag;
class DecorCatalogue;
class FittingLabel;
class InlineButton;
class PartCard;
class QAbstractButton;
class Workbench;

// The bottom band of the game screen, where the user works on the current desk: three tabs
// (building the PC, decorating the desk, decorating the wall); on the build tab the part
// being built with its model cards, or the build summary once every part is in; on the
// decor tabs the catalogue until a slot is chosen, then the slot's three variant cards.
// Below the cards the primary action, or a prompt while no card is chosen. It keeps no
// state of its own: everything follows the workbench, and every control calls it.
class Drawer final : public QWidget {
    Q_OBJECT
public:
    // The heights of the drawer's rows, and its side padding, in one layout.
    struct Metrics {
        double tabBar;
        double header;
        double cardRow;
        double gap;
        double actionRow;
        double bottom;
        // Takes the place of header, cards, gap and action row on the decor catalogue.
        double catalogue;
        double sidePadding;
        double cardSpacing;
    };
    static Metrics metrics(const Layout& layout);

    static constexpr double kTabRule = 1.5;
    static constexpr double kTabUnderline = 4;
    static constexpr double kTabUnderlineInset = 10;
    static constexpr double kUnselectedGlyphSaturation = 0.53;
    static constexpr double kTabTitleMinimumScale = 0.82;
    static constexpr double kHeaderMinimumScale = 0.8;
    static constexpr QColor kCapsuleFill = Palette::capsule;
    static constexpr QColor kPromptFill = Palette::prompt;
    static constexpr QColor kProgressAhead = Palette::progressAhead;
    static constexpr double kPromptRadius = 18;

    explicit Drawer(const ViewServices& services, QWidget* parent = nullptr);

    // The game screen's metrics; the drawer takes the drawer band's height of them.
    void setLayoutMetrics(const Layout& layout);
    [[nodiscard]] const Layout& layoutMetrics() const { return m_layout; }
    // Where the cards hand their drags; none makes every press a click.
    void setCardDrag(CardDrag* drag);

    // Plays the cue "select", then opens the panel.
    static void openPanel(Workbench& game, Panel panel);

    // Brings every row in line with the workbench.
    void refresh();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void buildTabs();
    void buildHeaders();
    void makePrimary();
    void refreshBuildHeader();
    void refreshDecorHeader();
    void refreshCards();
    void arrange();

    ViewServices m_services;
    Workbench& m_game;
    Layout m_layout{QSizeF(460, 640)};
    QPointer<CardDrag> m_cardDrag;

    std::array<QAbstractButton*, 3> m_tabs{};
    QWidget* m_buildHeader = nullptr;
    InlineButton* m_steps = nullptr;
    QWidget* m_progress = nullptr;
    InlineButton* m_nextModels = nullptr;
    InlineButton* m_compare = nullptr;
    QWidget* m_decorHeader = nullptr;
    InlineButton* m_back = nullptr;
    InlineButton* m_tool = nullptr;
    InlineButton* m_remove = nullptr;
    FittingLabel* m_caption = nullptr;
    std::array<PartCard*, 3> m_cards{};
    QWidget* m_prompt = nullptr;
    ActionButton* m_primary = nullptr;
    DecorCatalogue* m_catalogue = nullptr;
    BuildSummary* m_summary = nullptr;
};
