/*
 * Paints the moving layer of steam and sleep letters at chosen moments and examines the pixels.
 * The context's date is turned into a time within a 120 second period, and the layer shows the
 * state at the start of the current frame, of which there are 15 a second. Tests therefore paint a
 * little after a frame starts and compare with the positions that puff() and letter() give for the
 * start itself. Some pictures are also saved through LayerPicture for viewing.
 */
#include "scene/Ambience.h"

#include "LayerPicture.h"
#include "scene/ArtCaches.h"
#include "scene/ArtGeometry.h"
#include "scene/LayerImage.h"
#include "scene/Palette.h"
#include "scene/ResourceBundle.h"
#include "scene/ResourceNames.h"
#include "scene/Sprite.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <queue>
#include <string>

namespace {

using LayerPicture::kSceneHeight;
using LayerPicture::kSceneWidth;

const QRectF kScene(0, 0, kSceneWidth, kSceneHeight);
// A whole multiple of the ambience's period after the reference date, so t = seconds past it.
const Date kPeriodStart{120.0 * 6'574'320};

// A context that lets the layer draw, t seconds into the period. Animated::Yes alone isn't enough:
// the flag after it must be false, as DrawsNothingWithoutMotion shows.
FrameContext moving(double t)
{
    return FrameContext{kPeriodStart.addingSeconds(t), Animated::Yes, false, std::nullopt};
}

QImage paintAmbience(const Ambience& ambience, const FrameContext& context)
{
    QImage image = LayerPicture::sceneCanvas();
    QPainter painter(&image);
    ambience.paint(painter, kScene, context);
    return image;
}

// Works for pictures painted on the transparent canvas, where a single pixel with any alpha means
// that something was drawn.
bool isBlank(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) != 0)
                return false;
        }
    }
    return true;
}

// Separate blobs of clearly painted pixels, and the topmost row any of them reaches.
struct Blobs {
    int count = 0;
    // Stays -1 while nothing has been found.
    int top = -1;
};

// Counts blobs by flood fill: each painted pixel not seen before starts a new blob, and everything
// connected to it is marked at once. Pixels join only through their four sides, so squares that
// touch at a corner count as two. A pixel is painted if its alpha is strictly above the threshold.
Blobs blobs(const QImage& image, int threshold)
{
    Blobs found;
    std::vector<bool> seen(static_cast<std::size_t>(image.width() * image.height()));
    const auto painted = [&](int x, int y) { return qAlpha(image.pixel(x, y)) > threshold; };
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (seen[static_cast<std::size_t>(y * image.width() + x)] || !painted(x, y))
                continue;
            // Rows are scanned from the top, so the first painted pixel found lies in the topmost
            // row.
            if (found.top < 0)
                found.top = y;
            ++found.count;
            std::queue<QPoint> queue;
            queue.push({x, y});
            seen[static_cast<std::size_t>(y * image.width() + x)] = true;
            while (!queue.empty()) {
                const QPoint p = queue.front();
                queue.pop();
                for (const QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                    const QPoint q = p + step;
                    if (q.x() < 0 || q.y() < 0 || q.x() >= image.width() || q.y() >= image.height())
                        continue;
                    const auto index = static_cast<std::size_t>(q.y() * image.width() + q.x());
                    if (seen[index] || !painted(q.x(), q.y()))
                        continue;
                    // Marked when queued rather than when taken out, so a pixel reached from
                    // several neighbours enters the queue once.
                    seen[index] = true;
                    queue.push(q);
                }
            }
        }
    }
    return found;
}

TEST(Ambience, DrawsNothingWithoutMotion)
{
    const Ambience ambience(true, true, true);
    // Covers motion switched off, the second flag set, and both together. Either one is enough to
    // leave the canvas empty, even with all three of the ambience's own switches on.
    for (const FrameContext& context : {FrameContext{kPeriodStart, Animated::No, false, std::nullopt},
                                        FrameContext{kPeriodStart, Animated::Yes, true, std::nullopt},
                                        FrameContext{kPeriodStart, Animated::No, true, std::nullopt}})
        EXPECT_TRUE(isBlank(paintAmbience(ambience, context)));
}

// One kind of mug with the values its steam should have. The rise is a fraction of the scene's
// height.
struct SteamCase {
    const char* name;
    bool hot;
    int puffs;
    double rise;
    // The ambience frame (of 15 a second) to look at: one where neighbouring puffs are
    // far enough apart in age to show as separate squares.
    int frame;
};

