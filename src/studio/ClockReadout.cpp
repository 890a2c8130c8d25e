/*
 * Measures and paints a clock in two forms: a time beside a date stacked over a weekday, or a
 * glyph beside a single readout. setContent() stores what to show, and sizeHint() and paintLabel()
 * then branch on the same flag with the same fonts and spacings. A change to either form's
 * arrangement therefore has to be made in both methods.
 */
#include "studio/ClockReadout.h"

#include "kit/Fonts.h"
#include "panels/DigitLabel.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

QFont timeFont() { return Fonts::rounded(ClockReadout::kTimeSize, Fonts::Weight::heavy); }
QFont dateFont() { return Fonts::rounded(ClockReadout::kDateSize, Fonts::Weight::bold); }

} // namespace

ClockReadout::ClockReadout(FrameClock* frames, QWidget* parent) : PressButton(frames, parent)
{
    setObjectName(QStringLiteral("clockReadout"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void ClockReadout::setContent(const RestingClock::Content& content)
{
    // Compared before the old content is replaced. The readout counts by length only, which relies
    // on texts of equal length being equally wide: 12:34 to 12:33 just repaints, while 10:00 to
    // 9:59 also asks for a new geometry.
    const bool resized = content.wallClock != m_content.wallClock || content.time != m_content.time
                         || content.date != m_content.date || content.weekday != m_content.weekday
                         || content.readout.size() != m_content.readout.size() || content.finished != m_content.finished;
    m_content = content;
    if (m_content.wallClock)
        setAccessibleName(m_content.time + QStringLiteral(", ") + m_content.date + u' ' + m_content.weekday);
    else
        setAccessibleName(m_content.readout);
    if (resized)
        updateGeometry();
    update();
}

QFont ClockReadout::readoutFont() const
{
    return Fonts::rounded(m_content.finished ? kFinishedSize : kCountdownSize, Fonts::Weight::heavy);
}

QSize ClockReadout::sizeHint() const
{
    double width = 0;
    double height = kLeastHeight;
    if (m_content.wallClock) {
        const QFontMetricsF date(dateFont());
        const double block = std::max(date.horizontalAdvance(m_content.date), date.horizontalAdvance(m_content.weekday));
        width = DigitLabel::textWidth(timeFont(), m_content.time) + kSpacing + block;
        // The tallest of the least height, the time and the two stacked date lines wins, so
        // neither column is cut off.
        height = std::max({height, QFontMetricsF(timeFont()).height(), 2 * date.height() + kDateSpacing});
    } else {
        width = kGlyphSide + kSpacing + DigitLabel::textWidth(readoutFont(), m_content.readout);
        height = std::max({height, kGlyphSide, QFontMetricsF(readoutFont()).height()});
    }
    return {static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(height))};
}

void ClockReadout::paintLabel(QPainter& painter, const QRectF& bounds)
{
    const double middle = bounds.center().y();
    double x = bounds.left();
    if (m_content.wallClock) {
        const QFont time = timeFont();
        const double timeWidth = DigitLabel::textWidth(time, m_content.time);
        DigitLabel::paint(painter, QRectF(x, bounds.top(), timeWidth, bounds.height()), m_content.time, time,
                          m_content.color, Qt::AlignLeft | Qt::AlignVCenter);
        x += timeWidth + kSpacing;
        const QFont date = dateFont();
        const QFontMetricsF metrics(date);
        const double block = 2 * metrics.height() + kDateSpacing;
        const double top = middle - block / 2;
        painter.setFont(date);
        painter.setPen(m_content.color);
        // Drawing at a point places the baseline, so the ascent is added to each line's top. With
        // a line height of 14, an ascent of 11 and a spacing of 2, the block is 30 high; around a
        // middle of 20 it starts at 5, with baselines at 16 and 32.
        painter.drawText(QPointF(x, top + metrics.ascent()), m_content.date);
        painter.drawText(QPointF(x, top + metrics.height() + kDateSpacing + metrics.ascent()), m_content.weekday);
        return;
    }
    Glyph::paint(painter, QRectF(x, middle - kGlyphSide / 2, kGlyphSide, kGlyphSide), m_content.glyph);
    x += kGlyphSide + kSpacing;
    DigitLabel::paint(painter, QRectF(x, bounds.top(), bounds.right() - x, bounds.height()), m_content.readout,
                      readoutFont(), m_content.color, Qt::AlignLeft | Qt::AlignVCenter);
}
