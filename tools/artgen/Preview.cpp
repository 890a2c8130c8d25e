/*
 * Composes a contact sheet of nine desks from the images in an ArtBook, without running the scene
 * itself. scenePreview gives each desk a thread, an image and a painter; paintDesk then fixes the
 * stacking order and calls a Stage to draw each layer. Stage turns scene units and fractions into
 * pixels, and adds the shadows, clock faces, screen, bulbs and steam that are drawn by code.
 * Everything is painted straight over what is already there, so the order of the calls decides
 * what covers what.
 */
#include "Preview.h"

#include "Shade.h"
#include "Shapes.h"

#include "desk/Decor.h"
#include "scene/ArtGeometry.h"
#include "scene/Palette.h"
#include "scene/ResourceNames.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <array>
#include <cmath>
#include <thread>
#include <vector>

using namespace ArtGeometry;

namespace {

// These lists are stacking orders, not just sets: an entry paints over the ones before it. The
// mat, for instance, has to lead the front list so that the keys and mouse land on top of it.
constexpr std::array<Decor, 10> kWallOrder{Decor::paper, Decor::drapes, Decor::sill,  Decor::memo, Decor::shelf,
                                           Decor::library, Decor::frame, Decor::clock, Decor::ivy,  Decor::garland};
constexpr std::array<Decor, 3> kBackOrder{Decor::books, Decor::screen, Decor::speaker};
constexpr std::array<Decor, 7> kFrontOrder{Decor::mat, Decor::timer, Decor::keys, Decor::mouse,
                                           Decor::pet, Decor::plant, Decor::mug};

// Draws onto one painter at one width, with the height fixed at 0.9 of it. The book and the
// painter are held by reference and must outlive the stage. The methods are const although they
// draw, because the stage's own fields do not change.
class Stage {
public:
    Stage(const ArtBook& book, QPainter& painter, double width) : m_book(book), m_p(painter), m_w(width), m_h(width * 0.9)
    {
    }

    double u() const { return m_w / kSceneUnits; }
    QPointF centre() const { return {m_w / 2, m_h / 2}; }

    // A name that is not in the book draws nothing. An entry without an anchor is stretched over
    // the whole area; otherwise the anchor picks the rectangle inside it. origin is a shift in
    // pixels.
    void image(const QString& name, QSizeF area, QPointF origin = {}) const
    {
        const ArtBook::Entry* entry = m_book.find(name);
        if (entry == nullptr)
            return;
        if (!entry->anchor) {
            m_p.drawImage(QRectF(origin, area), entry->image);
            return;
        }
        m_p.drawImage(entry->anchor->rect(area).translated(origin), entry->image);
    }

    // The image with a soft drop shadow, as the scene gives wall objects.
    void shadowed(const QString& name, double blur, QPointF offset, double alpha) const
    {
        const ArtBook::Entry* entry = m_book.find(name);
        if (entry == nullptr || !entry->anchor)
            return;
        const QRectF rect = entry->anchor->rect({m_w, m_h});
        // Leaves three blur lengths and a little more on each side, so the shadow can fade out
        // before the layer ends. A blur of 8.4 pixels gives 25 + 2 = 27.
        const int margin = static_cast<int>(blur * 3) + 2;
        QImage shadow(rect.size().toSize() + QSize(2 * margin, 2 * margin), QImage::Format_ARGB32_Premultiplied);
        shadow.fill(Qt::transparent);
        {
            QPainter sp(&shadow);
            sp.drawImage(QRectF(QPointF(margin, margin), rect.size()), entry->image);
            // SourceIn keeps the drawn image's alpha as a stencil and replaces its colours with
            // ink, which turns the picture into its own silhouette. The inner scope ends this
            // painter before the pixels are blurred.
            sp.setCompositionMode(QPainter::CompositionMode_SourceIn);
            sp.fillRect(shadow.rect(), Shade::withAlpha(Palette::ink, alpha));
        }
        Shade::blur(shadow, blur);
        m_p.drawImage(rect.topLeft() + offset - QPointF(margin, margin), shadow);
        m_p.drawImage(rect, entry->image);
    }

    // Maps desk coordinates to pixels: one step along x moves by (kXx, kXy) units on the picture
    // and one along y by (kYx, kYy). The origin is the picture's centre, shifted vertically by
    // kDeskLevel.
    QTransform ground() const
    {
        const double k = u();
        return {kXx * k, kXy * k, kYx * k, kYy * k, m_w / 2, m_h / 2 + kDeskLevel * k};
    }