// The time shown by a frame, and a context a little after its start.
double frameTime(int frame)
{
    return frame / DeskTimeline::kAmbienceRate;
}

class AmbienceSteam : public testing::TestWithParam<SteamCase> {};

TEST_P(AmbienceSteam, ShowsItsPuffsRisingFromTheMug)
{
    const SteamCase& c = GetParam();
    const Ambience ambience(true, c.hot, false);
    const Ambience::Steam steam = c.hot ? Ambience::kHotSteam : Ambience::kCalmSteam;
    EXPECT_EQ(steam.puffs, c.puffs);
    const double t = frameTime(c.frame);
    // A frame lasts about 0.067 s, so 0.01 s later is still the same frame. Painting exactly at
    // the boundary could fall into the frame before it through rounding.
    const QImage image = paintAmbience(ambience, moving(t + 0.01));
    LayerPicture::save(image, QStringLiteral("ambience-steam-%1").arg(QLatin1String(c.name)));
    const Blobs found = blobs(image, 20);
    EXPECT_EQ(found.count, c.puffs);
    // The oldest puff is the highest, below the steam's reach.
    double oldest = 0;
    // Puffs are spaced evenly over one life, so three puffs start at ages 0, 1/3 and 2/3. Only the
    // fraction is kept, because a puff that reaches age 1 begins again at the mug.
    for (int k = 0; k < c.puffs; ++k) {
        const double age = static_cast<double>(k) / c.puffs + steam.speed * t;
        oldest = std::max(oldest, age - std::floor(age));
    }
    EXPECT_NEAR(found.top, (ArtGeometry::kSteam.y - c.rise * oldest) * kSceneHeight, 2);
    // The middle of each puff must be white at that puff's own opacity, which ties the painted
    // picture to what puff() reports.
    for (int k = 0; k < c.puffs; ++k) {
        const Ambience::Mote puff = ambience.puff(k, t, kScene.size());
        const QPoint centre = puff.rect.center().toPoint();
        const QColor colour = LayerPicture::pixel(image, centre.x(), centre.y());
        EXPECT_TRUE(LayerPicture::near(colour, QColor(255, 255, 255, static_cast<int>(std::lround(255 * puff.opacity))), 3))
            << k << " " << LayerPicture::describe(colour);
    }
}

// Frame 6 is 0.4 s into the period and frame 2 about 0.13 s.
INSTANTIATE_TEST_SUITE_P(Mugs, AmbienceSteam,
                         testing::Values(SteamCase{"calm", false, 3, 0.086, 6}, SteamCase{"hot", true, 6, 0.18, 2}),
                         [](const testing::TestParamInfo<SteamCase>& info) { return std::string(info.param.name); });

TEST(Ambience, HotSteamRisesFaster)
{
    const Ambience calm(true, false, false);
    const Ambience hot(true, true, false);
    const double step = 0.2;
    // How far puff 0 climbs between 0.1 s and 0.3 s. The earlier top comes first in the
    // subtraction because y grows downwards, so rising gives a positive number. The puff must not
    // start over in between, or its jump back down would spoil the result.
    const auto climb = [&](const Ambience& ambience) {
        return ambience.puff(0, 0.1, kScene.size()).rect.top() - ambience.puff(0, 0.1 + step, kScene.size()).rect.top();
    };
    EXPECT_GT(climb(hot), 2 * climb(calm));
}

TEST(Ambience, SleepLettersAreInkAndRiseToTheRight)
{
    const Ambience ambience(false, false, true);
    // Letter 0 at age 0.5 and letter 1 at age 0 (invisible): 0.3 t = 0.5 in frame 25.
    const double t = frameTime(25);
    const QImage image = paintAmbience(ambience, moving(t + 0.01));
    LayerPicture::save(image, QStringLiteral("ambience-sleep"));
    const Ambience::Mote letter = Ambience::letter(0, t, kScene.size());
    // At half its life the letter has moved 0.026 of the scene's width to the right and 0.0535 of
    // its height upwards from its starting point.
    EXPECT_NEAR(letter.rect.center().x(), (ArtGeometry::kSleepLetters.x + 0.026) * kSceneWidth, 1e-9);
    EXPECT_NEAR(letter.rect.center().y(), (ArtGeometry::kSleepLetters.y - 0.0535) * kSceneHeight, 1e-9);
    EXPECT_NEAR(letter.opacity, Ambience::kLetterOpacity, 1e-9);
    // Some pixel of the letter, near its middle, is the palette's ink at the letter's opacity.
    bool found = false;
    // The exact middle may lie in a gap of the glyph, so a square of 17 by 17 pixels around it is
    // searched until one matches.
    for (int dy = -8; dy <= 8 && !found; ++dy) {
        for (int dx = -8; dx <= 8 && !found; ++dx) {
            const QPoint p = letter.rect.center().toPoint() + QPoint(dx, dy);
            QColor expected = Palette::ink;
            expected.setAlpha(static_cast<int>(std::lround(255 * Ambience::kLetterOpacity)));
            found = LayerPicture::near(LayerPicture::pixel(image, p.x(), p.y()), expected, 3);
        }
    }
    EXPECT_TRUE(found);
    // Nothing is drawn far from the letter.
    const Blobs painted = blobs(image, 0);
    // With a threshold of 0 even the faintest pixel counts, so a visible second letter apart from
    // this one would raise the number.
    EXPECT_EQ(painted.count, 1);
    EXPECT_GT(painted.top, letter.rect.top() - 1);
}

