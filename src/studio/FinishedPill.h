#pragma once

#include "kit/PressButton.h"
#include "kit/TypeScale.h"

#include <QString>

// The finished-timer pill: a heart, the text and a chevron on the cream chip, 45 points
// high. The text shrinks to 0.8 of its size before it is cut. The widget reaches past the
// chip by its shadow margins below and at the sides; only the chip takes the click.
class FinishedPill final : public PressButton {
    Q_OBJECT
public:
    static constexpr double kHeight = 45;
    static constexpr double kPadding = 16;
    static constexpr double kSpacing = 8;
    static constexpr double kGlyphSide = 23;
    static constexpr double kTextSize = Type::label.size;
    static constexpr double kChevronSize = 12;
    static constexpr double kMinimumScale = 0.8;

    explicit FinishedPill(FrameClock* frames, QWidget* parent = nullptr);

    [[nodiscard]] const QString& text() const { return m_text; }
    void setText(const QString& text);

    // The chip's natural size, and the chip within the widget.
    [[nodiscard]] QSizeF chipSize() const;
    [[nodiscard]] QRectF chipRect() const;
    // How far the widget reaches past the chip on each side.
    [[nodiscard]] static QMarginsF room();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool hitButton(const QPoint& position) const override;
    void paintLabel(QPainter& painter, const QRectF& bounds) override;

private:
    QString m_text;
};