    // Lays a blurred shadow and then a sharper, unblurred core over it. With screen set the blur
    // is wider and the core covers the rectangles in kScreenFeet instead of the whole outline.
    void contactShadow(const GroundShape& shape, bool screen, Mood mood) const
    {
        QPainterPath path;
        if (shape.round)
            path.addEllipse(QRectF(shape.rect.x, shape.rect.y, shape.rect.width, shape.rect.height));
        else
            path.addRoundedRect(QRectF(shape.rect.x, shape.rect.y, shape.rect.width, shape.rect.height), shape.corner,
                                shape.corner);
        const QColor colour = mood == Mood::night ? QColor("#35153F") : QColor("#863F23");
        const QPainterPath mapped = ground().map(path);
        const double blur = u() * (screen ? 0.21 : 0.12);
        const int margin = static_cast<int>(blur * 3) + 2;
        // Rounding outwards to whole pixels lets the layer be drawn back at an integer position,
        // without resampling.
        const QRect area = mapped.boundingRect().toAlignedRect().adjusted(-margin, -margin, margin, margin);
        QImage layer(area.size(), QImage::Format_ARGB32_Premultiplied);
        layer.fill(Qt::transparent);
        {
            QPainter lp(&layer);
            lp.setRenderHint(QPainter::Antialiasing);
            lp.translate(-area.topLeft() + QPointF(0.11 * u(), 0));
            lp.fillPath(mapped, Shade::withAlpha(colour, 0.35));
        }
        Shade::blur(layer, blur);
        m_p.drawImage(area.topLeft(), layer);
        m_p.setRenderHint(QPainter::Antialiasing);
        if (screen) {
            for (const Rect& foot : kScreenFeet) {
                QPainterPath f;
                f.addRect(QRectF(foot.x, foot.y, foot.width, foot.height));
                m_p.fillPath(ground().map(f), Shade::withAlpha(colour, 0.4));
            }
        } else {
            m_p.fillPath(mapped, Shade::withAlpha(colour, 0.3));
        }
    }

    // The zero in the matrix keeps the digits' vertical strokes vertical, while their baseline
    // follows the desk's x axis, so they appear to stand on an upright face.
    void digits(const DigitalFace& face, const QColor& colour, int value) const
    {
        const double k = u();
        const QTransform plane(kXx * k, kXy * k, 0, kUpright * k, m_w / 2 + face.origin.x * k, m_h / 2 + face.origin.y * k);
        m_p.fillPath(plane.map(Shapes::faceDigits(value, face.cellWidth, face.rowHeight)), colour);
    }

    void dial() const
    {
        const double k = u();
        const QTransform plane(kXx * k, kXy * k, 0, kUpright * k, m_w / 2 + kClockDialOrigin.x * k,
                               m_h / 2 + kClockDialOrigin.y * k);
        QPainterPath hands;
        hands.moveTo(0, 0);
        // Angles are in radians, clockwise from twelve, hence sine for x and minus cosine for y,
        // which grows downwards. 2.3 points to the lower right, and 4.4 below to the lower left.
        hands.lineTo(std::sin(2.3) * kClockHourHand, -std::cos(2.3) * kClockHourHand);
        hands.moveTo(0, 0);
        hands.lineTo(std::sin(4.4) * kClockMinuteHand, -std::cos(4.4) * kClockMinuteHand);
        QPainterPathStroker stroker;
        stroker.setWidth(kClockHandWidth);
        stroker.setCapStyle(Qt::RoundCap);
        m_p.fillPath(plane.map(stroker.createStroke(hands)), QColor("#5D3840"));
        QPainterPath dot;
        dot.addEllipse(QPointF(0, 0), kClockCentreDot, kClockCentreDot);
        m_p.fillPath(plane.map(dot), QColor("#FF9500"));
        QPainterPath arc;
        // Starts the path at the top of the ring; without it arcTo would first draw a line from
        // the origin. The sweep of -250 degrees is clockwise, ending close to the minute hand at
        // about 252.
        arc.arcMoveTo(QRectF(-kClockArcRadius, -kClockArcRadius, 2 * kClockArcRadius, 2 * kClockArcRadius), 90);
        arc.arcTo(QRectF(-kClockArcRadius, -kClockArcRadius, 2 * kClockArcRadius, 2 * kClockArcRadius), 90, -250);
        stroker.setWidth(kClockArcWidth);
        m_p.fillPath(plane.map(stroker.createStroke(arc)), Palette::tangerine);
    }

