#pragma once

#include <QMarginsF>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QWidget>

class RoundControl;

// A row of chips in a widget that reaches past the row on every side (for the chips'
// shadows, or their targets), so nothing is cut off. The close-up places such a widget by
// its row with moveRowTo(); the subclass says how large the row is and puts its chips in it.
class ChipRow : public QWidget {
    Q_OBJECT
public:
    // The row within the widget.
    [[nodiscard]] QRectF rowRect() const;
    // Places the widget so that its row starts at the point.
    void moveRowTo(QPointF topLeft);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    // Whether the widget follows its row's size when a chip asks for a new one, or keeps the
    // size its owner gave it.
    enum class Sizing { given, fitted };

    ChipRow(const QMarginsF& reach, Sizing sizing, QWidget* parent);

    [[nodiscard]] virtual QSizeF rowSize() const = 0;
    // Puts the shown chips in the row.
    virtual void place() = 0;
    // Resizes the control to its hint and moves it so that its drawn circle starts at left,
    // centred on middle; the control reaches past its circle for the target and the shadows.
    static void placeRound(RoundControl& control, double left, double middle);

    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    QMarginsF m_reach;
    Sizing m_sizing;
};
