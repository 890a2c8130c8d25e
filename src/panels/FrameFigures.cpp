/*
 * Paints three left-aligned lines, a caption, a large number with its unit and a dimensions text,
 * and animates the number when it changes. setFigures stores the values and decides whether to
 * roll; follow then starts a frame subscription whose ticks repaint and call follow again, until
 * rollProgress reaches 1 and the subscription stops. m_previous, the old number's text, doubles as
 * the flag for a roll: while it is empty, progress is 1. sizeHint and paintEvent measure with the
 * same fonts and spacings, so a layout change in one needs the same change in the other.
 */
#include "panels/FrameFigures.h"

#include "desk/Localized.h"
#include "kit/Fonts.h"
#include "kit/TypeScale.h"
#include "scene/FrameClock.h"
#include "scene/PainterState.h"
#include "scene/Palette.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

QFont captionFont() { return Type::footnote.bold().font(); }
QFont numberFont() { return Type::figure.font(); }
QFont unitFont() { return Type::label.heavy().font(); }
QFont dimensionsFont() { return Type::body.font(); }

QString caption() { return localized("예상 프레임"); }
QString unit() { return QStringLiteral("FPS"); }

} // namespace

FrameFigures::FrameFigures(FrameClock* frames, QWidget* parent) : QWidget(parent), m_frames(frames), m_subscription(frames)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

double FrameFigures::rollProgress() const
{
    if (!m_frames || m_previous.isEmpty())
        return 1;
    // 0.08 seconds into the 0.32 second roll gives 0.25; the clamp holds a late tick at 1.
    return std::clamp(m_frames->now().secondsSince(m_rollStart) / kRollDuration, 0.0, 1.0);
}

// Keeps a frame subscription exactly while the roll runs.
void FrameFigures::follow()
{
    if (!m_frames)
        return;
    const bool rolling = rollProgress() < 1;
    if (rolling && !m_subscription.isRunning()) {
        m_subscription.start(DeskTimeline{kRollRate, std::nullopt}, [this](Date) {
            // update() only schedules the paint, so on the last tick follow() has already cleared
            // m_previous and the new number is painted alone.
            update();
            follow();
        });
    } else if (!rolling && m_subscription.isRunning()) {
        m_subscription.stop();
        m_previous.clear();
    }
}

void FrameFigures::setFigures(GameResolution resolution, std::int64_t fps, const QString& dimensions)
{
    // Taken before m_fps is overwritten, because number() formats the current m_fps; the
    // comparison in the next line needs the old value too.
    const QString before = number();
    const bool rolls = m_frames && !m_frames->reducesMotion() && isVisible() && fps != m_fps;
    m_resolution = resolution;
    m_fps = fps;
    m_dimensions = dimensions;
    setAccessibleName(localized("%1$@ 예상 %2$@ FPS", shortName(resolution), fps));
    if (rolls) {
        m_previous = before;
        m_rollStart = m_frames->now();
    } else {
        // Also ends a roll under way, for example when the same number is set again with other
        // dimensions.
        m_previous.clear();
    }
    // Must come after m_previous and m_rollStart are set, since rollProgress() reads both.
    follow();
    updateGeometry();
    update();
}

QSize FrameFigures::sizeHint() const
{
    const QFontMetricsF captionMetrics(captionFont());
    const QFontMetricsF numberMetrics(numberFont());
    const QFontMetricsF unitMetrics(unitFont());
    const QFontMetricsF dimensionsMetrics(dimensionsFont());
    const double row = numberMetrics.horizontalAdvance(number()) + kUnitSpacing + unitMetrics.horizontalAdvance(unit());
    const double width = std::max({captionMetrics.horizontalAdvance(caption()), row,
                                   dimensionsMetrics.horizontalAdvance(m_dimensions)});
    const double height = captionMetrics.height() + numberMetrics.height() + dimensionsMetrics.height() + 2 * kSpacing;
    // Rounded up so that fractional metrics do not cut the text: 80.2 by 61.5 becomes 82 by 62.
    return {static_cast<int>(std::ceil(width)) + 1, static_cast<int>(std::ceil(height))};
}

void FrameFigures::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QFontMetricsF captionMetrics(captionFont());
    const QFontMetricsF numberMetrics(numberFont());
    const QFontMetricsF unitMetrics(unitFont());
    const QFontMetricsF dimensionsMetrics(dimensionsFont());

    // Centred as a whole in the height the row gives it.
    const double content = captionMetrics.height() + numberMetrics.height() + dimensionsMetrics.height() + 2 * kSpacing;
    double y = std::max(0.0, (height() - content) / 2);

    painter.setFont(captionFont());
    painter.setPen(Palette::cocoa);
    painter.drawText(QPointF(0, y + captionMetrics.ascent()), caption());
    y += captionMetrics.height() + kSpacing;

    // The number and its unit share the last baseline.
    const double baseline = y + numberMetrics.ascent();
    painter.setPen(Palette::rust);
    painter.setFont(numberFont());
    const double progress = rollProgress();
    // Ease out: the new number settles gently onto the baseline.
    const double eased = 1 - (1 - progress) * (1 - progress);
    double numberWidth = numberMetrics.horizontalAdvance(number());
    if (progress < 1) {
        // The unit slides from the old number's end to the new one's.
        const double previousWidth = numberMetrics.horizontalAdvance(m_previous);
        // With eased at 0.75, a width going from 40 to 60 is 55 here, and the unit is drawn just
        // after it.
        numberWidth = previousWidth + (numberWidth - previousWidth) * eased;
        const double travel = numberMetrics.height() * 0.6;
        const PainterState state(painter);
        // Confines both moving numbers to their own row, so neither runs into the caption above or
        // the dimensions below.
        painter.setClipRect(QRectF(0, y, width(), numberMetrics.height()));
        painter.setOpacity(1 - eased);
        painter.drawText(QPointF(0, baseline - travel * eased), m_previous);
        painter.setOpacity(eased);
        painter.drawText(QPointF(0, baseline + travel * (1 - eased)), number());
    } else {
        painter.drawText(QPointF(0, baseline), number());
    }
    painter.setFont(unitFont());
    painter.drawText(QPointF(numberWidth + kUnitSpacing, baseline), unit());
    y += numberMetrics.height() + kSpacing;

    painter.setFont(dimensionsFont());
    painter.setPen(Palette::ink);
    painter.drawText(QPointF(0, y + dimensionsMetrics.ascent()), m_dimensions);
}
