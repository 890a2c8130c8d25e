/*
 * Computes and paints steam puffs and sleep letters purely from the time, so no mote keeps state
 * between frames. time() folds a frame's date into one period, puff() and letter() turn that time
 * into a rectangle and an opacity, and paint() fills the shapes. area() and drawn() call the same
 * two functions, so a changed path reaches the painting and the reported rectangles together.
 * Unlike paint(), they do not check whether motion is on.
 */
#include "scene/Ambience.h"

#include "desk/Localized.h"
#include "scene/ArtGeometry.h"
#include "scene/PainterState.h"
#include "scene/Palette.h"

#include <QFont>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

// Rounds down rather than toward zero, so a negative value wraps too: -0.25 gives 0.75.
double fraction(double value)
{
    return value - std::floor(value);
}

// Letters are laid out once at this size and scaled, so they grow smoothly rather than in
// whole-pixel font steps.
constexpr double kLayoutSize = 100;

// Rounded display families first, where the desktop has one; the generic sans serif last.
QFont letterFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("M PLUS Rounded 1c"), QStringLiteral("Nunito"), QStringLiteral("Varela Round"),
                      QStringLiteral("Quicksand"), QStringLiteral("sans-serif")});
    font.setWeight(QFont::Black);
    font.setPixelSize(static_cast<int>(kLayoutSize));
    return font;
}

} // namespace

double Ambience::time(Date frame)
{
    // The remainder of an infinity is not a number and would spread to every position and opacity.
    if (!std::isfinite(frame.sinceReference))
        return 0;
    const double t = std::fmod(frame.sinceReference, kPeriod);
    // The remainder keeps the date's sign: 10 s before the reference gives -10, which becomes 110.
    return t < 0 ? t + kPeriod : t;
}

Ambience::Mote Ambience::puff(int c, double t, QSizeF scene) const
{
    const Steam steam = m_hot ? kHotSteam : kCalmSteam;
    // The first term spaces the puffs evenly over one life: of three calm puffs, puff 1 at t = 1
    // is at p = 1/3 + 0.4 = 0.733.
    const double p = fraction(static_cast<double>(c) / steam.puffs + steam.speed * t);
    const double x = (ArtGeometry::kSteam.x + 0.011 * std::sin(8 * p + c)) * scene.width();
    const double y = (ArtGeometry::kSteam.y - steam.rise * p) * scene.height();
    const double side = (0.011 + 0.014 * p) * scene.width();
    // The sine is zero at both ends of a life, which hides the jump back to the mug. At p = 0.733
    // the opacity is 0.78 * 0.743, about 0.58.
    return {QRectF(x - side / 2, y, side, side), kPuffOpacity * std::sin(p * ArtGeometry::kPi)};
}

Ambience::Mote Ambience::letter(int k, double t, QSizeF scene)
{
    // Half a life lies between the two letters, so one is at its strongest as the other starts
    // over.
    const double p = fraction(0.5 * k + kLetterSpeed * t);
    const double size = (0.024 + 0.022 * p) * scene.width();
    const QPointF centre((ArtGeometry::kSleepLetters.x + 0.052 * p) * scene.width(),
                         (ArtGeometry::kSleepLetters.y - 0.107 * p) * scene.height());
    return {QRectF(centre.x() - size, centre.y() - size / 2, 2 * size, size),
            kLetterOpacity * std::sin(p * ArtGeometry::kPi)};
}

QRectF Ambience::area(QSizeF scene) const
{
    // Every puff and letter runs through the same life, each from its own start: one of
    // each followed over its life covers them all.
    constexpr int kSteps = 64;
    QRectF covered;
    const double speed = (m_hot ? kHotSteam : kCalmSteam).speed;
    for (int step = 0; step <= kSteps; ++step) {
        const double p = static_cast<double>(step) / kSteps;
        if (m_steam) {
            const int puffs = (m_hot ? kHotSteam : kCalmSteam).puffs;
            // Solves puff()'s phase for the time at which puff c reaches p. The added 1 is a whole
            // life: it keeps the time from going negative and drops out in fraction(). Each puff
            // is followed because c also shifts its sideways wobble.
            for (int c = 0; c < puffs; ++c)
                covered |= puff(c, (p - static_cast<double>(c) / puffs + 1) / speed, scene).rect;
        }
        // A letter's path depends on p alone, so letter 0 stands for both.
        if (m_sleeping)
            covered |= letter(0, p / kLetterSpeed, scene).rect;
    }
    // The puffs wobble between the steps and antialiasing reaches a pixel beyond.
    const double margin = 0.004 * scene.width() + 2;
    // With nothing to draw the result stays empty; the margin would turn it into a small rectangle
    // at the origin.
    return covered.isEmpty() ? covered : covered.adjusted(-margin, -margin, margin, margin);
}

// Matches paint() only for the same scene size and the same time() result. The rectangles are
// relative to the scene's top-left corner, which paint() adds by translating.
std::vector<QRectF> Ambience::drawn(double t, QSizeF scene) const
{
    std::vector<QRectF> rects;
    // Antialiasing reaches a pixel beyond each mote.
    constexpr double kMargin = 1;
    if (m_steam) {
        const int puffs = (m_hot ? kHotSteam : kCalmSteam).puffs;
        for (int c = 0; c < puffs; ++c)
            rects.push_back(puff(c, t, scene).rect.adjusted(-kMargin, -kMargin, kMargin, kMargin));
    }
    if (m_sleeping) {
        for (int k = 0; k < kLetters; ++k)
            rects.push_back(letter(k, t, scene).rect.adjusted(-kMargin, -kMargin, kMargin, kMargin));
    }
    return rects;
}

void Ambience::paint(QPainter& painter, const QRectF& scene, const FrameContext& context) const
{
    if (!context.motion() || scene.isEmpty() || (!m_steam && !m_sleeping))
        return;
    const double t = time(context.frameDate(DeskTimeline::kAmbienceRate));
    const PainterState guard(painter);
    painter.translate(scene.topLeft());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(Qt::NoPen);

    if (m_steam) {
        const int puffs = (m_hot ? kHotSteam : kCalmSteam).puffs;
        for (int c = 0; c < puffs; ++c) {
            const Mote mote = puff(c, t, scene.size());
            QColor white(Qt::white);
            white.setAlphaF(static_cast<float>(std::clamp(mote.opacity, 0.0, 1.0)));
            const double corner = kPuffCorner * mote.rect.width();
            QPainterPath square;
            square.addRoundedRect(mote.rect, corner, corner);
            painter.fillPath(square, white);
        }
    }

    if (m_sleeping) {
        // Made once: shaping the letter anew on every frame cost more than filling it.
        static const QPainterPath z = [] {
            QPainterPath path;
            path.addText(0, 0, letterFont(), localized("z"));
            return path;
        }();
        const QPointF middle = z.boundingRect().center();
        for (int k = 0; k < kLetters; ++k) {
            const Mote mote = letter(k, t, scene.size());
            QColor ink = Palette::ink;
            ink.setAlphaF(static_cast<float>(std::clamp(mote.opacity, 0.0, 1.0)));
            const PainterState letterGuard(painter);
            // The transforms reach the path in reverse order: its middle moves to the origin, it
            // shrinks from the layout size, then it lands on the mote's centre. A height of 20
            // scales by 0.2.
            painter.translate(mote.rect.center());
            painter.scale(mote.rect.height() / kLayoutSize, mote.rect.height() / kLayoutSize);
            painter.translate(-middle);
            painter.fillPath(z, ink);
        }
    }
}
