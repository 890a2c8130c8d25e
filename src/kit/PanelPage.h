#pragma once

#include <QScrollArea>

class QVBoxLayout;

// The scroll container of a panel sheet: its content is one vertical column on cream, 15
// points between items, 22 points in from the sides and 12 from top and bottom. Items
// fill the column's width; one narrower than the column (a fixed or maximum width) is
// centred. Content shorter than the page sits at the top. Add the page's widgets to
// column(). It scrolls vertically only, with a scroll bar while there is more to see; the
// content takes the viewport's width.
class PanelPage : public QScrollArea {
    Q_OBJECT
public:
    static constexpr int kSpacing = 15;
    static constexpr int kSideMargin = 22;
    static constexpr int kEndMargin = 12;

    explicit PanelPage(QWidget* parent = nullptr);

    [[nodiscard]] QVBoxLayout* column() const { return m_column; }
    [[nodiscard]] QWidget* content() const { return m_content; }

private:
    QWidget* m_content;
    QVBoxLayout* m_column;
};
