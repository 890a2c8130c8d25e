#pragma once

#include "kit/ControlButton.h"
#include "kit/TextStyle.h"

#include <QString>

// A bar's plain text button: one line of ink text, padded left and right, in a frame of fixed
// height with no chip behind it. A row that is short of room narrows it with setTextScale();
// when its frame is narrower still, the text shrinks to fit, down to minimumScale. The text
// dims while the button is held down.
class PlainTextButton final : public ControlButton {
    Q_OBJECT
public:
    static constexpr double kPressedOpacity = 0.6;

    struct Look {
        TextStyle style;
        double padding = 0;
        int height = 0;
        double minimumScale = 1;
    };

    PlainTextButton(const QString& text, const Look& look, QWidget* parent = nullptr);

    // The scale of the text that the size hint asks room for.
    void setTextScale(double scale);
    [[nodiscard]] double textScale() const { return m_scale; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Look m_look;
    double m_scale = 1;
};
