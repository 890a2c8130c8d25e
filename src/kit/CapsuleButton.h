#pragma once

#include "kit/PressButton.h"

#include <QColor>
#include <QFont>
#include <QString>

// A symbol and a short text side by side on a filled capsule, with the press effect: the
// small action buttons of the panels ("끄기").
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
    };

    CapsuleButton(const QString& text, const QString& symbol, const Look& look, FrameClock* clock,
                  QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintLabel(QPainter& painter, const QRectF& bounds) override;

private:
    QString m_symbol;
    Look m_look;
};
