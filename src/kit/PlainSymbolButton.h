#pragma once

#include "kit/ControlButton.h"

#include <QSize>
#include <QStringView>

// A bar's plain icon button: a symbol in ink centred in a frame of fixed size, with no chip
// behind it. The whole frame takes the click, not only the glyph, and the symbol dims while
// the button is held down.
class PlainSymbolButton final : public ControlButton {
    Q_OBJECT
public:
    static constexpr double kPressedOpacity = 0.6;

    PlainSymbolButton(QStringView symbol, double symbolSize, QSize frame, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QChar m_glyph;
    double m_symbolSize;
};
