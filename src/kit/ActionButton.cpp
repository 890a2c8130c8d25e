/*
 * Paints a two-layer push button and animates its upper layer. The pressed and released signals
 * set a target on an eased value, and the face rectangle is computed from that value whenever it
 * is asked for, so painting and callers see the same position. The title passes through one chain:
 * the room left beside the icon gives a scale, the scale gives a font, and that font decides
 * whether the text is elided. Nothing of this is cached, so a new width, title or icon takes
 * effect at the next paint.
 */
#include "kit/ActionButton.h"

#include "kit/EasedValue.h"
#include "kit/FittingText.h"
#include "kit/Fonts.h"
#include "kit/RoundedShape.h"
#include "kit/Symbols.h"
#include "scene/PainterState.h"
#include "scene/Palette.h"

#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// The face runs from top to bottom as a gradient over the base colour; textShadow is the opacity
// of a black copy of the row, and 0 leaves that copy out.
struct Colours {
    QColor top;
    QColor bottom;
    QColor base;
    QColor text;
    double textShadow;
};

Colours coloursOf(ActionButton::Tone tone)
{
    switch (tone) {
    case ActionButton::Tone::secondary: return {Palette::sand, Palette::sand, Palette::sandEdge, Palette::ink, 0};
    case ActionButton::Tone::destructive:
        return {Palette::destructiveTop, Palette::destructiveBottom, Palette::destructiveBase, Qt::white, 0.07};
    case ActionButton::Tone::primary: break;
    }
    // Primary leaves the switch to end here, so a value outside the enum would also get the
    // primary colours.
    return {Palette::primaryTop, Palette::primaryBottom, Palette::primaryBase, Qt::white, 0.07};
}

constexpr double kRimOpacity = 0.19;
// A disabled button keeps its colours, faded.
constexpr double kDisabledOpacity = 0.45;

// Rounds down so the result does not exceed the requested scale: 17 pixels at 0.77 is 13.09 and
// becomes 13. A font sized in points reports a pixel size of -1 and comes back unscaled.
QFont scaled(const QFont& font, double scale)
{
    QFont result = font;
    if (font.pixelSize() > 0)
        result.setPixelSize(std::max(1, static_cast<int>(std::floor(font.pixelSize() * scale))));
    return result;
}

} // namespace

ActionButton::ActionButton(const QString& title, const QString& icon, double height, bool secondary,
                           FrameClock* frames, QWidget* parent)
    : ControlButton(parent), m_title(title), m_icon(icon), m_height(height),
      m_tone(secondary ? Tone::secondary : Tone::primary), m_sink(new EasedValue(*this, frames, kSinkDuration))
{
    setAccessibleName(title);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Both signals just move the target; the value eases there over kSinkDuration, so a quick
    // click turns back from wherever the face has got to.
    connect(this, &QAbstractButton::pressed, this, [this] { m_sink->setTarget(kSink); });
    connect(this, &QAbstractButton::released, this, [this] { m_sink->setTarget(0); });
}

ActionButton::~ActionButton() = default;

void ActionButton::setTitle(const QString& title)
{
    if (title == m_title)
        return;
    m_title = title;
    setAccessibleName(title);
    // The size hint is measured from the title, so the layout has to ask for it again; a repaint
    // alone would keep the old size.
    updateGeometry();
    update();
}

void ActionButton::setIcon(const QString& icon)
{
    if (icon == m_icon)
        return;
    m_icon = icon;
    updateGeometry();
    update();
}

// The tone affects colours but no measurement, so a repaint is enough.
void ActionButton::setTone(Tone tone)
{
    m_tone = tone;
    update();
}

QFont ActionButton::titleFont() const
{
    return Fonts::rounded(m_height < kLargeTitleHeight ? kSmallTitleSize : kLargeTitleSize, Fonts::Weight::heavy);
}

// With a width of 200 and a glyph that advances 18, the title gets 200 - 20 - 18 - 9 = 153. A name
// without a glyph takes neither icon width nor spacing, and a very narrow button yields 0 rather
// than a negative room.
double ActionButton::titleRoom() const
{
    double room = width() - 2 * kHorizontalPadding;
    if (!Symbols::glyph(m_icon).isNull())
        room -= QFontMetricsF(Symbols::font(kIconSize)).horizontalAdvance(Symbols::glyph(m_icon)) + kSpacing;
    return std::max(0.0, room);
}

