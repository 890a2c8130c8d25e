/*
 * Draws the timer or wall clock in a slanted plane laid over the desk scene. paint() sets up that
 * plane, then either paintDial() turns the time and arcFraction() into hands and an arc, or
 * paintDigits() sends value() through digitCells() to become one filled shape. shownAt() builds
 * its text from the same timeOfDay(), value() and arcFraction() as the drawing, so a change to
 * what is drawn has to be made there too, or a caller comparing texts would miss it.
 */
#include "scene/ClockFace.h"

#include "scene/ArtGeometry.h"
#include "scene/PainterState.h"
#include "scene/Palette.h"

#include <QDateTime>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace {

// Brings an unknown style to the nearest known one (7 becomes 2), so color() can index
// kTimerColors without a check of its own.
int clampedStyle(int style)
{
    return std::clamp(style, 0, static_cast<int>(ClockFace::kTimerColors.size()) - 1);
}

// Far beyond any date the desk meets, yet well inside what milliseconds in 64 bits hold.
constexpr double kLargestSeconds = 1e13;

const ArtGeometry::DigitalFace& digitalFace(bool table, int style)
{
    if (table)
        return ArtGeometry::kTimerFace;
    return style == 2 ? ArtGeometry::kClockFace2 : ArtGeometry::kClockFace0;
}

} // namespace

ClockFace::ClockFace(int style, bool table, FocusSession session)
    : m_style(clampedStyle(style)), m_table(table), m_session(std::move(session))
{
}

// The seconds are floored, not truncated, so that an instant just before 1970 stays in its own
// minute: -0.5 becomes -1, which is 23:59:59 UTC, where a plain cast would give 0 and midnight.
QTime ClockFace::timeOfDay(Date now, const QTimeZone& zone)
{
    // A date the calendar cannot place counts as midnight.
    if (!std::isfinite(now.unixSeconds()))
        return QTime(0, 0);
    // Clamped before the conversion: a double outside 64 bits would make it undefined.
    const double seconds = std::clamp(std::floor(now.unixSeconds()), -kLargestSeconds, kLargestSeconds);
    const QTime time = QDateTime::fromSecsSinceEpoch(static_cast<qint64>(seconds), zone).time();
    return time.isValid() ? QTime(time.hour(), time.minute()) : QTime(0, 0);
}

std::int64_t ClockFace::value(Date now, const QTimeZone& zone) const
{
    if (showsTimeOfDay()) {
        const QTime time = timeOfDay(now, zone);
        return time.hour() * 60 + time.minute();
    }
    // A repaired session's phase is at most 90 minutes; an unrepaired one still shows
    // digits rather than garbage.
    return std::clamp<std::int64_t>(m_session.remainingSeconds(now), 0, kLargestValue);
}

// One split serves both meanings of a value: 754 seconds left gives 1, 2, 3, 4 for 12:34, and the
// time 14:05, held as 845 minutes, gives 1, 4, 0, 5.
std::array<int, 4> ClockFace::digits(std::int64_t value)
{
    const auto a = static_cast<int>(std::clamp<std::int64_t>(value, 0, kLargestValue));
    return {a / 600, (a / 60) % 10, (a % 60) / 10, a % 10};
}

QString ClockFace::readout(std::int64_t value)
{
    const auto a = static_cast<int>(std::clamp<std::int64_t>(value, 0, kLargestValue));
    return QString::asprintf("%02d:%02d", a / 60, a % 60);
}

double ClockFace::arcFraction(Date now) const
{
    if (m_session.isIdle())
        return 0;
    const double phase = m_session.phaseSeconds(m_session.mode);
    // Written so that a NaN phase is refused too, along with the zero that the division below
    // cannot take.
    if (!(phase > 0))
        return 0;
    return std::clamp(static_cast<double>(m_session.remainingSeconds(now)) / phase, 0.0, 1.0);
}

QColor ClockFace::color() const
{
    if (m_table)
        return kTimerColors[static_cast<std::size_t>(m_style)];
    return m_style == 2 ? kPinkDigits : kClockInk;
}

QTransform ClockFace::plane(QSizeF scene) const
{
    const double u = scene.width() / ArtGeometry::kSceneUnits;
    const ArtGeometry::Point origin = isAnalog() ? ArtGeometry::kClockDialOrigin : digitalFace(m_table, m_style).origin;
    // The x axis slants along kXx and kXy while y stays vertical on screen. The scale comes from
    // the width alone; the height only moves the centre.
    return QTransform(ArtGeometry::kXx * u, ArtGeometry::kXy * u, 0, ArtGeometry::kUpright * u,
                      scene.width() / 2 + origin.x * u, scene.height() / 2 + origin.y * u);
}

