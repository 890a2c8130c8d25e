#include "kit/Chip.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

QImage chips(double ratio)
{
    QImage picture(QSize(140, 60) * ratio, QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    Chip::paint(painter, QRectF(14, 10, 80, 34));
    Chip::paint(painter, QRectF(104, 10, 24, 24));
    return picture;
}

// The shadows go while no chip is on screen; the chips drawn afterwards are the same.
TEST(Chip, ChipsDrawnAfterTheirShadowsWentAreTheSame)
{
    for (const double ratio : {1.0, 2.0}) {
        SCOPED_TRACE(ratio);
        const QImage before = chips(ratio);
        Chip::releaseShadows();
        const QImage after = chips(ratio);
        EXPECT_EQ(after, before);
        EXPECT_GT(after.pixelColor(QPoint(54, 27) * ratio).alpha(), 0) << "a chip was drawn";
    }
}

} // namespace
