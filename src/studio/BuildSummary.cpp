/*
 * Sums up the current desk's build: a title with two buttons, a tile for each installed part it
 * covers, and on tall layouts a line with the estimated load. refresh() reads the desk, fills the
 * texts and decides which children are visible, then calls arrange(), which places them by hand
 * according to that visibility. A resize needs only arrange(), while a new layout needs the full
 * refresh because the fonts depend on its height class. Desk changes are not watched here, so
 * refresh() has to be called after them. Clicks go to the workbench, which opens panels or moves
 * to a part.
 */
#include "studio/BuildSummary.h"

#include "desk/BuildReport.h"
#include "desk/Desk.h"
#include "desk/Hardware.h"
#include "desk/Localized.h"
#include "kit/FittingLabel.h"
#include "kit/FittingText.h"
#include "kit/Fonts.h"
#include "kit/PressButton.h"
#include "kit/RoundedShape.h"
#include "kit/TypeScale.h"
#include "scene/ArtCaches.h"
#include "scene/Palette.h"
#include "scene/Sprite.h"
#include "studio/Drawer.h"
#include "studio/InlineButton.h"
#include "workbench/Workbench.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>

#include <algorithm>

namespace {

using Weight = Fonts::Weight;

constexpr double kTitleMinimumScale = 0.75;
constexpr double kNameMinimumScale = 0.72;
constexpr double kSpecMinimumScale = 0.65;
constexpr double kTileStackSpacing = 3;
// Serves both as the report button's minimum height and as the floor of the action row in
// arrange(), so the row is never placed lower than the button needs.
constexpr double kReportLeastHeight = 37;

// Measuring in heightFor() and painting in paintLabel() share these two fonts; a different font in
// one of them would make the text miss the space reserved for it.
QFont nameFont() { return Type::callout.heavy().font(); }
QFont specFont() { return Type::fine.font(); }

// An installed processor, memory or graphics card: its art, name and spec line.
class PartTile final : public PressButton {
public:
    PartTile(Part part, FrameClock* frames, SpriteCache& art, QWidget* parent)
        : PressButton(frames, parent), m_part(part), m_sprites(&art)
    {
        setObjectName(QStringLiteral("summary-") + rawValue(part));
    }

    void setContent(const Item& item, const QString& art)
    {
        m_item = item;
        m_art = art;
        setText(item.name);
        // The model's name alone does not say what kind of part it is, so the part's title goes
        // first.
        setAccessibleName(title(m_part) + QStringLiteral(", ") + item.name);
        setAccessibleDescription(item.spec);
        update();
    }
    [[nodiscard]] Part part() const { return m_part; }
    void setArtHeight(double height)
    {
        m_artHeight = height;
        update();
    }
    [[nodiscard]] double artHeight() const { return m_artHeight; }

    // The tile's height for an art height and a vertical padding.
    static double heightFor(double artHeight, double padding)
    {
        // From top to bottom: padding, art, gap, name, gap, spec, padding. paintLabel() adds up
        // the same terms without the padding and centres them, so a change to the stack belongs in
        // both.
        return artHeight + 2 * kTileStackSpacing + QFontMetricsF(nameFont()).height() + QFontMetricsF(specFont()).height()
             + 2 * padding;
    }

protected:
    void paintLabel(QPainter& painter, const QRectF& bounds) override
    {
        QColor fill = Palette::sand;
        fill.setAlphaF(BuildSummary::kTileFillOpacity);
        painter.fillPath(RoundedShape::rect(bounds, BuildSummary::kTileRadius), fill);
        const double nameHeight = QFontMetricsF(nameFont()).height();
        const double specHeight = QFontMetricsF(specFont()).height();
        const double content = m_artHeight + 2 * kTileStackSpacing + nameHeight + specHeight;
        double y = bounds.center().y() - content / 2;
        const Sprite sprite(m_art, *m_sprites);
        // A missing picture leaves its space blank, so the name and spec stay level with those of
        // the neighbouring tiles.
        if (!sprite.isEmpty()) {
            QSizeF fitted = sprite.size();
            // Scales up as well as down, to the largest size that fits the art height and leaves 4
            // pixels at each side.
            fitted.scale(QSizeF(bounds.width() - 8, m_artHeight), Qt::KeepAspectRatio);
            sprite.paint(painter, QRectF(QPointF(bounds.center().x() - fitted.width() / 2,
                                                 y + (m_artHeight - fitted.height()) / 2),
                                         fitted));
        }
        y += m_artHeight + kTileStackSpacing;
        const QRectF line(bounds.left() + 4, y, bounds.width() - 8, nameHeight);
        FittingText::paintLine(painter, line, m_item.name, nameFont(), Palette::ink, kNameMinimumScale, Qt::AlignCenter);
        y += nameHeight + kTileStackSpacing;
        FittingText::paintLine(painter, QRectF(bounds.left() + 4, y, bounds.width() - 8, specHeight), m_item.spec,
                               specFont(), Palette::taupe, kSpecMinimumScale, Qt::AlignCenter);
    }

private:
    Part m_part;
    SpriteCache* m_sprites;
    Item m_item;
    QString m_art;
    double m_artHeight = 32;
};

} // namespace

