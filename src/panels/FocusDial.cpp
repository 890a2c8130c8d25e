/*
 * Paints the round dial and holds the labels in its middle. The two texts are child widgets that
 * repaint themselves, while face, track, ring and glyph are drawn in paintEvent. An empty child
 * widget reserves the glyph's place in the column, and its geometry tells the painting where the
 * glyph goes. The glyph with its shadow is kept as an image and rebuilt when the glyph kind or the
 * device pixel ratio changes.
 */
#include "panels/FocusDial.h"

#include "kit/FittingLabel.h"
#include "kit/Fonts.h"
#include "panels/DigitLabel.h"
#include "scene/DropShadow.h"
#include "scene/Palette.h"

#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kShadowOpacity = 0.16;
// The design's shadow radius of 2 points, as the blur's standard deviation.
constexpr double kShadowRadius = 1;
constexpr QPointF kShadowOffset{0, 2};

} // namespace

FocusDial::FocusDial(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("dial"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* readout = new QVBoxLayout(this);
    readout->setContentsMargins(0, 0, 0, 0);
    readout->setSpacing(static_cast<int>(kSpacing));
    // This stretch and the one after the status share the spare height, which centres the column
    // in the dial.
    readout->addStretch(1);

    m_glyphSlot = new QWidget(this);
    m_glyphSlot->setFixedSize(static_cast<int>(kGlyphSide), static_cast<int>(kGlyphSide));
    m_glyphSlot->setAttribute(Qt::WA_TransparentForMouseEvents);
    readout->addWidget(m_glyphSlot, 0, Qt::AlignHCenter);

    m_remaining = new DigitLabel(QString(), Fonts::rounded(kReadoutSize, Fonts::Weight::heavy), Palette::ink, this);
    m_remaining->setObjectName(QStringLiteral("remaining"));
    readout->addWidget(m_remaining, 0, Qt::AlignHCenter);

    m_status = new FittingLabel(QString(), Fonts::rounded(kStatusSize, Fonts::Weight::bold), Palette::cocoa,
                                kStatusMinimumScale, this);
    m_status->setObjectName(QStringLiteral("focusStatus"));
    m_status->setAlignment(Qt::AlignCenter);
    m_status->setMaximumWidth(kStatusMaximumWidth);
    readout->addWidget(m_status, 0, Qt::AlignHCenter);
    readout->addStretch(1);
    setContent(Content{1, Palette::tangerine, Glyph::Kind::tomato, QString(), QString()});
}

void FocusDial::setContent(const Content& content)
{
    // Compared before m_content is overwritten. The texts are left out because their labels take
    // care of their own repaint, so a change of status alone does not redraw the ring.
    const bool changed = content.progress != m_content.progress || content.tint != m_content.tint
                         || content.glyph != m_content.glyph;
    m_content = content;
    m_content.progress = std::clamp(content.progress, 0.0, 1.0);
    m_remaining->setText(content.remaining);
    m_status->setText(content.status);
    if (changed)
        update();
}

// 222 + 2 * 9 = 240. The ring's pen reaches 111 + 5 = 116 from the centre, which leaves 4 free on
// each side.
QSize FocusDial::sizeHint() const
{
    const int side = static_cast<int>(std::ceil(kDiameter + 2 * kInset));
    return {side, side};
}

const QImage& FocusDial::glyphImage(QPoint* origin)
{
    const double ratio = devicePixelRatioF();
    // The null test matters on the first call, since m_imageKind starts out as a real glyph kind.
    if (m_glyphImage.isNull() || m_imageKind != m_content.glyph || m_imageRatio != ratio) {
        // The image is built in device pixels: at a ratio of 2 the glyph is 102 pixels wide, and
        // the shadow's blur and offset are doubled to match.
        const int pixels = static_cast<int>(std::ceil(kGlyphSide * ratio));
        QImage glyph(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
        glyph.fill(Qt::transparent);
        {
            // The inner scope ends the painter before the image is read for the shadow.
            QPainter painter(&glyph);
            Glyph::paint(painter, QRectF(0, 0, pixels, pixels), m_content.glyph);
        }
        QColor shadow = Palette::rust;
        shadow.setAlphaF(kShadowOpacity);
        const DropShadow cast{shadow, kShadowRadius * ratio, kShadowOffset * ratio};
        m_glyphImage = cast.cast(glyph, &m_glyphOrigin);
        // Set after the shadow is made, so that drawImage shows the picture at its logical size.
        m_glyphImage.setDevicePixelRatio(ratio);
        m_imageKind = m_content.glyph;
        m_imageRatio = ratio;
    }
    *origin = m_glyphOrigin;
    return m_glyphImage;
}

void FocusDial::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Converted to QRectF first because the centre of a QRect is a whole number: for a side of 240
    // it would be 119 instead of 120.
    const QPointF centre = QRectF(rect()).center();
    const double radius = kDiameter / 2;
    const QRectF circle(centre.x() - radius, centre.y() - radius, kDiameter, kDiameter);

    painter.setPen(Qt::NoPen);
    painter.setBrush(kFace);
    painter.drawEllipse(circle);

    QPen track(Palette::sand, kLineWidth, Qt::SolidLine, Qt::FlatCap);
    painter.setPen(track);
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(circle);

    if (m_content.progress > 0) {
        QPen ring(m_content.tint, kLineWidth, Qt::SolidLine, Qt::RoundCap);
        painter.setPen(ring);
        // From twelve o'clock, clockwise (Qt counts angles anticlockwise in 1/16 degrees).
        const int span = -static_cast<int>(std::lround(m_content.progress * 360 * 16));
        painter.drawArc(circle, 90 * 16, span);
    }

    QPoint origin;
    const QImage& glyph = glyphImage(&origin);
    // Read after glyphImage, which sets it; it is 0 until the first image is made.
    const double ratio = m_imageRatio;
    // The shadowed picture is larger than the glyph, so it is moved back by the glyph's place
    // within it, converted from device pixels to logical ones.
    const QPointF at = QPointF(m_glyphSlot->geometry().topLeft()) - QPointF(origin) / ratio;
    painter.drawImage(at, glyph);
}