    void monitor() const
    {
        // RGB32 ignores the alpha byte, so the plain six-digit colours below come out opaque.
        QImage frame(84, 48, QImage::Format_RGB32);
        for (int y = 0; y < 48; ++y) {
            for (int x = 0; x < 84; ++x) {
                // The two waves add at most 5.3, cut to 5, so the hilltop stays between rows 25
                // and 35. At x = 0 it is row 30: rows 30 to 36 get the darker green and the rest
                // the lighter one.
                const int hill = 30 + static_cast<int>(3.4 * std::sin(0.086 * x) + 1.9 * std::sin(0.16 * x));
                QRgb c = y < 10 ? 0x55B4EC : y < 20 ? 0x71C9F1 : y < 29 ? 0x9FDAF3 : 0xB3E9F6;
                if (y >= hill)
                    c = y > hill + 6 ? 0x8BC968 : 0x559F75;
                if ((x - 61) * (x - 61) + (y - 13) * (y - 13) < 30)
                    c = 0xFFE9A3;
                frame.setPixel(x, y, c);
            }
        }
        const double k = u();
        const QTransform plane(kXx * k, kXy * k, 0, kUpright * k, m_w / 2 + kScreenOrigin.x * k, m_h / 2 + kScreenOrigin.y * k);
        m_p.save();
        // An image cannot be mapped beforehand the way the paths are, so the painter itself takes
        // the transform, combined with its current one. The restore keeps it from affecting later
        // layers.
        m_p.setTransform(plane, true);
        m_p.drawImage(QRectF(kScreenGlass.x, kScreenGlass.y, kScreenGlass.width, kScreenGlass.height), frame);
        m_p.restore();
        const QTransform light(kXx * k, kXy * k, 0, kUpright * k, m_w / 2 + kScreenLightOrigin.x * k,
                               m_h / 2 + kScreenLightOrigin.y * k);
        QPainterPath disc;
        disc.addEllipse(QPointF(0, 0), kScreenLightRadius, kScreenLightRadius);
        m_p.fillPath(light.map(disc), QColor("#79FFC9"));
    }

    void bulbs(int style, Mood mood) const
    {
        const std::array<QColor, 3> colours{QColor("#FFB744"), QColor("#FFE775"), QColor("#FF757E")};
        const double brightness = mood == Mood::day ? 0.23 : mood == Mood::sunset ? 0.34 : 0.55;
        for (int i = 0; i < kBulbCount; ++i) {
            const Point b = garlandBulb(style, i);
            const QPointF c = centre() + QPointF(b.x, b.y) * u();
            const double r = kBulbRadius * u();
            QRadialGradient g(c, r);
            // Dividing by r turns 0.04 scene units into a share of the radius; the colour stays at
            // full strength up to there and then fades out.
            g.setColorAt(0.04 * u() / r, Shade::withAlpha(colours[static_cast<std::size_t>(style)], brightness));
            g.setColorAt(1, Shade::withAlpha(colours[static_cast<std::size_t>(style)], 0));
            QPainterPath disc;
            disc.addEllipse(c, r, r);
            m_p.fillPath(disc, g);
        }
    }

    void steam() const
    {
        for (int c = 0; c < 3; ++c) {
            // Freezes the rising steam at one moment. The puffs get p = 0.37, 0.70 and 0.04; p
            // sets height and size, and the sine makes them faint near both ends of the climb.
            const double p = std::fmod(c / 3.0 + 0.37, 1.0);
            const double x = (kSteam.x + 0.011 * std::sin(8 * p + c)) * m_w;
            const double y = (kSteam.y - 0.086 * p) * m_h;
            const double w = (0.011 + 0.014 * p) * m_w;
            QPainterPath puff;
            puff.addRoundedRect(QRectF(x - w / 2, y, w, w), 0.22 * w, 0.22 * w);
            m_p.fillPath(puff, QColor::fromRgbF(1, 1, 1, static_cast<float>(0.78 * std::sin(p * kPi))));
        }
        QFont font = m_p.font();
        font.setPixelSize(static_cast<int>(0.035 * m_w));
        font.setWeight(QFont::Black);
        m_p.setFont(font);
        m_p.setPen(Shade::withAlpha(Palette::ink, 0.7));
        m_p.drawText(QPointF((kSleepLetters.x + 0.02) * m_w, (kSleepLetters.y - 0.04) * m_h), QStringLiteral("z"));
    }