BuildSummary::Metrics BuildSummary::metrics(const Layout& layout)
{
    // Only the tall class shows the load line and raises the art from 32 to 51; compact halves the
    // spacing and padding from 10 to 5.
    switch (layout.heightClass()) {
    case Layout::HeightClass::compact: return {5, Type::heading.size, Type::footnote.size, 32, 5, false};
    case Layout::HeightClass::medium: return {10, Type::heading.size, Type::footnote.size, 32, 10, false};
    case Layout::HeightClass::tall: return {10, Type::largeTitle.size, Type::body.size, 51, 10, true};
    }
    // A height class that no case names gets the medium values.
    return {10, Type::heading.size, Type::footnote.size, 32, 10, false};
}

BuildSummary::BuildSummary(const ViewServices& services, QWidget* parent)
    : QWidget(parent), m_services(services), m_game(*services.game)
{
    setObjectName(QStringLiteral("buildSummary"));
    m_actions = new QWidget(this);
    auto* row = new QHBoxLayout(m_actions);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    m_title = new FittingLabel(QString(), Type::heading.font(), Palette::ink, kTitleMinimumScale, m_actions);
    m_title->setObjectName(QStringLiteral("summaryTitle"));
    m_title->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_report = new InlineButton({}, {.spacing = 5, .horizontalPadding = 8, .verticalPadding = 6, .fill = kCapsuleFill,
                                     .minimumHeight = kReportLeastHeight},
                                services.frames, m_actions);
    m_report->setObjectName(QStringLiteral("report"));
    m_report->setAccessibleName(localized("내 PC 성능"));
    connect(m_report, &QAbstractButton::clicked, this, [this] { Drawer::openPanel(m_game, Panel::report); });
    // A flat text button in the drawer's own look, beside the capsule of the report.
    const QFont stepsFont = Type::body.bold().font();
    m_steps = new InlineButton({{QStringLiteral("list.bullet"), stepsFont, Palette::rust, true},
                                {localized("부품 목록"), stepsFont, Palette::rust, false}},
                               {.spacing = 5, .verticalPadding = 8}, services.frames, m_actions);
    m_steps->setObjectName(QStringLiteral("steps"));
    m_steps->setAccessibleName(localized("부품 목록"));
    connect(m_steps, &QAbstractButton::clicked, this, [this] {
        if (m_game.panel() != Panel::steps)
            m_game.setPanel(Panel::steps);
    });
    row->addWidget(m_title, 1);
    row->addStretch(0);
    row->addWidget(m_report);
    row->addWidget(m_steps);

    for (std::size_t index = 0; index < kTileParts.size(); ++index) {
        auto* tile = new PartTile(kTileParts[index], services.frames, services.art->sprites(), this);
        // Each entry is a PartTile, which the static_casts in refresh() and arrange() rely on.
        // Tiles are hidden rather than removed, so they keep the order of kTileParts.
        m_tiles[index] = tile;
        connect(tile, &QAbstractButton::clicked, this, [this, tile] { m_game.goToPart(tile->part()); });
    }
    m_load = new FittingLabel(QString(), Type::body.semibold().font(), Palette::cocoa, 0.8, this);
    m_load->setObjectName(QStringLiteral("loadLine"));
    m_load->setAlignment(Qt::AlignCenter);
    // Has to come last, as it touches the title, the report button, the tiles and the load line.
    refresh();
}

void BuildSummary::setLayoutMetrics(const Layout& layout)
{
    m_layout = layout;
    refresh();
}

QString BuildSummary::loadText() const
{
    // A desk that cannot be evaluated gives an empty text, which refresh() takes as the sign to
    // hide the line.
    const auto report = BuildReport::evaluate(m_game.currentDesk());
    if (!report)
        return {};
    return localized("예상 부하 %1$@ W / %2$@ W   ·   SSD %3$@", report->load, report->power, report->storage);
}

