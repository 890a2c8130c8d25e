/*
 * Checks the glyph pixel tables and the painting made from them. The parameterised tests take each
 * listed kind with its expected size: one reads the table alone, the other paints it into three
 * frames and compares the image cell by cell with the same table. Two plain tests then pin exact
 * heart pixels and draw the whole set in one strip. Pictures are saved before the checks on them,
 * so a failing run still leaves something to look at.
 */
#include "scene/Glyph.h"

#include "LayerPicture.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <string>

namespace {

// The expected table size of one kind. The name becomes both the test's suffix and part of a
// picture's file name, so it must be unique and hold only letters, digits or underscores.
struct KindCase {
    const char* name;
    Glyph::Kind kind;
    int rows;
    int columns;
};

class GlyphKind : public testing::TestWithParam<KindCase> {};

TEST_P(GlyphKind, TableIsARectangleOfKnownPixels)
{
    const KindCase& c = GetParam();
    const auto rows = Glyph::rows(c.kind);
    // An assertion rather than an expectation: a wrong row count ends this kind's test at once.
    ASSERT_EQ(static_cast<int>(rows.size()), c.rows);
    for (std::string_view row : rows) {
        EXPECT_EQ(static_cast<int>(row.size()), c.columns) << row;
        for (char pixel : row)
            EXPECT_TRUE(pixel == '.' || Glyph::color(pixel).has_value()) << pixel;
    }
}

// Fitted into frames of every shape, each cell is a crisp square of its table colour, and
// the icon sits in the middle of the frame.
TEST_P(GlyphKind, PaintsEveryCellCentredInItsFrame)
{
    const KindCase& c = GetParam();
    // An exact fit at 2 pixels per cell, then spare width at 3, then spare height at 4. The 13 by
    // 11 heart gets 26x22, 49x33 and 52x58; in the last, 52 / 13 = 4 and 58 / 11 = 5, so the width
    // decides and the cell is 4.
    for (const QSize frame : {QSize(c.columns * 2, c.rows * 2), QSize(c.columns * 3 + 10, c.rows * 3),
                              QSize(c.columns * 4, c.rows * 4 + 14)}) {
        // The margin of 10 pixels on every side keeps the probes just outside the icon within the
        // image, even when the icon fills its frame.
        QImage image = LayerPicture::canvas(frame.width() + 20, frame.height() + 20);
        QPainter painter(&image);
        painter.translate(10, 10);
        Glyph::paint(painter, QSizeF(frame), c.kind);
        painter.end();
        LayerPicture::save(image, QStringLiteral("glyph-%1-%2x%3").arg(QLatin1String(c.name)).arg(frame.width()).arg(frame.height()));

        const int cell = std::min(frame.width() / c.columns, frame.height() / c.rows);
        ASSERT_EQ(Glyph::cellSide(c.kind, QSizeF(frame)), cell);
        // The spare is 0, 10 or 14 pixels, so its half is whole. The heart in 49x33 leaves 49 - 39
        // = 10 across and starts at x = 10 + 5 = 15.
        const int x0 = 10 + (frame.width() - c.columns * cell) / 2;
        const int y0 = 10 + (frame.height() - c.rows * cell) / 2;
        const auto rows = Glyph::rows(c.kind);
        for (int r = 0; r < c.rows; ++r) {
            for (int col = 0; col < c.columns; ++col) {
                const std::optional<QColor> colour = Glyph::color(rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(col)]);
                // Both corners of the cell: crisp pixels fill it to its edges.
                for (const QPoint p : {QPoint(x0 + col * cell, y0 + r * cell),
                                       QPoint(x0 + col * cell + cell - 1, y0 + r * cell + cell - 1)}) {
                    // A table character without a colour is a hole: the canvas must show through
                    // it.
                    if (colour)
                        EXPECT_EQ(image.pixelColor(p), *colour) << r << "," << col;
                    else
                        EXPECT_TRUE(LayerPicture::isTransparent(image, p.x(), p.y())) << r << "," << col;
                }
            }
        }
        // Outside the icon nothing is painted.
        EXPECT_TRUE(LayerPicture::isTransparent(image, x0 - 1, y0 + c.rows * cell / 2));
        EXPECT_TRUE(LayerPicture::isTransparent(image, x0 + c.columns * cell, y0 + c.rows * cell / 2));
    }
}

