/*
 * Splits the game screen's height into header, drawer and stage, then sizes the cards, the desk
 * and the close-up from those bands. The height class picks mostly fixed numbers, and the drawer
 * scales with the height in the tall class alone. The stage takes what the other two leave, and
 * its height drives the desk and close-up widths. Nothing is cached, so each call works from
 * m_size again.
 */
#include "studio/Layout.h"

#include <algorithm>

namespace {

// The tall drawer grows with the window between these heights.
constexpr double kTallDrawerShare = 0.451;
constexpr double kTallDrawerLeast = 324;
constexpr double kTallDrawerMost = 384;
// The card row is what the tall drawer leaves after its tabs, button and paddings.
constexpr double kTallDrawerChrome = 198;
// The desk is drawn width x 0.9 width.
constexpr double kDeskAspect = 0.9;
constexpr double kCloseUpShare = 1.022;
constexpr double kCloseUpOverhang = 1.04;

} // namespace

Layout::HeightClass Layout::heightClass() const
{
    const double height = m_size.height();
    if (height < kMediumFrom)
        return HeightClass::compact;
    if (height < kTallFrom)
        return HeightClass::medium;
    return HeightClass::tall;
}

double Layout::headerHeight() const
{
    switch (heightClass()) {
    case HeightClass::compact: return 45;
    case HeightClass::medium: return 50;
    case HeightClass::tall: return 58;
    }
    return 58;
}

double Layout::drawerHeight() const
{
    switch (heightClass()) {
    case HeightClass::compact: return 255;
    case HeightClass::medium: return 291;
    case HeightClass::tall:
        // At height 705 the share gives 318, so 324 is used; 800 gives 360.8; from about 852 up it
        // stays at 384.
        return std::min(std::max(kTallDrawerShare * m_size.height(), kTallDrawerLeast), kTallDrawerMost);
    }
    return kTallDrawerMost;
}

double Layout::stageHeight() const
{
    // In the compact class the floor wins below 435 (45 + 255 + 135), and the three bands together
    // are then taller than the screen.
    return std::max(m_size.height() - headerHeight() - drawerHeight(), kLeastStage);
}

double Layout::cardHeight() const
{
    switch (heightClass()) {
    case HeightClass::compact: return 110;
    case HeightClass::medium: return 125;
    case HeightClass::tall: return drawerHeight() - kTallDrawerChrome;
    }
    return 125;
}

QRectF Layout::stageFrame() const
{
    return {kStageInset, headerHeight(), m_size.width() - 2 * kStageInset, stageHeight()};
}

double Layout::deskWidth(double limit) const
{
    const double margin = heightClass() == HeightClass::compact ? 14 : 18;
    // At height 650 the stage is 309, so the desk is (309 - 18) / 0.9 = 323 wide, unless limit -
    // 10 is smaller.
    return std::min((stageHeight() - margin) / kDeskAspect, limit - 10);
}

double Layout::sceneWidth(double limit) const
{
    return std::min(stageHeight() * kCloseUpShare, limit * kCloseUpOverhang);
}
