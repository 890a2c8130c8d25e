#pragma once

#include "kit/PressButton.h"

#include <QString>

class QLayoutItem;

class FrameClock;

// A round icon button: the symbol in ink on a cream chip of the given side, inside a frame
// of at least 44 points whose 44-point (or larger) circle takes the click, so a small
// control still offers a finger-sized target. Its label is the accessible name and the
// tooltip.
//
// A widget cannot draw outside itself, so the widget is the frame grown by outsets() on
// each side, where the chip's shadows fall; clicks there are refused. To lay controls out
// by their frames, add frameItem() to the layout instead of the widget, or place one with
// setFrameGeometry().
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
    // The frame within the widget, and the drawn circle centred in it.
    [[nodiscard]] QRectF frameRect() const;
    [[nodiscard]] QRectF chipRect() const;
    // How far the widget reaches beyond the frame for the shadows.
    [[nodiscard]] static QMargins outsets();
    // Places the control so that its frame has this geometry in the parent.
    void setFrameGeometry(const QRect& frame);
    // A layout item that sizes and spaces the control by its frame; the layout owns it.
    [[nodiscard]] QLayoutItem* frameItem();
    // A new drawn diameter (a new height class, say).
    void setSide(double side);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void showEvent(QShowEvent* event) override;
    bool hitButton(const QPoint& position) const override;
    void paintLabel(QPainter& painter, const QRectF& bounds) override;

private:
    QString m_symbol;
    double m_side;
};