// A table that changes size needs its row and column counts changed here too.
INSTANTIATE_TEST_SUITE_P(Kinds, GlyphKind,
                         testing::Values(KindCase{"heart", Glyph::Kind::heart, 11, 13},
                                         KindCase{"computer", Glyph::Kind::computer, 13, 13},
                                         KindCase{"plant", Glyph::Kind::plant, 13, 13},
                                         KindCase{"star", Glyph::Kind::star, 10, 10},
                                         KindCase{"picture", Glyph::Kind::picture, 13, 13},
                                         KindCase{"candy", Glyph::Kind::candy, 13, 13},
                                         KindCase{"tomato", Glyph::Kind::tomato, 15, 15}),
                         [](const testing::TestParamInfo<KindCase>& info) { return std::string(info.param.name); });

TEST(Glyph, HeartFillsATwentySixByTwentyTwoFrameWithTwoPointCells)
{
    QImage image = LayerPicture::canvas(26, 22);
    QPainter painter(&image);
    Glyph::paint(painter, QSizeF(26, 22), Glyph::Kind::heart);
    painter.end();
    // 26 / 13 and 22 / 11 both give 2, so no margin is left and table cell (column, row) starts at
    // pixel (2 * column, 2 * row).
    EXPECT_EQ(Glyph::cellSide(Glyph::Kind::heart, QSizeF(26, 22)), 2);
    // "..rrr...rrr.." on top: the first red cell begins at x = 4.
    EXPECT_TRUE(LayerPicture::isTransparent(image, 3, 0));
    EXPECT_EQ(image.pixelColor(4, 0), QColor(0xBC, 0x49, 0x3B));
    // The tip, "......r......", ends on the frame's last row.
    EXPECT_EQ(image.pixelColor(12, 21), QColor(0xBC, 0x49, 0x3B));
    // The tip is column 6 of row 10, covering x = 12 to 13 and y = 20 to 21. These two probes are
    // opposite corners of it.
    EXPECT_EQ(image.pixelColor(13, 20), QColor(0xBC, 0x49, 0x3B));
    EXPECT_TRUE(LayerPicture::isTransparent(image, 14, 21));
}

// Every kind side by side, also for a person to look at: each draws inside its own frame,
// centred in it.
TEST(Glyph, AllKindsSideBySide)
{
    constexpr int kCell = 4;
    constexpr int kSide = 16 * kCell;
    const QColor background(0xF5, 0xE9, 0xD8);
    QImage image = LayerPicture::canvas(static_cast<int>(std::size(Glyph::kAllKinds)) * kSide, kSide, background);
    QPainter painter(&image);
    int index = 0;
    // The index places each glyph in the next square and ends as the number drawn, which bounds
    // the loop of checks below.
    for (Glyph::Kind kind : Glyph::kAllKinds)
        Glyph(kind).paint(painter, QRectF(index++ * kSide, 0, kSide, kSide));
    painter.end();
    LayerPicture::save(image, QStringLiteral("glyph-all"));

    const QImage empty = LayerPicture::canvas(image.width(), image.height(), background);
    for (int i = 0; i < index; ++i) {
        const QRect frame(i * kSide, 0, kSide, kSide);
        // The copies start at 0, 0, so the bounds are moved back to the strip's coordinates before
        // they meet the frame. Tolerance 0 counts even the faintest change.
        const QRect drawn = LayerPicture::differenceBounds(image.copy(frame), empty.copy(frame), 0).translated(frame.topLeft());
        ASSERT_FALSE(drawn.isEmpty()) << "glyph " << i;
        EXPECT_TRUE(frame.contains(drawn)) << "glyph " << i;
        const int cell = Glyph::cellSide(Glyph::kAllKinds[i], QSizeF(frame.size()));
        // One cell of slack: clear cells along one edge of a table shift the centre of what is
        // drawn, and the centre of a QRect is rounded to whole pixels.
        EXPECT_LE(std::abs(drawn.center().x() - frame.center().x()), cell) << "glyph " << i;
        EXPECT_LE(std::abs(drawn.center().y() - frame.center().y()), cell) << "glyph " << i;
    }
}

} // namespace
