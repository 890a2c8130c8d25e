#pragma once

#include "kit/PressButton.h"

#include <QColor>
#include <QFont>
#include <QString>

// A symbol and a short text side by side on a filled capsule, with the press effect: the
// small action buttons of the panels ("끄기"). A capsule lower than the button's least height
// sits centred in it at its own size, so the button offers a larger target than it draws.
class CapsuleButton final : public PressButton {
    Q_OBJECT
public:
    struct Look {
        QFont font;
        QColor foreground;
        QColor fill;
        double horizontalPadding = 12;
        double height = 37;
        double spacing = 5;
        // The button's least height; the capsule fills the button when this is not more
        // than its height.
        double minimumHeight = 0;
    };

    CapsuleButton(const QString& text, const QString& symbol, const Look& look, FrameClock* clock,
                  QWidget* parent = nullptr);

    // A new text, which is also the accessible name.
    void setLabel(const QString& text);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintLabel(QPainter& painter, const QRectF& bounds) override;

private:
    // The capsule at its own size: its content with the padding, and the look's height.
    [[nodiscard]] QSizeF capsuleSize() const;

    QString m_symbol;
    Look m_look;
};