TEST(Ambience, TimeWrapsAtItsPeriod)
{
    // 121.5 s is one period and 1.5 s. A date one second before the reference wraps up to 119
    // instead of giving -1, and a date that is not a number gives 0.
    EXPECT_DOUBLE_EQ(Ambience::time(kPeriodStart.addingSeconds(121.5)), 1.5);
    EXPECT_DOUBLE_EQ(Ambience::time(Date{-1}), 119);
    EXPECT_EQ(Ambience::time(Date{std::nan("")}), 0);
}

// Frames of the whole layer over the desk art, a second apart, also for a person to look
// at: the steam rises over the mug, the sleep letters over the pet, and the layer moves
// from one second to the next.
TEST(Ambience, PicturesOnTheDesk)
{
    ArtCaches bundle(ResourceBundle::artDirectory());
    for (Mood mood : kAllMoods) {
        const LayerImage mug(ResourceNames::decor(Decor::mug, mood, 0), kScene.size(), bundle.anchors(),
                             bundle.sprites());
        const LayerImage pet(ResourceNames::decor(Decor::pet, mood, 0), kScene.size(), bundle.anchors(),
                             bundle.sprites());
        // The frames are dereferenced below, so the test has to stop here if either is absent.
        ASSERT_TRUE(mug.frame() && pet.frame());
        QImage art = LayerPicture::sceneCanvas(QColor(0x30, 0x28, 0x30));
        {
            // The block ends this painter before the finished art is copied and compared.
            QPainter painter(&art);
            Sprite(ResourceNames::base(mood), bundle.sprites()).paint(painter, kScene);
            mug.paint(painter);
            pet.paint(painter);
        }
        // The steam is hot at night.
        const bool hot = mood == Mood::night;
        std::vector<QImage> frames;
        for (int second = 0; second < 2; ++second) {
            // The copy shares its pixels with the art until the painter writes to it, so the art
            // stays unchanged for the comparison.
            QImage image = art;
            QPainter painter(&image);
            Ambience(true, hot, true).paint(painter, kScene, moving(0.7 + second));
            // Painting has to be finished before the image is saved, compared and moved into the
            // list.
            painter.end();
            LayerPicture::save(image, QStringLiteral("ambience-desk-mood%1-%2").arg(rawValue(mood)).arg(second));

            const QRect changed = LayerPicture::differenceBounds(art, image);
            ASSERT_FALSE(changed.isEmpty()) << "mood " << rawValue(mood);
            // Everything rises: nothing is drawn below the objects it belongs to.
            EXPECT_LE(changed.bottom(), std::max(mug.frame()->bottom(), pet.frame()->bottom())) << "mood " << rawValue(mood);
            // One rectangle encloses all changes, steam and letters together, so it is compared
            // with each object only from left to right.
            const auto overlapsAcross = [&](const QRectF& object) {
                return changed.left() <= object.right() && changed.right() >= object.left();
            };
            EXPECT_TRUE(overlapsAcross(*mug.frame())) << "mood " << rawValue(mood) << ": no steam over the mug";
            EXPECT_TRUE(overlapsAcross(*pet.frame())) << "mood " << rawValue(mood) << ": no sleep letters over the pet";
            frames.push_back(std::move(image));
        }
        EXPECT_FALSE(LayerPicture::differenceBounds(frames[0], frames[1]).isEmpty()) << "mood " << rawValue(mood);
    }
}

} // namespace
