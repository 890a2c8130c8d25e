#pragma once

#include "kit/PressButton.h"

#include <QString>

class FrameClock;

// A round icon button: the symbol in ink on a cream chip of the given side, inside a frame
// of at least 44 points whose 44-point (or larger) circle takes the click, so a small
// control still offers a finger-sized target. Its label is the accessible name and the
// tooltip.
class RoundControl final : public PressButton {
    Q_OBJECT
public:
    // The smallest diameter of the circle that takes a click.
    static constexpr double kMinimumTarget = 44;
    // The symbol's size as a part of the side.
    static constexpr double kSymbolScale = 0.44;

    RoundControl(const QString& symbol, const QString& label, double side, FrameClock* frames,
                 QWidget* parent = nullptr);

    [[nodiscard]] const QString& symbol() const { return m_symbol; }
    void setSymbol(const QString& symbol);
    [[nodiscard]] QString label() const;
    void setLabel(const QString& label);
    // The drawn diameter.
    [[nodiscard]] double side() const { return m_side; }
    // The widget's square frame: the side, but never less than kMinimumTarget.
    [[nodiscard]] double frameSide() const;
    // The symbol's pixel size: kSymbolScale of the side.
    [[nodiscard]] double symbolSize() const;
    // The drawn circle within the widget.
    [[nodiscard]] QRectF chipRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    bool hitButton(const QPoint& position) const override;
    void paintLabel(QPainter& painter, const QRectF& bounds) override;

private:
    QString m_symbol;
    double m_side;
};
