/*
 * Draws one card of the row and decides whether a press on it is a click or a drag. setContent and
 * setHeightClass store the state and ask for a repaint; paintEvent then lays out art, texts and
 * badge from the metrics of the height class. The toned and shadowed art is kept as an image and
 * rebuilt when its key changes. Mouse events reach the CardDrag as game screen points, and once it
 * reports a drag, the button's own click handling is skipped.
 */
#include "studio/PartCard.h"

#include "desk/Localized.h"
#include "kit/FittingText.h"
#include "kit/Fonts.h"
#include "kit/RoundedShape.h"
#include "kit/Symbols.h"
#include "kit/TypeScale.h"
#include "scene/DropShadow.h"
#include "scene/Palette.h"
#include "scene/PainterState.h"
#include "scene/Sprite.h"
#include "scene/Tint.h"
#include "studio/CardDrag.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// These shadow sizes are in points and are multiplied by the pixel ratio when the shadow is made.
constexpr double kArtShadowOpacity = 0.24;
constexpr double kArtShadowRadius = 3;
constexpr double kArtShadowDrop = 5;
constexpr double kSpecSpacing = 2;
constexpr double kSpecSidePadding = 4;

} // namespace

// The values are positional and must follow the field order of Metrics. In the tall row, 20 is the
// corner radius, 66 the text room and 18 the extra room for a secondary line.
PartCard::Metrics PartCard::metrics(Layout::HeightClass heightClass)
{
    switch (heightClass) {
    case Layout::HeightClass::compact:
        return {17, 54, 15, 7, 6, Type::callout.size, Type::fine.size, Type::fine.size, 1, 6, 11, 10, 20, 5};
    case Layout::HeightClass::medium:
        return {17, 54, 15, 11, 6, Type::callout.size, Type::fine.size, Type::fine.size, 3, 6, 11, 12, 20, 5};
    case Layout::HeightClass::tall:
        return {20, 66, 18, 11, 10, Type::heading.size, Type::footnote.size, Type::caption.size, 3, 9, 13, 12, 23, 7};
    }
    return metrics(Layout::HeightClass::medium);
}

PartCard::PartCard(int index, SpriteCache& art, QWidget* parent)
    : ControlButton(parent), m_index(index), m_sprites(&art)
{
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setIndex(index);
}

void PartCard::setIndex(int index)
{
    m_index = index;
    // The object name follows the index, so a card given index 3 is found as "item-3".
    setObjectName(QStringLiteral("item-") + QString::number(index));
}

void PartCard::setCardDrag(CardDrag* drag) { m_drag = drag; }

void PartCard::setContent(const Content& content)
{
    // Equal content returns early, which spares a repaint and the accessibility updates.
    if (content == m_content)
        return;
    m_content = content;
    describe();
    update();
}

void PartCard::setHeightClass(Layout::HeightClass heightClass)
{
    if (heightClass == m_heightClass)
        return;
    m_heightClass = heightClass;
    update();
}

void PartCard::describe()
{
    QString name = m_content.item.name + QStringLiteral(", ") + m_content.item.detail();
    if (m_content.locked)
        name += localized(", 잠김");
    setText(m_content.item.name);
    // Assistive technology gets the name, the detail and, for a locked card, a suffix, while the
    // button's text is the name alone.
    setAccessibleName(name);
    setAccessibleDescription(m_content.locked ? localized("별사탕 뽑기 열기")
                                              : localized("선택한 뒤 아래 버튼을 누르거나 위로 끌어 올리세요."));
    setAccessibleSelected(m_content.selected);
}

QRectF PartCard::artFrame() const
{
    const Metrics look = metrics(m_heightClass);
    const double kept = look.textRoom + (m_content.item.secondary ? look.secondaryRoom : 0);
    // A medium card 125 high with a secondary line keeps 54 + 15 free, leaving 56 for the art. A
    // very low card still gets 37, and the art may then reach into the text room.
    const double artHeight = std::max(height() - kept, kLeastArtHeight);
    return {look.artSidePadding, look.artTopPadding, std::max(0.0, width() - 2 * look.artSidePadding), artHeight};
}

double PartCard::artOpacity() const
{
    // Being dragged wins over being locked, so the two fades are not multiplied.
    if (m_content.lifted)
        return kLiftedOpacity;
    return m_content.locked ? kLockedOpacity : 1;
}

PartCard::Badge PartCard::badge() const
{
    // A locked card shows the lock even while it is selected.
    if (m_content.locked)
        return Badge::lock;
    return m_content.selected ? Badge::check : Badge::none;
}

