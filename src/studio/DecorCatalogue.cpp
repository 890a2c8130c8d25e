/*
 * Draws the grid from which a decor slot is picked and forwards the choice. refresh() reads the
 * open tab and the current desk from the workbench, fills the header and gives the nine reused
 * tiles their slots, then arrange() sets the geometry. Slot clicks go straight to the workbench,
 * and none of its change signals is connected here, so a new tab or desk shows up only after
 * another refresh(). While the catalogue is explicitly hidden, refresh() just sets m_stale, and
 * event() catches up at the next show. Both filling and arranging take their sizes from metrics().
 */
#include "studio/DecorCatalogue.h"

#include "desk/Desk.h"
#include "desk/Localized.h"
#include "kit/Alert.h"
#include "kit/FittingLabel.h"
#include "kit/FittingText.h"
#include "kit/Fonts.h"
#include "kit/OverlayHost.h"
#include "kit/PressButton.h"
#include "kit/RoundedShape.h"
#include "kit/Symbols.h"
#include "kit/TypeScale.h"
#include "scene/ArtCaches.h"
#include "scene/DropShadow.h"
#include "scene/Palette.h"
#include "scene/Sprite.h"
#include "studio/InlineButton.h"
#include "workbench/Workbench.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

using Weight = Fonts::Weight;

constexpr double kThumbnailShadowOpacity = 0.2;
// Radius and drop are in logical points; paintThumbnail() multiplies them by the device pixel
// ratio, so at ratio 2 they become 4 and 6 pixels.
constexpr double kThumbnailShadowRadius = 2;
constexpr double kThumbnailShadowDrop = 3;
// Applies only to titles beside the thumbnail; stacked titles are painted with a minimum scale of
// 1.
constexpr double kTitleMinimumScale = 0.73;

// The name of the variant placed in a slot, kept within the slot's variants.
QString variantName(Decor slot, std::int64_t variant)
{
    const std::vector<Item> variants = items(slot);
    if (variants.empty())
        return {};
    // With three variants, a stored 7 gives index 2 and a stored -1 gives index 0. This clamps to
    // the item list while thumbnailName() clamps to kVariantsPerSlot, so name and picture agree
    // only while the slot has exactly that many items.
    const auto index = std::clamp<std::int64_t>(variant, 0, static_cast<std::int64_t>(variants.size()) - 1);
    return variants[static_cast<std::size_t>(index)].name;
}

// An empty optional means that nothing is placed, which differs from variant 0, a placed first
// item.
QString placedValue(Decor slot, std::optional<std::int64_t> variant)
{
    return variant ? localized("%1$@ 배치됨", variantName(slot, *variant)) : localized("비어 있음");
}

// One slot of the catalogue's grid: its thumbnail and title, marked when placed.
class SlotTile final : public PressButton {
public:
    // The cache is borrowed and read at each paint, so it has to outlive the tile.
    SlotTile(FrameClock* frames, SpriteCache& art, QWidget* parent) : PressButton(frames, parent), m_sprites(&art) {}

