#pragma once

#include "desk/Item.h"
#include "desk/Part.h"
#include "panels/ViewServices.h"
#include "scene/Palette.h"

#include <QColor>
#include <QStringList>
#include <QWidget>

#include <optional>
#include <vector>

class ActionButton;
struct Desk;
class QLabel;
class QScrollArea;
class QVBoxLayout;
class WrappedLabel;

class CapsuleButton;

namespace compare {
class ModelCard;
class SpecTable;
class Placeholder;
class SwapPreview;
} // namespace compare

// Three models of the selected part side by side: their cards, a spec table with one
// column per card, and for the highlighted model what a swap would change, one sentence of
// advice and a way to choose it (or to the draws, when it is locked). The page and the
// highlight are the panel's own and start from the drawer's card page and selection.
class ComparePanel final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPerPage = 3;
    static constexpr int kSpacing = 7;
    static constexpr int kSideMargin = 17;
    static constexpr int kBottomMargin = 12;
    static constexpr int kHeaderHeight = 38;
    static constexpr int kTitleColumn = 68;
    static constexpr int kRowSpacing = 4;
    static constexpr int kCellHeight = 33;
    static constexpr int kDetailSpacing = 9;
    static constexpr int kDetailTop = 5;
    static constexpr int kTextLines = 3;
    // One-line rows shrink their texts down to these scales.
    static constexpr double kTableMinimumScale = 0.72;
    static constexpr double kCardMinimumScale = 0.75;
    static constexpr double kPreviewMinimumScale = 0.78;
    static constexpr QColor kHighlightedCard = Palette::compareCardHighlighted;
    static constexpr QColor kCard = Palette::compareCard;
    static constexpr QColor kSoftFill = Palette::prompt;
    static constexpr QColor kNextFill = Palette::capsule;

    ComparePanel(const ViewServices& services, QWidget* parent = nullptr);

    [[nodiscard]] Part part() const { return m_part; }
    [[nodiscard]] int page() const { return m_page; }
    [[nodiscard]] std::optional<int> highlighted() const { return m_highlighted; }
    [[nodiscard]] int modelCount() const;
    [[nodiscard]] static int pageCount(int models);
    // The options of the shown page, ascending.
    [[nodiscard]] std::vector<int> pageOptions() const;
    // The spec rows' labels, from model 0's sheet.
    [[nodiscard]] QStringList specLabels() const;
    // The advice sentence for a model of the part on the current desk.
    [[nodiscard]] QString specAdvice(const Item& item, int option) const;
    // The advice sentence for option of part, item being its catalogue entry, on a desk.
    [[nodiscard]] static QString advice(const Desk& desk, Part part, const Item& item, int option);

    // The next-page button's action.
    void showNextPage();
    // A card's and a table cell's action.
    void highlight(int option);
    // The locked model's button: to the draws.
    void openPrizes();

private:
    [[nodiscard]] const std::vector<Item>& models() const;
    [[nodiscard]] bool owned(int option) const;
    [[nodiscard]] bool installed(int option) const;
    void rebuildPage();
    void refresh();

    ViewServices m_services;
    Part m_part = Part::chassis;
    int m_page = 0;
    std::optional<int> m_highlighted;

    QLabel* m_count = nullptr;
    CapsuleButton* m_next = nullptr;
    QWidget* m_cardRow = nullptr;
    std::vector<compare::ModelCard*> m_cards;
    QScrollArea* m_tableScroll = nullptr;
    compare::SpecTable* m_table = nullptr;
    compare::Placeholder* m_placeholder = nullptr;
    compare::SwapPreview* m_preview = nullptr;
    WrappedLabel* m_advice = nullptr;
    ActionButton* m_use = nullptr;
    ActionButton* m_prizes = nullptr;
};