// Returns the kept image, or a null one when there is nothing to draw. The reference is to m_art,
// so the next call may change what it shows.
const QImage& PartCard::preparedArt(const QRectF& frame, double ratio)
{
    // The key lists what the pixels depend on: art, frame size, locked tone and pixel ratio.
    // Opacity is left out because it is applied while painting, so lifting a card does not rebuild
    // its art.
    const QString key = QStringLiteral("%1 %2x%3 %4 %5")
                            .arg(m_content.art)
                            .arg(frame.width())
                            .arg(frame.height())
                            .arg(m_content.locked)
                            .arg(ratio);
    if (key == m_artKey)
        return m_art;
    m_artKey = key;
    // The old image is dropped and the key already stored, so a missing sprite or empty frame
    // gives a null image and is not tried again until the key changes.
    m_art = QImage();
    const Sprite sprite(m_content.art, *m_sprites);
    if (sprite.isEmpty() || frame.isEmpty())
        return m_art;
    QSizeF fitted = sprite.size();
    // A 200 x 100 sprite in a 78 x 56 frame becomes 78 x 39. At ratio 1.5 the image below is then
    // 117 x 59 pixels, rounded up and never less than one pixel a side.
    fitted.scale(frame.size(), Qt::KeepAspectRatio);
    QImage art(QSize(std::max(1, static_cast<int>(std::ceil(fitted.width() * ratio))),
                     std::max(1, static_cast<int>(std::ceil(fitted.height() * ratio)))),
               QImage::Format_ARGB32_Premultiplied);
    art.fill(Qt::transparent);
    {
        // The inner scope ends this painter before the image is toned and given its shadow.
        QPainter painter(&art);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        sprite.paint(painter, QRectF(QPointF(), QSizeF(art.size())));
    }
    // The tone comes before the shadow, so the shadow keeps its full cocoa colour on a locked
    // card.
    if (m_content.locked)
        Tint{kLockedSaturation}.apply(art);
    const DropShadow shadow{Palette::withOpacity(Palette::cocoa, kArtShadowOpacity), kArtShadowRadius * ratio,
                            QPointF(0, kArtShadowDrop * ratio)};
    QPoint origin;
    m_art = shadow.cast(art, &origin);
    // With the ratio set, drawImage measures in points: 156 pixels at ratio 2 cover 78. The origin
    // is divided by the ratio for the same reason.
    m_art.setDevicePixelRatio(ratio);
    // Where the fitted art's top-left corner lies, in points, from the frame's centre.
    m_artOrigin = QPointF(-origin.x() / ratio - fitted.width() / 2, -origin.y() / ratio - fitted.height() / 2);
    return m_art;
}

void PartCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    const Metrics look = metrics(m_heightClass);
    const QRectF bounds = rect();
    const bool selected = m_content.selected;

    painter.fillPath(RoundedShape::rect(bounds, look.cornerRadius), selected ? kSelectedFill : kFill);
    const double border = selected ? kSelectedBorderWidth : kBorderWidth;
    painter.setPen(QPen(selected ? Palette::tangerine : kBorder, border));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(RoundedShape::insetBorder(bounds, look.cornerRadius, border));

    // The art, centred in its frame.
    const QRectF frame = artFrame();
    // The window's current ratio is passed, so moving to a screen with another ratio makes new art
    // at the next paint.
    const QImage& art = preparedArt(frame, devicePixelRatioF());
    if (!art.isNull()) {
        // The art's opacity is confined to this scope, so the texts and badge are drawn at full
        // strength.
        PainterState state(painter);
        painter.setOpacity(artOpacity());
        painter.drawImage(frame.center() + m_artOrigin, art);
    }

    // The texts, from the bottom up.
    const Item& item = m_content.item;
    const double textWidth = std::max(0.0, width() - 2 * kSpecSidePadding);
    // This is the lower edge of the next line of text. Each line drawn moves it up by its own
    // height and a gap, so a card without a secondary line has its spec and name lower down.
    double bottom = height() - look.specBottomPadding;
    if (item.secondary) {
        const QFont font = Fonts::rounded(look.secondarySize, Fonts::Weight::medium);
        const double lineHeight = QFontMetricsF(font).height();
        FittingText::paintLine(painter, QRectF(kSpecSidePadding, bottom - lineHeight, textWidth, lineHeight),
                               *item.secondary, font, Palette::cocoa, kSpecMinimumScale, Qt::AlignCenter);
        bottom -= lineHeight + kSpecSpacing;
    }
    const QFont specFont = Fonts::rounded(look.specSize, Fonts::Weight::bold);
    const double specHeight = QFontMetricsF(specFont).height();
    FittingText::paintLine(painter, QRectF(kSpecSidePadding, bottom - specHeight, textWidth, specHeight), item.spec,
                           specFont, item.secondary ? Palette::cocoa : Palette::taupe, kSpecMinimumScale,
                           Qt::AlignCenter);
    bottom -= specHeight + look.specTopPadding;
    const QFont nameFont = Fonts::rounded(look.nameSize, Fonts::Weight::heavy);
    const double nameHeight = QFontMetricsF(nameFont).height();
    FittingText::paintLine(painter, QRectF(0, bottom - nameHeight, width(), nameHeight), item.name, nameFont,
                           Palette::ink, kNameMinimumScale, Qt::AlignCenter);

    // The badge in the top-left corner.
    switch (badge()) {
    case Badge::none: break;
    case Badge::lock: {
        // The lock's disc has one size in all height classes, and just its glyph follows the
        // metrics; the check mark's disc scales with them.
        const QRectF disc(kLockPadding, kLockPadding, kLockDisc, kLockDisc);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Palette::sand);
        painter.drawEllipse(disc);
        painter.setFont(Symbols::font(look.lockSize));
        painter.setPen(Palette::cocoa);
        painter.drawText(disc, Qt::AlignCenter, QString(Symbols::glyph(u"lock.fill")));
        break;
    }
    case Badge::check: {
        const QRectF disc(look.checkPadding, look.checkPadding, look.checkDisc, look.checkDisc);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Palette::tangerine);
        painter.drawEllipse(disc);
        painter.setFont(Symbols::font(look.checkSize));
        painter.setPen(Qt::white);
        painter.drawText(disc, Qt::AlignCenter, QString(Symbols::glyph(u"checkmark")));
        break;
    }
    }
    // The focus ring comes last so that the fill and art cannot cover it.
    paintFocusRing(painter);
}

bool PartCard::hitButton(const QPoint& pos) const
{
    // The area outside the rounded corners does not count as the button, so a press there neither
    // clicks nor starts a drag.
    return RoundedShape::rect(QRectF(rect()), metrics(m_heightClass).cornerRadius).contains(QPointF(pos));
}

QPointF PartCard::gamePoint(QPointF local) const
{
    // The drag's parent widget defines the coordinate space. Without a drag or a widget parent,
    // the card's window is used instead.
    QWidget* space = m_drag ? qobject_cast<QWidget*>(m_drag->parent()) : nullptr;
    if (!space)
        space = window();
    if (space == this)
        return local;
    if (space->isAncestorOf(this))
        return mapTo(space, local);
    // mapTo needs an ancestor, so a space outside the card's parent chain is reached through
    // global coordinates.
    return space->mapFromGlobal(mapToGlobal(local));
}

void PartCard::mousePressEvent(QMouseEvent* event)
{
    // The base class runs first because it decides whether the press counts; isDown is read
    // afterwards to leave out presses it did not take.
    ControlButton::mousePressEvent(event);
    if (event->button() != Qt::LeftButton || !m_drag || !isDown())
        return;
    m_pressing = true;
    m_drag->press(m_index, gamePoint(event->position()));
}

void PartCard::mouseMoveEvent(QMouseEvent* event)
{
    // Until the drag reports that it has begun, moves go on to the base class and the press can
    // still become a click.
    if (m_pressing && m_drag && m_drag->move(gamePoint(event->position()))) {
        // A drag, not a click: the card lets go of its pressed look.
        setDown(false);
        return;
    }
    ControlButton::mouseMoveEvent(event);
}

void PartCard::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_pressing && event->button() == Qt::LeftButton) {
        // Cleared before the drag is told, so if the release hides the card, hideEvent does not
        // cancel a drag that is already ending.
        m_pressing = false;
        if (m_drag && m_drag->release(gamePoint(event->position()))) {
            // Returning here skips the base class's release handling, so a finished drag does not
            // also click the card.
            setDown(false);
            return;
        }
    }
    ControlButton::mouseReleaseEvent(event);
}

void PartCard::hideEvent(QHideEvent* event)
{
    // A card hidden in mid-press cannot count on getting the release, so the drag is cancelled
    // here. m_drag is a QPointer and reads as null once the drag object is gone.
    if (m_pressing && m_drag)
        m_drag->cancel();
    m_pressing = false;
    ControlButton::hideEvent(event);
}
