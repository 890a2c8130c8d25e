/*
 * Checks that the tray icon can be made out on light and dark panels. One test paints the icon on
 * a panel colour and counts the solid pixels whose contrast with the bare panel is high enough;
 * the other lays four sizes side by side and saves the strips as pictures.
 */
#include "shell/TrayIcon.h"

#include <QDir>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Relative luminance of an sRGB colour, from 0 for black to 1 for white. Each channel is made
// linear before weighting, since stored values are not proportional to light.
double luminance(QColor colour)
{
    const auto channel = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
}

// Runs from 1 for equal colours to (1 + 0.05) / (0 + 0.05) = 21 for black and white. The order of
// the arguments makes no difference.
double contrast(QColor a, QColor b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

struct Panel {
    const char* name;
    QColor colour;
};

class TrayIconPanel : public testing::TestWithParam<Panel> {};

// A good share of the icon stands out from the panel, light or dark, so its shape reads.
TEST_P(TrayIconPanel, ReadsOnThePanel)
{
    const Panel& panel = GetParam();
    for (const int pixels : {22, 32}) {
        const QImage icon = TrayIcon::picture(pixels);
        QImage onPanel(icon.size(), QImage::Format_RGB32);
        onPanel.fill(panel.colour);
        // The temporary painter ends with this statement, so the image is complete before the
        // loops read it.
        QPainter(&onPanel).drawImage(0, 0, icon);
        int opaque = 0;
        int standingOut = 0;
        for (int y = 0; y < icon.height(); ++y) {
            for (int x = 0; x < icon.width(); ++x) {
                // Opacity comes from the icon, since the painted panel has none. Pixels less than
                // half opaque are mostly panel colour and would blur the count.
                if (icon.pixelColor(x, y).alphaF() < 0.5)
                    continue;
                ++opaque;
                if (contrast(onPanel.pixelColor(x, y), panel.colour) >= 4.5)
                    ++standingOut;
            }
        }
        // Integer division makes this 60 at 22 pixels and 128 at 32, so an almost empty icon
        // cannot pass on a handful of good pixels.
        ASSERT_GT(opaque, pixels * pixels / 8) << pixels;
        // More than a quarter is enough, because a part that stands out on a light panel may sink
        // into a dark one.
        EXPECT_GT(standingOut, opaque / 4) << pixels << " px: " << standingOut << " of " << opaque;
    }
}

INSTANTIATE_TEST_SUITE_P(Panels, TrayIconPanel,
                         testing::Values(Panel{"light", QColor(0xF2, 0xF2, 0xF2)}, Panel{"dark", QColor(0x1E, 0x1E, 0x22)},
                                         Panel{"ink", QColor(0x50, 0x33, 0x2A)}),
                         [](const testing::TestParamInfo<Panel>& info) { return std::string(info.param.name); });

// Panels with the icon at its common sizes, for a person to look at.
TEST(TrayIcon, PicturesOnLightAndDarkPanels)
{
    const QString folder = QStringLiteral(HEARTHNOOK_SHELL_PICTURES);
    QDir().mkpath(folder);
    for (const Panel& panel : {Panel{"light", QColor(0xF2, 0xF2, 0xF2)}, Panel{"dark", QColor(0x1E, 0x1E, 0x22)}}) {
        // One gap of 8 comes before each icon: they start at 8, 38, 70 and 110, and the last ends
        // at 158, the strip's width.
        QImage strip(4 * 8 + 22 + 24 + 32 + 48, 56, QImage::Format_RGB32);
        strip.fill(panel.colour);
        QPainter painter(&strip);
        int x = 8;
        for (const int pixels : {22, 24, 32, 48}) {
            const QImage icon = TrayIcon::picture(pixels);
            EXPECT_EQ(icon.size(), QSize(pixels, pixels));
            painter.drawImage(x, (strip.height() - pixels) / 2, icon);
            x += pixels + 8;
        }
        // The painter has to finish before the image is saved.
        painter.end();
        EXPECT_TRUE(strip.save(folder + QStringLiteral("/tray-") + QLatin1String(panel.name) + QStringLiteral(".png")));
    }
}

} // namespace
