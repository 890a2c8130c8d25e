#pragma once

#include "studio/ClearControl.h"

#include <QRectF>

// A clear, tappable area over one drawn object of the desk. Its text is never drawn: it is
// what a screen reader says and what the hover tooltip shows. The area is given as
// fractions of the desk drawing, so the desk can lay it out at any size. Only its keyboard
// focus ring is ever drawn, so it takes paint events only while it shows one.
class HotSpot final : public ClearControl {
    Q_OBJECT
public:
    explicit HotSpot(QWidget* parent = nullptr);

    // The area's centre and size as fractions of the drawing's width and height.
    [[nodiscard]] const QRectF& fractions() const { return m_fractions; }
    void setFractions(const QRectF& fractions) { m_fractions = fractions; }
    // Sets the accessible name and, unless it is only spoken, the tooltip.
    void setText(const QString& text, bool tooltip = true);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRectF m_fractions;
};
