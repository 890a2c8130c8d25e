#pragma once

#include "kit/Fonts.h"
#include "kit/PressButton.h"
#include "kit/TypeScale.h"

#include <QColor>
#include <QString>

class FrameClock;

// A symbol and a short text side by side on the cream chip, with the press effect: the
// stage's mood, back and paste buttons. The chip is 35 points high, padded 13 points on
// each side and at least 44 points wide; the widget reaches past it by the chip's shadow
// margins so the shadows are not cut off, and only the chip takes the click.
class ChipButton : public PressButton {
    Q_OBJECT
public:
    static constexpr double kHeight = 35;
    static constexpr double kPadding = 13;
    static constexpr double kSpacing = 6;
    static constexpr double kLeastWidth = 44;

    struct Content {
        QString symbol;
        double symbolSize = 14;
        QColor symbolColor;
        QString text;
        double textSize = Type::body.size;
        QColor textColor;
    };

    explicit ChipButton(FrameClock* frames, QWidget* parent = nullptr);
    ChipButton(const Content& content, FrameClock* frames, QWidget* parent = nullptr);

    [[nodiscard]] const Content& content() const { return m_content; }
    void setContent(const Content& content);

    // The chip's size, without the shadows.
    [[nodiscard]] QSizeF chipSize() const;
    // The chip within the widget.
    [[nodiscard]] QRectF chipRect() const;
    // Places the widget so that its chip lands on the rectangle's top-left corner.
    void moveChipTo(QPointF topLeft);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void showEvent(QShowEvent* event) override;
    bool hitButton(const QPoint& position) const override;
    void paintLabel(QPainter& painter, const QRectF& bounds) override;

private:
    [[nodiscard]] QFont symbolFont() const;
    [[nodiscard]] QFont textFont() const;

    Content m_content;
};
