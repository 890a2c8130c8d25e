/*
 * Measures and paints a chip holding a symbol, a text or both. chipSize() derives the chip from
 * the font widths and chipRect() sets it inside the shadow margins; the size hint, click test,
 * shadow preparation and painting all build on these two. paintLabel() measures the symbol and
 * text again to centre them, so its fonts and gap must stay in step with chipSize().
 */
#include "studio/ChipButton.h"

#include "kit/Chip.h"
#include "kit/Symbols.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

ChipButton::ChipButton(FrameClock* frames, QWidget* parent) : PressButton(frames, parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

ChipButton::ChipButton(const Content& content, FrameClock* frames, QWidget* parent) : ChipButton(frames, parent)
{
    setContent(content);
}

void ChipButton::setContent(const Content& content)
{
    m_content = content;
    setText(content.text);
    updateGeometry();
    update();
}

QFont ChipButton::symbolFont() const
{
    return Symbols::font(m_content.symbolSize);
}

QFont ChipButton::textFont() const
{
    return Fonts::rounded(m_content.textSize, Fonts::Weight::bold);
}

QSizeF ChipButton::chipSize() const
{
    const double symbol = QFontMetricsF(symbolFont()).horizontalAdvance(Symbols::glyph(m_content.symbol));
    const double text = QFontMetricsF(textFont()).horizontalAdvance(m_content.text);
    // The gap counts only between two parts that both have width. A symbol 14 wide and a text 30
    // wide give 50, and 76 with the padding; a symbol 12 wide alone gives 38, which is raised to
    // the least width of 44.
    const double content = symbol + (text > 0 && symbol > 0 ? kSpacing : 0) + text;
    return {std::max(std::ceil(content + 2 * kPadding), kLeastWidth), kHeight};
}

QRectF ChipButton::chipRect() const
{
    const QMarginsF margins = Chip::shadowMargins();
    return {QPointF(margins.left(), margins.top()), chipSize()};
}

void ChipButton::moveChipTo(QPointF topLeft)
{
    const QMarginsF margins = Chip::shadowMargins();
    const QSize size = sizeHint();
    // This sets the size as well as the position, so after a content change that alters the width
    // it has to be called again unless a layout does the resizing.
    setGeometry(static_cast<int>(std::lround(topLeft.x() - margins.left())),
                static_cast<int>(std::lround(topLeft.y() - margins.top())), size.width(), size.height());
}

QSize ChipButton::sizeHint() const
{
    const QSizeF chip = chipSize();
    const QMarginsF margins = Chip::shadowMargins();
    return {static_cast<int>(std::ceil(chip.width() + margins.left() + margins.right())),
            static_cast<int>(std::ceil(chip.height() + margins.top() + margins.bottom()))};
}

bool ChipButton::hitButton(const QPoint& position) const
{
    return chipRect().contains(QPointF(position));
}

void ChipButton::showEvent(QShowEvent* event)
{
    PressButton::showEvent(event);
    // The chip's shadows are cast on another thread while the window is mapped.
    Chip::prepare(chipRect().size(), devicePixelRatioF());
}

void ChipButton::paintLabel(QPainter& painter, const QRectF&)
{
    const QRectF chip = chipRect();
    Chip::paint(painter, chip);

    const QFont symbols = symbolFont();
    const QFont words = textFont();
    const QString symbol(Symbols::glyph(m_content.symbol));
    // A glyph that is empty or starts with a null character counts as no symbol: it takes no width
    // and no gap, and the text is centred alone.
    const double symbolWidth = symbol.isEmpty() || symbol.at(0).isNull()
                                   ? 0
                                   : QFontMetricsF(symbols).horizontalAdvance(symbol);
    const double textWidth = QFontMetricsF(words).horizontalAdvance(m_content.text);
    const double gap = symbolWidth > 0 && textWidth > 0 ? kSpacing : 0;
    double x = chip.center().x() - (symbolWidth + gap + textWidth) / 2;
    if (symbolWidth > 0) {
        painter.setPen(m_content.symbolColor);
        painter.setFont(symbols);
        painter.drawText(QRectF(x, chip.top(), symbolWidth, chip.height()), Qt::AlignCenter, symbol);
        x += symbolWidth + gap;
    }
    painter.setPen(m_content.textColor);
    painter.setFont(words);
    // The text is left-aligned, so the extra unit of width gives it room without shifting it.
    painter.drawText(QRectF(x, chip.top(), textWidth + 1, chip.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     m_content.text);
}