    void tower(int model, Mood mood) const
    {
        const double side = kTowerSide * m_w;
        // The tower is built in its own transparent square, so that the mood tint can be applied
        // to it without touching the desk behind.
        QImage square(QSize(static_cast<int>(side), static_cast<int>(side)), QImage::Format_ARGB32_Premultiplied);
        square.fill(Qt::transparent);
        QPainter tp(&square);
        tp.setRenderHint(QPainter::Antialiasing);
        tp.setRenderHint(QPainter::SmoothPixmapTransform);
        Stage inner(m_book, tp, m_w);
        const QSizeF area(side, side);
        inner.image(artName(Part::chassis, model % 3), area);
        QPainterPath opening;
        opening.moveTo(kOpening[0].x * side, kOpening[0].y * side);
        for (std::size_t i = 1; i < kOpening.size(); ++i)
            opening.lineTo(kOpening[i].x * side, kOpening[i].y * side);
        opening.closeSubpath();
        tp.save();
        // Parts show through the opening of the case alone. The clip is dropped before the fans
        // are drawn, so their discs are not cut by it.
        tp.setClipPath(opening);
        for (Part part : kAllParts) {
            if (part == Part::chassis)
                continue;
            inner.image(artName(part, model % ResourceNames::modelCount(part)), area);
        }
        tp.restore();
        const std::array<QColor, 3> accents{QColor("#FFBC59"), QColor("#FF8FAC"), QColor("#71FFDF")};
        const double tu = side / kTowerUnits;
        // Each fan in its own frame, as the tower draws them: a ring of the accent colour.
        const auto fan = [&](double a, double b, double c, double d, Point at, double radius, const QColor& colour) {
            // (a, b) is the direction of the face's horizontal axis and (c, d) that of its
            // vertical one. The case fans tilt up to the right with b negative, the others down to
            // the right; c is 0 throughout, so verticals stay upright.
            const QTransform frame(a * tu, b * tu, c * tu, d * tu, side / 2 + at.x * tu, side / 2 + at.y * tu);
            QPainterPath path;
            path.addEllipse(QPointF(0, 0), radius, radius);
            tp.fillPath(frame.map(path), colour);
            QPainterPath hub;
            hub.addEllipse(QPointF(0, 0), radius * 0.35, radius * 0.35);
            tp.fillPath(frame.map(hub), QColor(255, 255, 255, 200));
        };
        const QColor accent = accents[static_cast<std::size_t>(model % 3)];
        for (int k = 0; k < 2; ++k)
            fan(0.5, -0.3659982, 0, 0.9063078, caseFan(k), kFanRing * kCaseFanScale, accent);
        const int cooler = model % 3;
        if (cooler == kLiquidCooler)
            fan(0.8660254, 0.2113091, 0, 0.9063078, kCoolerFan, kPumpGlow, QColor("#FF75BD"));
        else
            fan(0.8660254, 0.2113091, 0, 0.9063078, kCoolerFan, kFanRing * kCoolerFanScale,
                cooler == 0 ? QColor("#FFAA63") : QColor("#57F7EC"));
        const int card = model % 6;
        for (int k = 0; k < cardFanCount(card); ++k)
            fan(0.8660254, 0.2113091, 0, 0.9063078, cardFan(k), kFanRing * kCardFanScale, QColor("#77FFDF"));
        fan(0.8660254, 0.2113091, 0, 0.9063078, kPowerLight, kPowerLightGlow, accent);
        // This painter has to finish before another one can open the same image for the tint.
        tp.end();
        if (mood != Mood::day) {
            QPainter tint(&square);
            // Multiply also colours the empty pixels of the square, leaving a full block of tint.
            // DestinationIn then cuts the result back to the alpha of the chassis, drawn afresh as
            // a mask.
            tint.setCompositionMode(QPainter::CompositionMode_Multiply);
            tint.fillRect(square.rect(), mood == Mood::sunset ? QColor("#FFDDDD") : QColor("#CBC3FF"));
            tint.setCompositionMode(QPainter::CompositionMode_DestinationIn);
            tint.drawImage(0, 0, [&] {
                QImage mask(square.size(), QImage::Format_ARGB32_Premultiplied);
                mask.fill(Qt::transparent);
                QPainter mp(&mask);
                Stage again(m_book, mp, m_w);
                again.image(artName(Part::chassis, model % 3), area);
                return mask;
            }());
        }
        m_p.drawImage(QPointF(kTowerCentre.x * m_w - side / 2, kTowerCentre.y * m_h - side / 2), square);
    }

private:
    const ArtBook& m_book;
    QPainter& m_p;
    double m_w;
    double m_h;
};

// variant must be 0 to 2, since it picks from arrays of three here and in bulbs.
void paintDesk(const ArtBook& book, QPainter& painter, double width, Mood mood, int variant)
{
    Stage stage(book, painter, width);
    const QSizeF area(width, width * 0.9);
    stage.image(ResourceNames::base(mood), area);
    for (Decor slot : kWallOrder) {
        const QString name = ResourceNames::decor(slot, mood, variant);
        if (slot == Decor::paper) {
            stage.image(name, area);
            continue;
        }
        // One factor sets both the blur and the drop, so the shelf seems to stand further off the
        // wall: at a width of 1400 it gets 21 pixels, the other pieces 8.4.
        const double k = slot == Decor::shelf ? 0.015 : 0.006;
        stage.shadowed(name, k * width, QPointF(0.005 * width, k * width), mood == Mood::night ? 0.5 : 0.28);
    }
    stage.bulbs(variant, mood);
    for (Decor slot : kBackOrder) {
        // The result is dereferenced unchecked, so a slot added to the back or front list needs a
        // ground shape too.
        stage.contactShadow(*contactShadow(slot), slot == Decor::screen, mood);
        stage.image(ResourceNames::decor(slot, mood, variant), area);
    }
    stage.contactShadow(kTowerShadow, true, mood);
    // The three variants show models 0, 4 and 2. Model 4 wraps to chassis 1 and cooler 1 but keeps
    // card 4, as those counts differ.
    stage.tower(variant == 0 ? 0 : variant == 1 ? 4 : 2, mood);
    for (Decor slot : kFrontOrder) {
        stage.contactShadow(*contactShadow(slot), false, mood);
        // Keys and mouse are raised by the thickness of the mat, while their shadows are drawn
        // without the lift.
        const double lift = (slot == Decor::keys || slot == Decor::mouse) ? kMatLift * width : 0;
        stage.image(ResourceNames::decor(slot, mood, variant), area, QPointF(0, -lift));
    }
    if (variant != 1)
        stage.monitor();
    stage.digits(kTimerFace, std::array<QColor, 3>{QColor("#FFDB8A"), QColor("#9EFFE5"), QColor("#FFAECC")}[static_cast<std::size_t>(variant)], 1500);
    if (variant == 1)
        stage.dial();
    else
        stage.digits(variant == 0 ? kClockFace0 : kClockFace2, variant == 0 ? QColor("#5D3840") : QColor("#FFCBF7"), 9 * 60 + 41);
    stage.steam();
}

} // namespace

