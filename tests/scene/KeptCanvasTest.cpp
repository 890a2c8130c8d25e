#include "scene/KeptCanvas.h"

#include <gtest/gtest.h>

#include <QRegion>

#include <string>
#include <vector>

namespace {

struct JoinCase {
    const char* name;
    std::vector<QRect> rects;
    // At most this many rectangles come back.
    std::size_t most;
};

class JoinedRects : public testing::TestWithParam<JoinCase> {};

TEST_P(JoinedRects, CoverTheRegionWithoutOverlapping)
{
    const JoinCase& row = GetParam();
    QRegion region;
    for (const QRect& rect : row.rects)
        region += rect;
    const std::vector<QRect> joined = joinedRects(region);
    QRegion covered;
    for (std::size_t i = 0; i < joined.size(); ++i) {
        for (std::size_t j = i + 1; j < joined.size(); ++j)
            EXPECT_FALSE(joined[i].intersects(joined[j])) << i << " and " << j << " overlap";
        covered += joined[i];
    }
    EXPECT_TRUE((region - covered).isEmpty()) << "leaves out " << (region - covered).boundingRect().x() << ","
                                              << (region - covered).boundingRect().y();
    EXPECT_LE(joined.size(), row.most);
}

INSTANTIATE_TEST_SUITE_P(
    Regions, JoinedRects,
    testing::Values(JoinCase{"empty", {}, 0}, JoinCase{"one", {QRect(10, 20, 30, 40)}, 1},
                    // The blades of a fan: a ring of small pieces around its hub.
                    JoinCase{"fanBlades",
                             {QRect(100, 100, 20, 8), QRect(122, 104, 8, 20), QRect(100, 126, 20, 8),
                              QRect(90, 104, 8, 20), QRect(104, 112, 12, 10)},
                             1},
                    // Two far corners of a large canvas stay apart.
                    JoinCase{"farCorners", {QRect(0, 0, 60, 60), QRect(900, 1400, 60, 60)}, 2},
                    // A long strip of bulbs and a mug's steam far beneath it.
                    JoinCase{"bulbsAndSteam",
                             {QRect(10, 10, 12, 12), QRect(40, 14, 12, 12), QRect(70, 10, 12, 12),
                              QRect(100, 14, 12, 12), QRect(300, 600, 40, 60)},
                             2},
                    // Rectangles whose joins grow into one reaching an earlier one.
                    JoinCase{"growingJoins",
                             {QRect(0, 0, 100, 10), QRect(0, 200, 100, 10), QRect(0, 20, 100, 180)}, 1}),
    [](const testing::TestParamInfo<JoinCase>& info) { return std::string(info.param.name); });

} // namespace
