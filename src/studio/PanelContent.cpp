/*
 * Builds the sheet for one panel: a title row with a close control above the page that PanelTable
 * makes. The constructor asks the table whether the page scrolls and places it either in a
 * PanelPage or straight in the column. Closing goes through the workbench, from the close control
 * directly and from Esc by way of escape, which can refuse. The panel is fixed at construction, so
 * showing another one takes a new object.
 */
#include "studio/PanelContent.h"

#include "desk/Localized.h"
#include "kit/Fonts.h"
#include "kit/PanelPage.h"
#include "kit/RoundControl.h"
#include "kit/WidgetColors.h"
#include "scene/Palette.h"
#include "studio/PanelTable.h"
#include "workbench/Workbench.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

PanelContent::PanelContent(const ViewServices& services, Panel panel, QWidget* parent)
    : QWidget(parent), m_services(services), m_panel(panel)
{
    setObjectName(QStringLiteral("panelContent"));
    setPalette(lightPalette());
    setAccessibleName(title());
    // Esc reaches the sheet even when no control inside holds the focus.
    setFocusPolicy(Qt::ClickFocus);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kSpacing);

    auto* header = new QHBoxLayout();
    header->setContentsMargins(kHeaderSide, kHeaderTop, kHeaderSide, 0);
    auto* heading = new QLabel(title(), this);
    heading->setObjectName(QStringLiteral("sheetTitle"));
    heading->setFont(Fonts::rounded(kTitleSize, Fonts::Weight::heavy));
    heading->setAccessibleName(title());
    header->addWidget(heading);
    header->addStretch(1);
    m_close = new RoundControl(QStringLiteral("xmark"), localized("닫기"), kCloseSide, services.frames, this);
    m_close->setObjectName(QStringLiteral("closeSheet"));
    connect(m_close, &QAbstractButton::clicked, this, &PanelContent::close);
    header->addItem(m_close->frameItem());
    column->addLayout(header);

    Workbench& game = *services.game;
    // The table is asked with the game as well as the panel, because the comparison scrolls or not
    // depending on whether a part is selected.
    if (PanelTable::scrolls(panel, game)) {
        m_scroll = new PanelPage(this);
        m_scroll->setObjectName(QStringLiteral("panelPage"));
        m_page = PanelTable::makePage(panel, services, m_scroll->content());
        // A panel may have no page, such as the report of an unfinished build; the scroll
        // container is still added, so the sheet keeps its layout.
        if (m_page)
            m_scroll->column()->addWidget(m_page);
        column->addWidget(m_scroll, 1);
    } else {
        m_page = PanelTable::makePage(panel, services, this);
        QWidget* placed = m_page;
        if (!placed) {
            // A page that is not built yet leaves the sheet's room empty.
            placed = new QWidget(this);
        } else if (panel == Panel::paste) {
            // The paste page sets no margins of its own in the sheet, so a plain wrapper supplies
            // 21 at the sides and 14 below. m_page still points at the page itself, not at the
            // wrapper.
            placed = new QWidget(this);
            auto* margins = new QVBoxLayout(placed);
            margins->setContentsMargins(kPasteSide, 0, kPasteSide, kPasteBottom);
            m_page->setParent(placed);
            margins->addWidget(m_page);
        }
        // The stretch of 1 gives the page the height left under the header.
        column->addWidget(placed, 1);
    }
}

QString PanelContent::title() const { return PanelTable::title(m_panel); }

// This asks the workbench to close the panel; the widget neither hides nor deletes itself here.
void PanelContent::close() { m_services.game->closePanel(); }

void PanelContent::escape()
{
    // Esc must not throw away a half-painted paste pattern; only the close control and the
    // page's own actions end that sheet.
    if (m_panel == Panel::paste)
        return;
    close();
}

QSize PanelContent::sheetSize(QSizeF screen)
{
    // A 430 x 700 screen gives 414 x 640. A 350 x 500 screen gives 400 x 520, so the smallest
    // sheet can be larger than the screen.
    const double width = std::clamp(screen.width() - kSheetMargin, double(kSmallestSheet.width()),
                                    double(kLargestSheet.width()));
    const double height = std::clamp(screen.height(), double(kSmallestSheet.height()), double(kLargestSheet.height()));
    return {static_cast<int>(std::floor(width)), static_cast<int>(std::floor(height))};
}

QPalette PanelContent::lightPalette()
{
    // Every role is set explicitly, so nothing of a dark window palette leaks into the sheet.
    const QPalette standard = QApplication::style()->standardPalette();
    QPalette light;
    for (int group = 0; group < QPalette::NColorGroups; ++group) {
        const auto colorGroup = static_cast<QPalette::ColorGroup>(group);
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto colorRole = static_cast<QPalette::ColorRole>(role);
            light.setColor(colorGroup, colorRole, standard.color(colorGroup, colorRole));
        }
    }
    // The sheet's own colours go on last, over the complete standard palette, so they are not
    // overwritten by the loop.
    return WidgetColors{Palette::cream, Palette::cream, Palette::sand, Palette::ink}.applied(light);
}

void PanelContent::keyPressEvent(QKeyEvent* event)
{
    // Esc with a modifier goes to the base class. Plain Esc is consumed even when escape refuses
    // to close, so it does not travel on to a parent widget.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        escape();
        return;
    }
    QWidget::keyPressEvent(event);
}

void PanelContent::paintEvent(QPaintEvent*)
{
    // The sheet's frame rounds the corners; the content is cream edge to edge.
    QPainter(this).fillRect(rect(), Palette::cream);
}