double ActionButton::titleScale() const
{
    return FittingText::scale(titleFont(), m_title, titleRoom(), kMinimumScale);
}

QString ActionButton::shownTitle() const
{
    // Elision must be measured in the shrunken font that paintEvent draws with; the full-size font
    // would cut titles that fit.
    const QFont font = scaled(titleFont(), titleScale());
    return QFontMetricsF(font).elidedText(m_title, Qt::ElideRight, titleRoom());
}

double ActionButton::sink() const
{
    return m_sink->value();
}

// The height stays fixed while the top moves. A button 44 tall has a face of 40 over a base from 4
// to 44, so a full sink of 3 puts the face at 3 to 43 and leaves 1 point of base in view.
QRectF ActionButton::faceRect() const
{
    return {0, sink(), static_cast<double>(width()), m_height - kLip};
}

QSize ActionButton::sizeHint() const
{
    double width = 2 * kHorizontalPadding + QFontMetricsF(titleFont()).horizontalAdvance(m_title);
    if (!Symbols::glyph(m_icon).isNull())
        width += QFontMetricsF(Symbols::font(kIconSize)).horizontalAdvance(Symbols::glyph(m_icon)) + kSpacing;
    return {static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(m_height))};
}

// The title is left out of the minimum because it can shrink and be elided; the height is the same
// as in the size hint.
QSize ActionButton::minimumSizeHint() const
{
    return {static_cast<int>(std::ceil(2 * kHorizontalPadding + kIconSize)), static_cast<int>(std::ceil(m_height))};
}

void ActionButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    if (!isEnabled())
        painter.setOpacity(kDisabledOpacity);
    const Colours colours = coloursOf(m_tone);
    const QRectF face = faceRect();
    const QRectF base(0, kLip, width(), m_height - kLip);

    painter.setPen(Qt::NoPen);
    painter.setBrush(colours.base);
    // The base goes first, since the face overlaps nearly all of it and must cover it.
    painter.drawPath(RoundedShape::rect(base, kCornerRadius));
    QLinearGradient gradient(face.topLeft(), face.bottomLeft());
    gradient.setColorAt(0, colours.top);
    gradient.setColorAt(1, colours.bottom);
    painter.setBrush(gradient);
    painter.drawPath(RoundedShape::rect(face, kCornerRadius));
    QColor rim = Qt::white;
    rim.setAlphaF(static_cast<float>(kRimOpacity));
    painter.setPen(QPen(rim, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(RoundedShape::insetBorder(face, kCornerRadius, 1));

    // The row: icon, 9 points, title; centred as a whole on the face.
    const QChar glyph = Symbols::glyph(m_icon);
    const QFont title = scaled(titleFont(), titleScale());
    const QString shown = shownTitle();
    const QFontMetricsF titleMetrics(title);
    const QFont iconFont = Symbols::font(kIconSize);
    // The symbol is placed by its ink, so the row looks centred whatever the glyph's bearings.
    const QRectF ink = glyph.isNull() ? QRectF() : QFontMetricsF(iconFont).tightBoundingRect(QString(glyph));
    const double iconWidth = ink.width();
    const double rowWidth = (glyph.isNull() ? 0 : iconWidth + kSpacing) + titleMetrics.horizontalAdvance(shown);
    // A row of 120 on a face of 200 starts at 40. A row too wide to be centred within the padding
    // starts at the padding instead.
    double x = face.left() + std::max(kHorizontalPadding, (face.width() - rowWidth) / 2);
    const auto drawRow = [&](double dy, const QColor& colour) {
        painter.setPen(colour);
        double at = x;
        if (!glyph.isNull()) {
            painter.setFont(iconFont);
            painter.drawText(QPointF(at - ink.left(), face.center().y() + dy - ink.center().y()), QString(glyph));
            at += iconWidth + kSpacing;
        }
        painter.setFont(title);
        // Centres the span from ascent to descent: with 16 and 4 the baseline lies 6 below the
        // centre, leaving 10 on either side.
        const double baseline = face.center().y() + dy + (titleMetrics.ascent() - titleMetrics.descent()) / 2;
        painter.drawText(QPointF(at, baseline), shown);
    };
    if (colours.textShadow > 0) {
        QColor shadow = Qt::black;
        shadow.setAlphaF(static_cast<float>(colours.textShadow));
        // The shadow is drawn one point lower and before the real row, which then covers all but
        // its lower edge.
        drawRow(1, shadow);
    }
    drawRow(0, colours.text);
    paintFocusRing(painter);
}
