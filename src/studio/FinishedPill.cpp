/*
 * Draws a clickable pill with a heart, a text and a chevron, and sizes itself to that text. The
 * chip is smaller than the widget, which keeps room for the shadow at the sides and below; size
 * hints, hit testing and painting all go through the same margins to stay aligned.
 */
#include "studio/FinishedPill.h"

#include "kit/Chip.h"
#include "kit/FittingText.h"
#include "kit/Fonts.h"
#include "kit/Symbols.h"
#include "scene/Glyph.h"
#include "scene/Palette.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

QFont textFont() { return Fonts::rounded(FinishedPill::kTextSize, Fonts::Weight::heavy); }

double chevronWidth()
{
    return QFontMetricsF(Symbols::font(FinishedPill::kChevronSize)).horizontalAdvance(Symbols::glyph(u"chevron.right"));
}

} // namespace

FinishedPill::FinishedPill(FrameClock* frames, QWidget* parent) : PressButton(frames, parent)
{
    setObjectName(QStringLiteral("timerFinished"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

// Hides the base button's setText(), so the text lives in m_text. An unchanged text returns early
// and costs no new layout or repaint.
void FinishedPill::setText(const QString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    setAccessibleName(text);
    updateGeometry();
    update();
}

QMarginsF FinishedPill::room()
{
    // The pill hangs from the top edge: nothing above it.
    const QMarginsF shadows = Chip::shadowMargins();
    return {shadows.left(), 0, shadows.right(), shadows.bottom()};
}

// The natural size with unshrunk text, rounded up so that the text is not squeezed by a fraction.
QSizeF FinishedPill::chipSize() const
{
    const double text = QFontMetricsF(textFont()).horizontalAdvance(m_text);
    return {std::ceil(2 * kPadding + kGlyphSide + kSpacing + text + kSpacing + chevronWidth()), kHeight};
}

QRectF FinishedPill::chipRect() const { return QRectF(rect()).marginsRemoved(room()); }

QSize FinishedPill::sizeHint() const
{
    const QMarginsF margins = room();
    const QSizeF chip = chipSize();
    return QSizeF(chip.width() + margins.left() + margins.right(), chip.height() + margins.top() + margins.bottom())
        .toSize();
}

// Gives up only what shrinking the text can save: at a scale of 0.8, a text 100 wide allows 20
// less. Rounding the saving down keeps the minimum large enough.
QSize FinishedPill::minimumSizeHint() const
{
    const double text = QFontMetricsF(textFont()).horizontalAdvance(m_text);
    QSize size = sizeHint();
    size.setWidth(size.width() - static_cast<int>(std::floor(text * (1 - kMinimumScale))));
    return size;
}

// Clicks on the shadow margin do not count.
bool FinishedPill::hitButton(const QPoint& position) const { return chipRect().contains(position); }

void FinishedPill::paintLabel(QPainter& painter, const QRectF&)
{
    const QRectF chip = chipRect();
    Chip::paint(painter, chip);
    const QRectF content = chip.adjusted(kPadding, 0, -kPadding, 0);
    const double middle = chip.center().y();
    Glyph::paint(painter, QRectF(content.left(), middle - kGlyphSide / 2, kGlyphSide, kGlyphSide), Glyph::Kind::heart);

    const double chevron = chevronWidth();
    const double textLeft = content.left() + kGlyphSide + kSpacing;
    const double textRoom = std::max(0.0, content.right() - chevron - kSpacing - textLeft);
    const QFont font = FittingText::fitted(textFont(), m_text, textRoom, kMinimumScale);
    // The chevron follows the text's real width, not the room reserved for it.
    const double textWidth = std::min(textRoom, QFontMetricsF(font).horizontalAdvance(m_text));
    FittingText::paintLine(painter, QRectF(textLeft, chip.top(), textRoom, chip.height()), m_text, textFont(),
                           Palette::ink, kMinimumScale);

    const QFont symbols = Symbols::font(kChevronSize);
    const QFontMetricsF metrics(symbols);
    painter.setFont(symbols);
    painter.setPen(Palette::ink);
    // drawText() takes a baseline here. With an ascent of 12 and a descent of 4 it lies 4 below
    // the middle, which centres the symbol.
    painter.drawText(QPointF(textLeft + textWidth + kSpacing, middle + (metrics.ascent() - metrics.descent()) / 2),
                     QString(Symbols::glyph(u"chevron.right")));
}
