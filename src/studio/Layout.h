#pragma once

#include <QRectF>
#include <QSizeF>

// The game screen's metrics, from its size: the header, stage and drawer bands stacked
// top to bottom, the stage's frame as a drop target, the card row and the drawn desk and
// case close-up. The height alone picks one of three classes; the width only caps sizes.
class Layout {
public:
    enum class HeightClass { compact, medium, tall };

    // Heights below these are compact, then medium; the rest is tall.
    static constexpr double kMediumFrom = 620;
    static constexpr double kTallFrom = 705;
    static constexpr double kLeastStage = 135;
    static constexpr double kStageInset = 12;

    explicit Layout(QSizeF size) : m_size(size) {}

    QSizeF size() const { return m_size; }
    HeightClass heightClass() const;

    double headerHeight() const;
    double drawerHeight() const;
    // What is left of the height after the header and the drawer, but never below 135.
    double stageHeight() const;
    double cardHeight() const;
    // The stage as a drop target, in the game screen's coordinates.
    QRectF stageFrame() const;
    // The drawn desk's width on the stage, capped by the given width.
    double deskWidth(double limit) const;
    // The side of the case close-up frame, capped by the given width.
    double sceneWidth(double limit) const;

private:
    QSizeF m_size;
};
