/*
 * Measures a row of pieces at a given scale and derives the button's sizes, its capsule and its
 * drawing from that. The hints use full scale and the smallest scale, while faceRect and
 * paintLabel both ask shownScale for the scale that suits the current width. Nothing measured is
 * stored, so a resize needs no extra step, but the two must keep using the same scale for the
 * label to sit in its capsule.
 */
#include "studio/InlineButton.h"

#include "kit/RoundedShape.h"
#include "kit/Symbols.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

InlineButton::InlineButton(std::vector<Piece> pieces, const Look& look, FrameClock* frames, QWidget* parent)
    : PressButton(frames, parent), m_pieces(std::move(pieces)), m_look(look)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    setText(shownText());
}

void InlineButton::setPieces(std::vector<Piece> pieces)
{
    m_pieces = std::move(pieces);
    setText(shownText());
    // Other pieces mean another width, so the layout has to ask for the hints again.
    updateGeometry();
    update();
}

QString InlineButton::shownText() const
{
    QStringList texts;
    for (const Piece& piece : m_pieces) {
        // A symbol's text is its lookup name, not something to read out.
        if (!piece.symbol)
            texts << piece.text;
    }
    return texts.join(u' ');
}

QFont InlineButton::scaled(const Piece& piece, double scale)
{
    // pixelSize is -1 for a font sized in points, so pieces need fonts with a pixel size.
    const double size = piece.font.pixelSize() * scale;
    if (piece.symbol)
        return Symbols::font(size);
    QFont font = piece.font;
    // Text fonts take whole pixels of at least 1: 15 at a scale of 0.81 is 12.15 and becomes 12.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(size))));
    return font;
}

double InlineButton::rowWidth(double scale) const
{
    double width = 0;
    for (const Piece& piece : m_pieces) {
        const QFontMetricsF metrics(scaled(piece, scale));
        width += piece.symbol ? metrics.horizontalAdvance(Symbols::glyph(piece.text)) : metrics.horizontalAdvance(piece.text);
    }
    // The count is unsigned, so subtracting 1 for an empty row would wrap around. Three pieces at
    // a spacing of 5 add 10.
    if (m_pieces.size() > 1)
        width += m_look.spacing * static_cast<double>(m_pieces.size() - 1);
    return width;
}

double InlineButton::rowHeight(double scale) const
{
    double height = 0;
    for (const Piece& piece : m_pieces)
        height = std::max(height, QFontMetricsF(scaled(piece, scale)).height());
    return height;
}

double InlineButton::shownScale() const
{
    const double natural = rowWidth(1);
    const double room = width() - 2 * m_look.horizontalPadding;
    // An empty row stops here too, before its zero width could be a divisor.
    if (natural <= room || natural <= 0)
        return 1;
    // Font sizes round to whole pixels, so step down until the row fits.
    double scale = std::max(m_look.minimumScale, room / natural);
    // The gaps don't shrink with the fonts, so the plain ratio can be too generous as well. A row
    // of 200 in a room of 150 starts at 0.75, then tries 0.74 and so on, ending at the minimum
    // scale even if the row is still too wide.
    while (scale > m_look.minimumScale && rowWidth(scale) > room)
        scale = std::max(m_look.minimumScale, scale - 0.01);
    return scale;
}

QRectF InlineButton::faceRect() const
{
    const double scale = shownScale();
    const double faceWidth = std::min<double>(width(), rowWidth(scale) + 2 * m_look.horizontalPadding);
    const double faceHeight = std::min<double>(height(), std::max(m_look.minimumHeight,
                                                                  rowHeight(scale) + 2 * m_look.verticalPadding));
    double x = 0;
    if (m_look.alignment & Qt::AlignHCenter)
        x = (width() - faceWidth) / 2;
    else if (m_look.alignment & Qt::AlignRight)
        x = width() - faceWidth;
    return {x, (height() - faceHeight) / 2, faceWidth, faceHeight};
}

QSize InlineButton::sizeHint() const
{
    const double width = rowWidth(1) + 2 * m_look.horizontalPadding;
    const double height = std::max(m_look.minimumHeight, rowHeight(1) + 2 * m_look.verticalPadding);
    return {static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(height))};
}

QSize InlineButton::minimumSizeHint() const
{
    const double width = rowWidth(m_look.minimumScale) + 2 * m_look.horizontalPadding;
    // Only the width gives way; the height stays that of the unshrunk row.
    return {static_cast<int>(std::ceil(width)), sizeHint().height()};
}

void InlineButton::paintLabel(QPainter& painter, const QRectF& bounds)
{
    // The row is placed by faceRect, so that what is drawn matches what callers are told.
    Q_UNUSED(bounds);
    const QRectF face = faceRect();
    if (m_look.fill)
        painter.fillPath(RoundedShape::capsule(face), *m_look.fill);
    const double scale = shownScale();
    painter.save();
    // A row too wide even at the minimum scale is cut off at the button's edge.
    painter.setClipRect(rect());
    double x = face.left() + m_look.horizontalPadding;
    for (const Piece& piece : m_pieces) {
        const QFont font = scaled(piece, scale);
        const QString shown = piece.symbol ? QString(Symbols::glyph(piece.text)) : piece.text;
        const double advance = QFontMetricsF(font).horizontalAdvance(shown);
        painter.setFont(font);
        painter.setPen(piece.color);
        // The extra pixel keeps rounding from clipping the last glyph; it isn't added to x, so the
        // row gets no wider.
        painter.drawText(QRectF(x, face.top(), advance + 1, face.height()), Qt::AlignLeft | Qt::AlignVCenter, shown);
        x += advance + m_look.spacing;
    }
    painter.restore();
}