QImage scenePreview(const ArtBook& book)
{
    constexpr int kWidth = 700;
    constexpr int kHeight = kWidth * 9 / 10;
    // Each desk is put together at full size on its own thread, then shown at half size.
    std::array<QImage, 9> desks;
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < desks.size(); ++i) {
        // i is captured by value because the loop variable changes while the threads run. Each
        // thread writes just its own slot of desks, so no lock guards the array; the book is
        // shared by all of them.
        threads.emplace_back([&book, &desks, i] {
            QImage desk(kWidth * 2, kHeight * 2, QImage::Format_ARGB32_Premultiplied);
            desk.fill(Qt::transparent);
            QPainter painter(&desk);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            // Rows of the sheet are moods and columns are variants: i = 5 gives mood 1 and variant
            // 2, placed at (1400, 630).
            paintDesk(book, painter, kWidth * 2, static_cast<Mood>(i / 3), static_cast<int>(i % 3));
            painter.end();
            desks[i] = desk.scaled(kWidth, kHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        });
    }
    // The joins must come before the sheet reads the desks, and before the array the threads refer
    // to goes out of scope.
    for (std::thread& thread : threads)
        thread.join();
    QImage sheet(kWidth * 3, kHeight * 3, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(QColor("#FFE9D0"));
    QPainter painter(&sheet);
    for (std::size_t i = 0; i < desks.size(); ++i)
        painter.drawImage(static_cast<int>(i % 3) * kWidth, static_cast<int>(i / 3) * kHeight, desks[i]);
    painter.end();
    return sheet;
}
