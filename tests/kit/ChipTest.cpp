/*
 * Compares pictures of chips pixel by pixel to show that the way their shadows were obtained
 * leaves no trace in the result. The helpers paint onto transparent images, and the tests vary
 * whether shadows are kept, released or prepared beforehand. Shadows outlast a single paint, so a
 * test that needs a cold start calls releaseShadows() itself.
 */
#include "kit/Chip.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <string>

namespace {

QImage chips(double ratio)
{
    // 140 by 60 points; at ratio 2 the image has 280 by 120 pixels while the painter still works
    // in points.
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
        // The centre of the first chip, 14 + 80 / 2 and 10 + 34 / 2. Two blank pictures would also
        // be equal.
        EXPECT_GT(after.pixelColor(QPoint(54, 27) * ratio).alpha(), 0) << "a chip was drawn";
    }
}

// One chip as a window would draw it on its first frame, with the shadows of its size
// either prepared ahead on another thread or cast as it is painted.
struct PreparedChip {
    const char* name;
    QSizeF size;
    double ratio;
};

// GoogleTest finds this through the argument's namespace and prints the case name when a test
// fails.
void PrintTo(const PreparedChip& chip, std::ostream* out) { *out << chip.name; }

QImage chip(const PreparedChip& chip)
{
    const QMarginsF margins = Chip::shadowMargins();
    // The 4 extra points leave 2 on each side beyond the shadow margins, which is why the chip is
    // placed at margin plus 2.
    const QSizeF whole(chip.size.width() + margins.left() + margins.right() + 4,
                       chip.size.height() + margins.top() + margins.bottom() + 4);
    QImage picture((whole * chip.ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(chip.ratio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    Chip::paint(painter, QRectF(QPointF(margins.left() + 2, margins.top() + 2), chip.size));
    return picture;
}

class ChipPrepared : public testing::TestWithParam<PreparedChip> {};

TEST_P(ChipPrepared, ShadowsCastAheadDrawTheSameChipAsShadowsCastWhilePainting)
{
    Chip::releaseShadows();
    const QImage cast = chip(GetParam());
    // Without this second release the next picture could reuse the shadows cast just above, and
    // prepare() would go untested.
    Chip::releaseShadows();
    Chip::prepare(GetParam().size, GetParam().ratio);
    const QImage ahead = chip(GetParam());
    EXPECT_EQ(ahead, cast);
    // The soft shadow reaches below the chip.
    const QMarginsF margins = Chip::shadowMargins();
    // Under the middle of the chip, halfway into the bottom margin, where only the shadow can
    // leave colour.
    const QPointF below(margins.left() + 2 + GetParam().size.width() / 2,
                        margins.top() + 2 + GetParam().size.height() + margins.bottom() / 2);
    EXPECT_GT(ahead.pixelColor((below * GetParam().ratio).toPoint()).alpha(), 0) << "a shadow was drawn";
}

// Preparing a size another chip uses keeps the shadows of both apart.
TEST(Chip, PreparingOneSizeLeavesTheShadowsOfOthersAlone)
{
    const PreparedChip round{"round", QSizeF(42, 42), 1};
    const PreparedChip wide{"wide", QSizeF(104, 35), 1};
    Chip::releaseShadows();
    const QImage roundCast = chip(round);
    const QImage wideCast = chip(wide);
    Chip::releaseShadows();
    // Only the wide size is prepared, so the round chip must still get shadows of its own.
    Chip::prepare(wide.size, wide.ratio);
    EXPECT_EQ(chip(round), roundCast);
    EXPECT_EQ(chip(wide), wideCast);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ChipPrepared,
                         testing::Values(PreparedChip{"round", QSizeF(42, 42), 1}, PreparedChip{"small", QSizeF(37, 37), 1},
                                         PreparedChip{"wide", QSizeF(104, 35), 1}, PreparedChip{"count", QSizeF(58, 37), 1},
                                         PreparedChip{"roundAtTwo", QSizeF(42, 42), 2},
                                         PreparedChip{"fractionalAtOneAndAHalf", QSizeF(57.5, 36.25), 1.5}),
                         [](const testing::TestParamInfo<PreparedChip>& info) { return std::string(info.param.name); });

} // namespace