    // Replaces everything that depends on the slot at once, including the object name, because the
    // same tile stands for another slot after a change of tab.
    void setContent(Decor slot, std::optional<std::int64_t> variant, const DecorCatalogue::Metrics& metrics)
    {
        m_slot = slot;
        m_placed = variant.has_value();
        m_metrics = metrics;
        // The thumbnail name is worked out here once, so painting needs only the sprite lookup.
        m_thumbnail = DecorCatalogue::thumbnailName(slot, variant);
        setObjectName(QStringLiteral("decor-") + rawValue(slot));
        setText(title(slot));
        setAccessibleName(title(slot));
        setAccessibleValue(placedValue(slot, variant));
        setAccessibleDescription(m_placed ? localized("다른 소품으로 바꾸거나 치워요.") : localized("놓을 소품을 골라요."));
        update();
    }
    [[nodiscard]] Decor slot() const { return m_slot; }
    [[nodiscard]] const QString& thumbnail() const { return m_thumbnail; }

protected:
    void paintLabel(QPainter& painter, const QRectF& bounds) override
    {
        const double radius = m_metrics.tileRadius;
        painter.fillPath(RoundedShape::rect(bounds, radius), m_placed ? DecorCatalogue::kPlacedTileFill
                                                                      : DecorCatalogue::kTileFill);
        painter.setPen(QPen(m_placed ? Palette::tangerine : DecorCatalogue::kTileBorder, DecorCatalogue::kTileBorderWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(RoundedShape::insetBorder(bounds, radius, DecorCatalogue::kTileBorderWidth));

        const QString name = title(m_slot);
        // Thumbnail, a gap of 2 and the title are centred as one block. For bounds 90 high and a
        // title 18 high, the art gets 60, the block is 80 high and starts 5 below the top edge.
        if (m_metrics.stacked) {
            const QFont font = Type::body.heavy().font();
            const double titleHeight = QFontMetricsF(font).height();
            const double artHeight = std::max(0.0, bounds.height() - 30);
            const double top = bounds.center().y() - (artHeight + 2 + titleHeight) / 2;
            paintThumbnail(painter, QRectF(bounds.left() + 6, top, bounds.width() - 12, artHeight));
            FittingText::paintLine(painter, QRectF(bounds.left() + 4, top + artHeight + 2, bounds.width() - 8, titleHeight),
                                   name, font, Palette::ink, 1, Qt::AlignCenter);
        } else {
            const QFont font = Type::footnote.bold().font();
            constexpr double kSpacing = 3;
            constexpr double kPadding = 4;
            const double artWidth = m_metrics.thumbnailWidth;
            // Width left for the title after padding, art and gap: bounds 103 wide with a
            // thumbnail of 36 leave 103 - 8 - 36 - 3 = 56. The lower limit of 0 covers tiles too
            // narrow for the art.
            const double room = std::max(0.0, bounds.width() - 2 * kPadding - artWidth - kSpacing);
            // The title's painted width is needed before painting, to centre art and title
            // together. The outer min matters when shrinking stops at the floor: a name 100 wide
            // still needs 73 at scale 0.73, so it is held to the room of 56.
            const double titleWidth =
                std::min(room, QFontMetricsF(font).horizontalAdvance(name) * FittingText::scale(font, name, room, kTitleMinimumScale));
            const double left = bounds.center().x() - (artWidth + kSpacing + titleWidth) / 2;
            const double artHeight = std::max(0.0, bounds.height() - 12);
            paintThumbnail(painter, QRectF(left, bounds.center().y() - artHeight / 2, artWidth, artHeight));
            // One point wider than measured, so that a rounding difference does not make an exact
            // fit too narrow.
            FittingText::paintLine(painter, QRectF(left + artWidth + kSpacing, bounds.top(), titleWidth + 1, bounds.height()),
                                   name, font, Palette::ink, kTitleMinimumScale);
        }

        // Painted last, so the badge lies over the thumbnail and the border. With a size of 13 and
        // a padding of 3, the disc spans from 16 to 3 points left of the right edge.
        if (m_placed) {
            const double side = m_metrics.badgeSize;
            const QRectF disc(bounds.right() - m_metrics.badgePadding - side, bounds.top() + m_metrics.badgePadding, side, side);
            painter.setPen(Qt::NoPen);
            painter.setBrush(Palette::tangerine);
            painter.drawEllipse(disc);
            painter.setFont(Symbols::font(side * 0.72));
            painter.setPen(Qt::white);
            painter.drawText(disc, Qt::AlignCenter, QString(Symbols::glyph(u"checkmark")));
        }
    }

private:
    // Renders the sprite into an image of its own at device resolution, because the shadow is cast
    // from the finished pixels. A missing sprite or a frame without area leaves the tile without
    // art.
    void paintThumbnail(QPainter& painter, const QRectF& frame)
    {
        const Sprite sprite(m_thumbnail, *m_sprites);
        if (sprite.isEmpty() || frame.isEmpty())
            return;
        QSizeF fitted = sprite.size();
        // Fits the whole sprite without distortion: 100 by 50 in a frame of 36 by 38 becomes 36 by
        // 18, and 72 by 36 pixels at ratio 2.
        fitted.scale(frame.size(), Qt::KeepAspectRatio);
        const double ratio = painter.device()->devicePixelRatioF();
        // A very small fit could round to zero pixels, and an empty image cannot be painted on,
        // hence at least 1 by 1.
        QImage art((fitted * ratio).toSize().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
        art.fill(Qt::transparent);
        {
            // The inner painter works in plain pixels, as the image has no pixel ratio set. Its
            // scope ends here so that painting is finished before the shadow is cast from the
            // image.
            QPainter inner(&art);
            inner.setRenderHint(QPainter::SmoothPixmapTransform);
            sprite.paint(inner, QRectF(QPointF(), QSizeF(art.size())));
        }
        QColor shade = Palette::cocoa;
        shade.setAlphaF(kThumbnailShadowOpacity);
        QPoint origin;
        QImage shadowed = DropShadow{shade, kThumbnailShadowRadius * ratio, QPointF(0, kThumbnailShadowDrop * ratio)}.cast(
            art, &origin);
        // Set only after casting: from here on the image measures in logical points, so
        // drawImage() does not enlarge it by the ratio.
        shadowed.setDevicePixelRatio(ratio);
        // Centres the sprite rather than the larger image with its shadow; origin is in pixels and
        // is therefore divided by the ratio first.
        const QPointF topLeft(frame.center().x() - fitted.width() / 2 - origin.x() / ratio,
                              frame.center().y() - fitted.height() / 2 - origin.y() / ratio);
        painter.drawImage(topLeft, shadowed);
    }

    // Not owned.
    SpriteCache* m_sprites;
    Decor m_slot = Decor::screen;
    bool m_placed = false;
    DecorCatalogue::Metrics m_metrics{};
    QString m_thumbnail;
};

} // namespace

// The values follow the field order of Metrics. Three rows must fit below the header: compact
// gives tiles of (202 - 38 - 2 * 6) / 3, about 50.7 high, and medium about 57.3. Tall follows the
// drawer, so a drawer height of 400 gives 329 and tiles of about 85.7.
DecorCatalogue::Metrics DecorCatalogue::metrics(const Layout& layout)
{
    switch (layout.heightClass()) {
    case Layout::HeightClass::compact: return {202, 38, 5, 6, Type::title.size, 14, 13, 3, false, 31};
    case Layout::HeightClass::medium: return {229, 45, 5, 6, Type::title.size, 14, 13, 3, false, 36};
    case Layout::HeightClass::tall: return {layout.drawerHeight() - 71, 54, 7, 9, 20, 17, 16, 6, true, 36};
    }
    // Reached only for a value outside the enumeration; it repeats the medium sizes.
    return {229, 45, 5, 6, Type::title.size, 14, 13, 3, false, 36};
}

// The grid takes the first nine entries in array order, so the slot with a header button has to
// stay last in its array; otherwise it would get a tile and another slot would have none.
std::array<Decor, 9> DecorCatalogue::gridSlots(bool wall)
{
    std::array<Decor, 9> grid{};
    const auto& all = wall ? kWallDecor : kDeskTopDecor;
    // The tenth slot of each tab (the wallpaper, the timer) sits in the header.
    std::copy_n(all.begin(), grid.size(), grid.begin());
    return grid;
}

QString DecorCatalogue::thumbnailName(Decor slot, std::optional<std::int64_t> variant)
{
    // An empty slot previews variant 0, and a number out of range is pulled to the nearest valid
    // one, so the name always ends in a number from 0 to kVariantsPerSlot - 1.
    const std::int64_t shown = std::clamp<std::int64_t>(variant.value_or(0), 0, kVariantsPerSlot - 1);
    return QStringLiteral("thumb-") + rawValue(slot) + QString::number(shown);
}

// The game, and further down the art, are dereferenced without a check, so both must be set; the
// game is kept by reference and must outlive the catalogue.
DecorCatalogue::DecorCatalogue(const ViewServices& services, QWidget* parent)
    : QWidget(parent), m_services(services), m_game(*services.game)
{
    setObjectName(QStringLiteral("decorCatalogue"));
    FrameClock* frames = services.frames;
    m_header = new QWidget(this);
    auto* row = new QHBoxLayout(m_header);
    row->setContentsMargins(0, 0, 0, 0);
    m_title = new FittingLabel(QString(), Type::title.font(), Palette::ink, kHeaderMinimumScale, m_header);
    m_title->setObjectName(QStringLiteral("decorTitle"));
    m_title->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_count = new FittingLabel(QString(), Type::body.bold().font(), Palette::cocoa, kHeaderMinimumScale, m_header);
    m_count->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    const InlineButton::Look capsule{.spacing = 4, .horizontalPadding = 9, .verticalPadding = 5, .fill = kCapsuleFill,
                                     .minimumScale = kHeaderMinimumScale};
    // The wallpaper button keeps its natural width while the other header texts shrink.
    InlineButton::Look paperLook = capsule;
    paperLook.minimumScale = 1;
    m_paper = new InlineButton({}, paperLook, frames, m_header);
    m_paper->setObjectName(QStringLiteral("decor-paper"));
    m_paper->setAccessibleName(localized("벽지"));
    connect(m_paper, &QAbstractButton::clicked, this, [this] { m_game.chooseDecorSlot(Decor::paper); });
    m_clearWall = new InlineButton({{localized("비우기"), Type::body.bold().font(), Palette::cocoa, false}},
                                   {.horizontalPadding = 4, .minimumScale = kHeaderMinimumScale}, frames, m_header);
    m_clearWall->setObjectName(QStringLiteral("clearWall"));
    m_clearWall->setAccessibleName(localized("벽만 비우기"));
    connect(m_clearWall, &QAbstractButton::clicked, this, &DecorCatalogue::confirmClearWall);
    InlineButton::Look timerLook = capsule;
    timerLook.horizontalPadding = 10;
    m_timer = new InlineButton({}, timerLook, frames, m_header);
    m_timer->setObjectName(QStringLiteral("decor-timer"));
    m_timer->setAccessibleName(localized("타이머"));
    connect(m_timer, &QAbstractButton::clicked, this, [this] { m_game.chooseDecorSlot(Decor::timer); });
    // A widget instead of layout spacing, so that the extra gap can be hidden together with the
    // timer button on the wall tab.
    m_timerSpace = new QWidget(m_header);
    m_timerSpace->setFixedWidth(5);
    const QFont finishFont = Type::callout.heavy().font();
    m_finish = new InlineButton({{QStringLiteral("checkmark"), finishFont, Palette::rust, true},
                                 {localized("완료"), finishFont, Palette::rust, false}},
                                {.spacing = 5, .minimumScale = kHeaderMinimumScale}, frames, m_header);
    m_finish->setObjectName(QStringLiteral("primary"));
    m_finish->setAccessibleName(localized("꾸미기 완료"));
    connect(m_finish, &QAbstractButton::clicked, this, [this] { m_game.performPrimaryAction(); });
    row->addWidget(m_title);
    row->addWidget(m_count);
    // The stretch keeps title and count at the leading edge and pushes the buttons to the trailing
    // one.
    row->addStretch(1);
    row->addWidget(m_paper);
    row->addWidget(m_clearWall);
    row->addWidget(m_timer);
    row->addWidget(m_timerSpace);
    row->addWidget(m_finish);

    for (auto& tile : m_tiles) {
        auto* slotTile = new SlotTile(frames, services.art->sprites(), this);
        tile = slotTile;
        // The slot is read at the time of the click, not captured, because refresh() gives the
        // tile a different slot when the tab changes.
        connect(slotTile, &QAbstractButton::clicked, this, [this, slotTile] { m_game.chooseDecorSlot(slotTile->slot()); });
    }
    // The header and tiles are filled in by the first refresh, or when first shown.
}

bool DecorCatalogue::wall() const { return m_game.tab() == WorkTab::wall; }

void DecorCatalogue::setLayoutMetrics(const Layout& layout)
{
    // Stored even while the catalogue is hidden, so the postponed refresh uses the latest layout.
    m_layout = layout;
    refresh();
}

void DecorCatalogue::refresh()
{
    // Put away (another tab is open), the catalogue is brought in line once shown again:
    // measuring its texts and laying out its tiles is left for a frame that shows them.
    if (isHidden() && testAttribute(Qt::WA_WState_ExplicitShowHide)) {
        m_stale = true;
        return;
    }
    m_stale = false;
    const Metrics look = metrics(m_layout);
    const Desk desk = m_game.currentDesk();
    const bool onWall = wall();

    static_cast<QHBoxLayout*>(m_header->layout())->setSpacing(static_cast<int>(look.headerSpacing));
    m_title->setText(onWall ? localized("벽 장식") : localized("소품 고르기"));
    m_title->setFont(Fonts::rounded(look.titleSize, Weight::heavy));
    const int placed = static_cast<int>(onWall ? desk.placedWallDecor().size() : desk.placedDeskTopDecor().size());
    // Seven placed items read "7/10"; the total counts the header's slot along with the nine
    // tiles.
    m_count->setText(QStringLiteral("%1/%2").arg(placed).arg(kSlotCount));
    m_count->setAccessibleName(localized("%1$@ %2$@개 배치", onWall ? localized("벽 장식") : localized("소품"), placed));
    m_count->setObjectName(onWall ? QStringLiteral("wallCount") : QStringLiteral("decorCount"));

    const QFont buttonFont = Type::body.bold().font();
    const auto paper = desk.choice(Decor::paper);
    m_paper->setVisible(onWall);
    m_paper->setPieces({{paper ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("paintbrush.fill"), buttonFont,
                         paper ? Palette::tangerine : Palette::rust, true},
                        {localized("벽지"), buttonFont, Palette::rust, false}});
    m_paper->setAccessibleValue(placedValue(Decor::paper, paper));
    // Offered only when there is something to clear, so an empty wall never leads to the question.
    m_clearWall->setVisible(onWall && placed > 0);
    const auto timer = desk.choice(Decor::timer);
    m_timer->setVisible(!onWall);
    m_timerSpace->setVisible(!onWall);
    m_timer->setPieces({{timer ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("timer"), buttonFont,
                         Palette::rust, true},
                        {localized("타이머"), buttonFont, Palette::rust, false}});
    m_timer->setAccessibleValue(placedValue(Decor::timer, timer));

    const std::array<Decor, 9> grid = gridSlots(onWall);
    for (std::size_t index = 0; index < grid.size(); ++index) {
        auto* tile = static_cast<SlotTile*>(m_tiles[index]);
        tile->setContent(grid[index], desk.choice(grid[index]), look);
    }
    // Needed even at an unchanged size, since the tab may have shown or hidden header buttons and
    // the layout may have changed the tile sizes.
    arrange();
}

void DecorCatalogue::arrange()
{
    const Metrics look = metrics(m_layout);
    m_header->setGeometry(QRectF(0, 0, width(), look.headerRow).toRect());
    // Positions the header's children at once rather than when the posted layout request is
    // handled.
    m_header->layout()->activate();
    const double f = look.gridSpacing;
    const double tileWidth = (width() - 2 * f) / 3;
    const double tileHeight = look.tileHeight();
    for (std::size_t index = 0; index < m_tiles.size(); ++index) {
        const double row = static_cast<double>(index / 3);
        const double column = static_cast<double>(index % 3);
        m_tiles[index]->setGeometry(
            QRectF(column * (tileWidth + f), look.headerRow + row * (tileHeight + f), tileWidth, tileHeight).toRect());
    }
}

// m_stale starts out true, so the first show fills the catalogue. refresh() clears it, so
// whichever of the two events comes second does nothing more.
bool DecorCatalogue::event(QEvent* event)
{
    // Shown to its parent whether or not the parent is on screen yet, and before anything
    // of it is painted.
    if (m_stale && (event->type() == QEvent::ShowToParent || event->type() == QEvent::Show))
        refresh();
    return QWidget::event(event);
}

void DecorCatalogue::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    arrange();
}

// Without an overlay host the wall is left as it is, and a question already open is not asked
// twice.
void DecorCatalogue::confirmClearWall()
{
    OverlayHost* host = OverlayHost::of(this);
    // Emptying the wall is not undone, so it never happens without the question.
    if (!host || m_confirm)
        return;
    AlertSpec spec;
    spec.title = localized("벽을 비울까요?");
    spec.message = localized("벽지와 장식만 치워요. 책상 위 소품과 조립한 PC는 그대로 남아요.");
    spec.buttons.push_back({localized("취소"), AlertButton::Role::cancel, {}, false});
    spec.buttons.push_back({localized("벽만 비우기"), AlertButton::Role::destructive,
                            [game = &m_game] { game->clearWallDecor(); }, false});
    m_confirm = host->showAlert(std::move(spec));
    // Clearing the pointer when the alert finishes lets the question be asked again, even if the
    // alert object lives on for a while.
    connect(m_confirm, &Alert::finished, this, [this] { m_confirm = nullptr; });
}
