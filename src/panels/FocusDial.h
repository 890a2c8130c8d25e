#pragma once

#include "kit/TypeScale.h"
#include "scene/Glyph.h"
#include "scene/Palette.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <QWidget>

class DigitLabel;
class FittingLabel;

// The focus panel's dial: a cream face in a sand track, the progress ring in the phase's
// tint starting at the top and running clockwise, and in the middle the phase glyph, the
// remaining time ("remaining") and the status line.
class FocusDial final : public QWidget {
    Q_OBJECT
public:
    static constexpr double kDiameter = 222;
    static constexpr double kInset = 9;
    static constexpr double kLineWidth = 10;
    static constexpr double kGlyphSide = 51;
    static constexpr double kSpacing = 5;
    static constexpr double kReadoutSize = 50;
    static constexpr double kStatusSize = Type::label.size;
    static constexpr double kStatusMinimumScale = 0.72;
    static constexpr int kStatusMaximumWidth = 170;
    static constexpr QColor kFace = Palette::dialFace;

    struct Content {
        // 0 (an empty ring) to 1 (a full one).
        double progress = 1;
        QColor tint;
        Glyph::Kind glyph = Glyph::Kind::tomato;
        QString remaining;
        QString status;
    };

    explicit FocusDial(QWidget* parent = nullptr);

    void setContent(const Content& content);
    [[nodiscard]] const Content& content() const { return m_content; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The glyph with its soft rust shadow beneath, made once per glyph.
    [[nodiscard]] const QImage& glyphImage(QPoint* origin);

    Content m_content;
    QWidget* m_glyphSlot = nullptr;
    DigitLabel* m_remaining = nullptr;
    FittingLabel* m_status = nullptr;
    QImage m_glyphImage;
    QPoint m_glyphOrigin;
    Glyph::Kind m_imageKind = Glyph::Kind::tomato;
    double m_imageRatio = 0;
};