QPainterPath ClockFace::digitCells(std::int64_t value) const
{
    const ArtGeometry::DigitalFace& face = digitalFace(m_table, m_style);
    const double middleColumn = ArtGeometry::kFaceColumns / 2.0;
    const double middleRow = ArtGeometry::kFaceRows / 2.0;
    QPainterPath cells;
    // Lit neighbours overlap because of kCellOverlap; the default odd-even rule would leave those
    // overlaps unpainted.
    cells.setFillRule(Qt::WindingFill);
    const auto light = [&](int column, int row) {
        cells.addRect(QRectF((column - middleColumn) * face.cellWidth, (row - middleRow) * face.rowHeight,
                             kCellOverlap * face.cellWidth, kCellOverlap * face.rowHeight));
    };
    const std::array<int, 4> shown = digits(value);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const auto& glyph = kDigitFont[static_cast<std::size_t>(shown[i])];
        for (int row = 0; row < ArtGeometry::kFaceRows; ++row) {
            const int bits = glyph[static_cast<std::size_t>(row)];
            for (int pixel = 0; pixel < 3; ++pixel) {
                // The mask runs 4, 2, 1 from left to right: a row of 5 lights pixels 0 and 2.
                if (bits & (4 >> pixel))
                    light(kDigitColumns[i] + pixel, row);
            }
        }
    }
    for (int row : kColonRows)
        light(kColonColumn, row);
    return cells;
}

QString ClockFace::shownAt(Date now, const QTimeZone& zone) const
{
    if (isAnalog()) {
        const QTime time = timeOfDay(now, zone);
        // Seventeen significant digits tell any two different doubles apart, so the slightest move
        // of the arc changes the text.
        return QStringLiteral("a%1/%2").arg(time.hour() * 60 + time.minute()).arg(arcFraction(now), 0, 'g', 17);
    }
    return QStringLiteral("d%1").arg(value(now, zone));
}

void ClockFace::paint(QPainter& painter, const QRectF& scene, Date now, const QTimeZone& zone) const
{
    if (scene.isEmpty())
        return;
    const PainterState guard(painter);
    painter.translate(scene.topLeft());
    // Combined in front of the translation: a point goes through the plane first and is then moved
    // to the scene's corner.
    painter.setTransform(plane(scene.size()), true);
    painter.setRenderHint(QPainter::Antialiasing);
    if (isAnalog())
        paintDial(painter, now, zone);
    else
        paintDigits(painter, now, zone);
}

void ClockFace::paintDigits(QPainter& painter, Date now, const QTimeZone& zone) const
{
    painter.fillPath(digitCells(value(now, zone)), color());
}

void ClockFace::paintDial(QPainter& painter, Date now, const QTimeZone& zone) const
{
    const QTime time = timeOfDay(now, zone);
    const double minute = time.minute() * ArtGeometry::kPi / 30;
    // The minutes carry the hour hand on between the hours: at 15:30 it stands at π/2 + π/12, or
    // 105° clockwise from twelve, halfway from three to four.
    const double hour = (time.hour() % 12) * ArtGeometry::kPi / 6 + minute / 12;

    QPen hand(kClockInk, ArtGeometry::kClockHandWidth, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin);
    hand.setMiterLimit(10);
    painter.setPen(hand);
    painter.drawLine(QPointF(0, 0), QPointF(std::sin(hour) * ArtGeometry::kClockHourHand,
                                            -std::cos(hour) * ArtGeometry::kClockHourHand));
    painter.drawLine(QPointF(0, 0), QPointF(std::sin(minute) * ArtGeometry::kClockMinuteHand,
                                            -std::cos(minute) * ArtGeometry::kClockMinuteHand));

    painter.setPen(Qt::NoPen);
    painter.setBrush(kCentreDot);
    painter.drawEllipse(QPointF(0, 0), ArtGeometry::kClockCentreDot, ArtGeometry::kClockCentreDot);

    const double fraction = arcFraction(now);
    if (!(fraction > 0))
        return;
    // Twelve o'clock, then clockwise on screen. Qt counts arc angles counter-clockwise in
    // degrees, so the sweep is negative; rotate() takes degrees too.
    painter.rotate(-90);
    const double r = ArtGeometry::kClockArcRadius;
    QPainterPath arc;
    // Without this move arcTo() would join the arc to the path's starting point with a line.
    arc.arcMoveTo(QRectF(-r, -r, 2 * r, 2 * r), 0);
    arc.arcTo(QRectF(-r, -r, 2 * r, 2 * r), 0, -fraction * 360);
    QPen stroke(Palette::tangerine, ArtGeometry::kClockArcWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    stroke.setMiterLimit(10);
    painter.setPen(stroke);
    // The centre dot's brush is still set and would fill the arc's segment.
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(arc);
}
