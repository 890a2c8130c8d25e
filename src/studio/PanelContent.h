#pragma once

#include "panels/ViewServices.h"
#include "workbench/Panel.h"

#include <QPalette>
#include <QSize>
#include <QSizeF>
#include <QWidget>

class PanelPage;
class RoundControl;

// The content of the panel sheet: the panel's title with the close control over the
// panel's page, in the sheet's light look (ink on cream, controls tinted tangerine) at
// any time of day. A new one is made for every opening and every switch of panel, so a
// page's own state always starts afresh.
class PanelContent final : public QWidget {
    Q_OBJECT
public:
    static constexpr double kTitleSize = 24;
    static constexpr double kCloseSide = 37;
    static constexpr int kHeaderSide = 22;
    static constexpr int kHeaderTop = 21;
    static constexpr int kSpacing = 6;
    // The thermal-paste page's own margins in the sheet.
    static constexpr int kPasteSide = 21;
    static constexpr int kPasteBottom = 14;
    // The sheet's size follows the game screen's, within these bounds.
    static constexpr double kSheetMargin = 16;
    static constexpr QSize kSmallestSheet{400, 520};
    static constexpr QSize kLargestSheet{440, 640};

    PanelContent(const ViewServices& services, Panel panel, QWidget* parent = nullptr);

    [[nodiscard]] Panel panel() const { return m_panel; }
    [[nodiscard]] QString title() const;
    // The panel's own page, or null where the panel shows an empty page.
    [[nodiscard]] QWidget* page() const { return m_page; }
    // The scroll container the page sits in, or null for a page that scrolls itself.
    [[nodiscard]] PanelPage* scrollPage() const { return m_scroll; }
    [[nodiscard]] RoundControl* closeControl() const { return m_close; }

    // Closes the sheet (the close control); no cue.
    void close();
    // The exit command (Esc): closes the sheet, except while thermal paste is painted.
    void escape();

    // The sheet's size for a game screen of this size: width W - 16 and height H, each
    // kept between the smallest and the largest sheet.
    [[nodiscard]] static QSize sheetSize(QSizeF screen);
    // The sheet's light colours for Qt's own widgets inside it.
    [[nodiscard]] static QPalette lightPalette();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    ViewServices m_services;
    Panel m_panel;
    RoundControl* m_close;
    QWidget* m_page = nullptr;
    PanelPage* m_scroll = nullptr;
};
