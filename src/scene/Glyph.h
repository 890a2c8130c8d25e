#pragma once

#include <QColor>
#include <QPainter>
#include <QRectF>
#include <QSizeF>

#include <optional>
#include <span>
#include <string_view>

// A small pixel-art icon, drawn from a table of characters with crisp square pixels.
class Glyph {
public:
    enum class Kind { heart, computer, plant, star, picture, candy, tomato };
    static constexpr Kind kAllKinds[] = {Kind::heart,   Kind::computer, Kind::plant, Kind::star,
                                         Kind::picture, Kind::candy,    Kind::tomato};

    explicit Glyph(Kind kind) : m_kind(kind) {}

    [[nodiscard]] Kind kind() const { return m_kind; }

    // The kind's pixel rows from top to bottom, one character per pixel.
    [[nodiscard]] static std::span<const std::string_view> rows(Kind kind);
    // The colour of a table character; none for a transparent pixel.
    [[nodiscard]] static std::optional<QColor> color(char pixel);
    // The side of one pixel cell when the icon is fitted into a frame of this size.
    [[nodiscard]] static double cellSide(Kind kind, QSizeF size);

    // Fits the icon into the frame, centred, with square cells.
    void paint(QPainter& painter, const QRectF& frame) const { paint(painter, frame, m_kind); }
    static void paint(QPainter& painter, const QRectF& frame, Kind kind);
    // Draws into a canvas of the given size at the painter's origin.
    static void paint(QPainter& painter, QSizeF size, Kind kind) { paint(painter, QRectF(QPointF(), size), kind); }

private:
    Kind m_kind;
};