void BuildSummary::refresh()
{
    const Metrics look = metrics(m_layout);
    const Desk desk = m_game.currentDesk();
    m_title->setText(desk.powered ? localized("조립 완료") : localized("전원을 켜 볼까요?"));
    m_title->setFont(Fonts::rounded(look.titleSize, Weight::heavy));
    const QFont reportFont = Fonts::rounded(look.reportSize, Weight::heavy);
    m_report->setPieces({{QStringLiteral("chart.bar.fill"), reportFont, Palette::rust, true},
                         {localized("내 PC 성능"), reportFont, Palette::rust, false}});

    for (QAbstractButton* button : m_tiles) {
        auto* tile = static_cast<PartTile*>(button);
        const auto option = desk.installedOption(tile->part());
        const std::vector<Item>& models = Hardware::items(tile->part());
        // The stored index is checked before it is used: with four models 0 to 3 show a tile,
        // while -1 and 4 hide it. The list's size is cast to a signed type so that both sides
        // compare as signed numbers.
        const bool shown = option && *option >= 0 && *option < static_cast<std::int64_t>(models.size());
        tile->setVisible(shown);
        if (shown)
            tile->setContent(models[static_cast<std::size_t>(*option)], artName(tile->part(), static_cast<int>(*option)));
    }
    const QString load = loadText();
    m_load->setVisible(look.loadLine && !load.isEmpty());
    m_load->setText(load);
    // Runs after everything above, because it reads the visibility and the size hints just set.
    arrange();
}

void BuildSummary::arrange()
{
    const Metrics look = metrics(m_layout);
    const double actionsHeight = std::max<double>(kReportLeastHeight, m_actions->sizeHint().height());
    // isVisibleTo() asks whether the child would show along with this widget. isVisible() is false
    // until the summary itself is on screen, and a first layout would then leave out the load line
    // and the tiles.
    const bool load = m_load->isVisibleTo(this);
    const double loadHeight = load ? m_load->sizeHint().height() : 0;
    std::vector<QAbstractButton*> shown;
    for (QAbstractButton* tile : m_tiles) {
        if (tile->isVisibleTo(this))
            shown.push_back(tile);
    }
    // The art gives way first when the rows do not fit the band.
    const double spacing = look.rowSpacing;
    // A gap is counted only for a row that is there, so hidden tiles or a hidden load line take no
    // space.
    const double others = actionsHeight + (shown.empty() ? 0 : spacing) + (load ? spacing + loadHeight : 0);
    double artHeight = look.artHeight;
    double tileHeight = shown.empty() ? 0 : PartTile::heightFor(artHeight, look.tilePadding);
    if (!shown.empty() && others + tileHeight > height()) {
        // The tile shrinks by as much as its art: 10 pixels too many turn an art height of 32 into
        // 22. With 20 too many the result of 12 is held at 16, and the remaining 4 run over.
        artHeight = std::max(16.0, artHeight - (others + tileHeight - height()));
        tileHeight = PartTile::heightFor(artHeight, look.tilePadding);
    }
    const double total = others + tileHeight;
    // Spare height is split above and below. When the rows are still too tall they start at 0, so
    // the actions stay in view and the overflow falls at the bottom.
    double y = std::max(0.0, (height() - total) / 2);
    m_actions->setGeometry(QRectF(0, y, width(), actionsHeight).toRect());
    // Places the title and buttons at once instead of waiting for a posted layout request.
    m_actions->layout()->activate();
    y += actionsHeight + spacing;
    if (!shown.empty()) {
        const double count = static_cast<double>(shown.size());
        // The shown tiles share the full width less the gaps between them: three tiles have two
        // gaps, and a single tile takes the whole row.
        const double tileWidth = (width() - kTileSpacing * (count - 1)) / count;
        for (std::size_t index = 0; index < shown.size(); ++index) {
            auto* tile = static_cast<PartTile*>(shown[index]);
            tile->setGeometry(QRectF(static_cast<double>(index) * (tileWidth + kTileSpacing), y, tileWidth, tileHeight).toRect());
            // The tile cannot tell from its bounds how far the art gave way, so it is handed the
            // figure its height was computed from.
            tile->setArtHeight(artHeight);
        }
        y += tileHeight + spacing;
    }
    if (load)
        m_load->setGeometry(QRectF(0, y, width(), loadHeight).toRect());
}

void BuildSummary::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The size affects only the placing, so the texts and tile contents are not set again.
    arrange();
}
