/*
 * Lays out and paints one line of two texts, measuring them afresh on each use instead of caching
 * a layout. Size hints measure at full scale, while painting first picks a scale for the current
 * width and then gives the value its room before the label. Text changes pass through one method
 * that refreshes the accessible name, layout and picture together.
 */
#include "panels/SummaryRow.h"

#include "kit/Fonts.h"
#include "scene/Palette.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace {

QFont labelFont(double scale) { return Fonts::rounded(SummaryRow::kFontSize * scale, Fonts::Weight::medium); }
QFont valueFont(double scale) { return Fonts::rounded(SummaryRow::kFontSize * scale, Fonts::Weight::heavy); }

// Sizes are tried in steps of this fraction between 1 and the minimum scale.
constexpr double kScaleStep = 0.02;

} // namespace

SummaryRow::SummaryRow(const QString& label, const QString& value, QWidget* parent)
    : QWidget(parent), m_label(label), m_value(value)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    changed();
}

void SummaryRow::setValue(const QString& value)
{
    if (value == m_value)
        return;
    m_value = value;
    changed();
}

void SummaryRow::changed()
{
    setAccessibleName(m_label + u' ' + m_value);
    updateGeometry();
    update();
}

double SummaryRow::naturalWidth(double scale) const
{
    return QFontMetricsF(labelFont(scale)).horizontalAdvance(m_label) + kSpacing
         + QFontMetricsF(valueFont(scale)).horizontalAdvance(m_value);
}

double SummaryRow::shownScale() const
{
    // The gap does not shrink with the text: texts 194 wide plus the gap of 6 in a row of 180 need
    // a scale near 0.88, not 0.9.
    for (double scale = 1; scale > kMinimumScale; scale -= kScaleStep) {
        if (naturalWidth(scale) <= width())
            return scale;
    }
    // Returned even when the texts still overflow; painting then elides.
    return kMinimumScale;
}

QSize SummaryRow::sizeHint() const
{
    return {static_cast<int>(std::ceil(naturalWidth(1))),
            static_cast<int>(std::ceil(QFontMetricsF(valueFont(1)).height()))};
}

// Zero width lets a layout squeeze the row below its text, which triggers the shrinking.
QSize SummaryRow::minimumSizeHint() const { return {0, sizeHint().height()}; }

void SummaryRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const double scale = shownScale();
    const QFont valueShown = valueFont(scale);
    const QFont labelShown = labelFont(scale);
    const QRectF bounds = rect();
    const double valueWidth = std::min(bounds.width(), QFontMetricsF(valueShown).horizontalAdvance(m_value));
    painter.setPen(Palette::ink);
    painter.setFont(valueShown);
    const QRectF valueRect(bounds.right() - valueWidth, bounds.top(), valueWidth + 1, bounds.height());
    painter.drawText(valueRect, Qt::AlignRight | Qt::AlignVCenter,
                     QFontMetricsF(valueShown).elidedText(m_value, Qt::ElideRight, valueWidth + 1));
    // In a row of 200, a value of 60 leaves the label 134; the floor stops a wide value making
    // this negative.
    const double labelWidth = std::max(0.0, bounds.width() - valueWidth - kSpacing);
    painter.setFont(labelShown);
    painter.drawText(QRectF(bounds.left(), bounds.top(), labelWidth, bounds.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetricsF(labelShown).elidedText(m_label, Qt::ElideRight, labelWidth));
}
