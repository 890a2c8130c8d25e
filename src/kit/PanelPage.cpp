/*
 * Sets up a scroll area whose content is a single column on a cream ground. The scroll area
 * stretches the content to the viewport, and the column's own setGeometry() decides what to do
 * with spare height and width.
 */
#include "kit/PanelPage.h"

#include "scene/Palette.h"

#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// A column that keeps its items at the top and centres the ones narrower than itself.
class CentredColumn final : public QVBoxLayout {
public:
    using QVBoxLayout::QVBoxLayout;

    void setGeometry(const QRect& given) override
    {
        QRect rect = given;
        // The layout gets no more height than it needs; otherwise it would share the spare height
        // out among the items.
        const int needed = hasHeightForWidth() ? heightForWidth(given.width()) : sizeHint().height();
        if (needed < rect.height())
            rect.setHeight(needed);
        QVBoxLayout::setGeometry(rect);
        const QRect inner = rect.marginsRemoved(contentsMargins());
        for (int index = 0; index < count(); ++index) {
            QLayoutItem* item = itemAt(index);
            QWidget* widget = item->widget();
            // Spacers, nested layouts and items with a horizontal alignment of their own stay
            // where the layout put them.
            if (!widget || (item->alignment() & Qt::AlignHorizontal_Mask))
                continue;
            QRect placed = widget->geometry();
            if (placed.width() < inner.width()) {
                // On a page 400 wide the inner width is 356, so a widget 200 wide goes to 22 + 78
                // = 100.
                placed.moveLeft(inner.left() + (inner.width() - placed.width()) / 2);
                widget->setGeometry(placed);
            }
        }
    }
};

void paintCream(QWidget* widget)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, Palette::cream);
    palette.setColor(QPalette::Base, Palette::cream);
    palette.setColor(QPalette::WindowText, Palette::ink);
    palette.setColor(QPalette::Text, Palette::ink);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

} // namespace

PanelPage::PanelPage(QWidget* parent) : QScrollArea(parent), m_content(new QWidget), m_column(new CentredColumn(m_content))
{
    m_column->setSpacing(kSpacing);
    m_column->setContentsMargins(kSideMargin, kEndMargin, kSideMargin, kEndMargin);
    paintCream(m_content);
    // The scroll area takes ownership of the content, whose layout must already be in place.
    setWidget(m_content);
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    paintCream(viewport());
    paintCream(this);
}
