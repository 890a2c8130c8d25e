#pragma once

#include "desk/Date.h"
#include "desk/FocusSession.h"

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QTime>
#include <QTimeZone>
#include <QTransform>

#include <array>
#include <cstdint>

// The face of the desk timer or of the wall clock, laid over the whole desk drawing: the
// focus timer's time left (or, while the timer is idle, the time of day) in chunky pixel
// digits, or for one wall clock model an analog dial with hands and an arc of the phase
// left. It keeps no state and reads no clock: the caller passes the instant to show, the
// reading that the shell's tick refreshes once a second.
class ClockFace {
public:
    // Timer faces by style (the timer's variant).
    static constexpr std::array<QColor, 3> kTimerColors{{{0xFF, 0xDB, 0x8A}, {0x9E, 0xFF, 0xE5}, {0xFF, 0xAE, 0xCC}}};
    // The wall clock's digits (style 0) and hands.
    static constexpr QColor kClockInk{0x5D, 0x38, 0x40};
    static constexpr QColor kPinkDigits{0xFF, 0xCB, 0xF7};
    // The desktop's usual warning orange, for the dial's centre dot.
    static constexpr QColor kCentreDot{0xFF, 0x95, 0x00};
    // Lit cells are this much larger than their pitch, so the digits show no seams.
    static constexpr double kCellOverlap = 1.02;
    // The wall clock with hands; its other styles are digital.
    static constexpr int kAnalogStyle = 1;
    // The largest value four digits of minutes and seconds can show: 99:59.
    static constexpr std::int64_t kLargestValue = 99 * 60 + 59;

    // Five rows of three pixels per digit; bit 4 lights the left pixel, 2 the middle, 1 the right.
    static constexpr std::array<std::array<std::uint8_t, 5>, 10> kDigitFont{{
        {7, 5, 5, 5, 7},
        {2, 6, 2, 2, 7},
        {7, 1, 7, 4, 7},
        {7, 1, 7, 1, 7},
        {5, 5, 7, 1, 1},
        {7, 4, 7, 1, 7},
        {7, 4, 7, 5, 7},
        {7, 1, 2, 2, 2},
        {7, 5, 7, 5, 7},
        {7, 5, 7, 1, 7},
    }};
    // The first column of each digit in the face's 17-column grid, and the colon's column.
    static constexpr std::array<int, 4> kDigitColumns{0, 4, 10, 14};
    static constexpr int kColonColumn = 8;
    static constexpr std::array<int, 2> kColonRows{1, 3};

    ClockFace(int style, bool table, FocusSession session);

    [[nodiscard]] int style() const { return m_style; }
    [[nodiscard]] bool table() const { return m_table; }
    [[nodiscard]] const FocusSession& session() const { return m_session; }
    [[nodiscard]] bool isAnalog() const { return !m_table && m_style == kAnalogStyle; }
    // An idle timer shows the time of day; any other shows the time left of its phase.
    [[nodiscard]] bool showsTimeOfDay() const { return m_session.isIdle(); }

    // The wall-clock time of an instant in a time zone, to the minute below.
    [[nodiscard]] static QTime timeOfDay(Date now, const QTimeZone& zone);
    // What the digits show: hours × 60 + minutes of the time of day, or the seconds left.
    [[nodiscard]] std::int64_t value(Date now, const QTimeZone& zone) const;
    // The four digits of a value, as minutes and seconds (or hours and minutes).
    [[nodiscard]] static std::array<int, 4> digits(std::int64_t value);
    // The value as the face reads: "%02d:%02d".
    [[nodiscard]] static QString readout(std::int64_t value);
    [[nodiscard]] QString readout(Date now, const QTimeZone& zone) const { return readout(value(now, zone)); }
    // The part of the phase left, 0 to 1, that the analog dial's arc spans; 0 while idle.
    [[nodiscard]] double arcFraction(Date now) const;

    // The colour of the digital face.
    [[nodiscard]] QColor color() const;
    // The face's plane: a unit in it is a scene unit, origin at the face's centre.
    [[nodiscard]] QTransform plane(QSizeF scene) const;
    // The lit cells of a value in the face's plane, as one shape.
    [[nodiscard]] QPainterPath digitCells(std::int64_t value) const;

    // What the face shows at the instant, as text: two instants with the same text draw
    // the very same picture (the dial's hands and arc, or the digits).
    [[nodiscard]] QString shownAt(Date now, const QTimeZone& zone = QTimeZone::systemTimeZone()) const;

    // Draws over the desk scene's frame, showing the instant in the user's time zone.
    void paint(QPainter& painter, const QRectF& scene, Date now,
               const QTimeZone& zone = QTimeZone::systemTimeZone()) const;

private:
    void paintDigits(QPainter& painter, Date now, const QTimeZone& zone) const;
    void paintDial(QPainter& painter, Date now, const QTimeZone& zone) const;

    int m_style;
    bool m_table;
    FocusSession m_session;
};
