/*
 * Builds a comparison page for one hardware part: a row of model cards, a table of their
 * specifications, and a detail area for the highlighted model. The page number and the highlighted
 * option are the panel's own view state, while ownership, the current desk and the selection are
 * read from the workbench. Taps on cards and cells lead to highlight(), and the next button to
 * showNextPage(); both end in refresh(), which pushes the state into the existing widgets.
 * rebuildPage() replaces the cards and the table first, so it must finish before anything
 * refreshes them. The constructor therefore creates the detail widgets before its first
 * rebuildPage().
 */
#include "panels/ComparePanel.h"

#include "desk/BuildReport.h"
#include "desk/Hardware.h"
#include "desk/Localized.h"
#include "desk/Shelf.h"
#include "kit/ActionButton.h"
#include "kit/CapsuleButton.h"
#include "kit/ControlButton.h"
#include "kit/FittingLabel.h"
#include "kit/FittingText.h"
#include "kit/Fonts.h"
#include "kit/PressButton.h"
#include "kit/RoundedShape.h"
#include "kit/StyledLabel.h"
#include "kit/Symbols.h"
#include "kit/TypeScale.h"
#include "kit/WrappedLabel.h"
#include "panels/DigitLabel.h"
#include "scene/ArtCaches.h"
#include "scene/DropShadow.h"
#include "scene/PainterState.h"
#include "scene/Palette.h"
#include "scene/Sprite.h"
#include "workbench/Feedback.h"
#include "workbench/Workbench.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// Measures the advance width of ordinary text and symbols; the numbers in SwapPreview are measured
// with DigitLabel::textWidth instead, so that measuring matches the way they are painted.
double textWidth(const QFont& font, const QString& text) { return QFontMetricsF(font).horizontalAdvance(text); }

// The next-page capsule: padded above and below its text, in a target at least this high.
constexpr double kNextPaddingY = 7;
constexpr double kNextMinimumHeight = 42;

} // namespace

namespace compare {

// One model: its picture, name and model code (or "장착 중"), with the check of the
// highlight and the lock of a model not owned.
class ModelCard final : public PressButton {
public:
    static constexpr double kRadius = 15;
    static constexpr double kArtHeight = 44;
    static constexpr double kArtInset = 7;
    static constexpr double kPaddingY = 9;
    static constexpr double kPaddingX = 3;
    static constexpr double kSpacing = 3;

    // refresh() fills this with a positional brace list, so reordering the fields would silently
    // swap their meanings, since each one is a bool.
    struct State {
        bool highlighted = false;
        bool owned = true;
        bool installed = false;
    };

    // The option indexes the part's item list without a check, so callers must pass one in range;
    // pageOptions() yields only such values. The item is copied into the card, while the sprite
    // cache is only pointed to and has to outlive the card.
    ModelCard(Part part, int option, FrameClock* frames, SpriteCache& art, QWidget* parent)
        : PressButton(frames, parent), m_part(part), m_option(option), m_sprites(&art)
    {
        setObjectName(QStringLiteral("compare-") + QString::number(option));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        const std::vector<Item>& models = Hardware::items(part);
        m_item = models[static_cast<std::size_t>(option)];
    }

    [[nodiscard]] int option() const { return m_option; }
    [[nodiscard]] const State& state() const { return m_state; }
    // Gives the installed label precedence over the model code; an item without a product yields
    // an empty line.
    [[nodiscard]] QString secondLine() const
    {
        if (m_state.installed)
            return localized("장착 중");
        return m_item.product ? m_item.product->model : QString();
    }

    // Also renews the accessible name and selected flag, so that a screen reader hears the same
    // installed and highlighted state that the repaint shows.
    void setState(const State& state)
    {
        m_state = state;
        setAccessibleName(state.installed ? localized("%1$@ 장착 중", m_item.name) : m_item.name);
        setAccessibleSelected(state.highlighted);
        update();
    }

    QSize sizeHint() const override
    {
        const double height = 2 * kPaddingY + kArtHeight + 2 * kSpacing + QFontMetricsF(nameFont()).height()
                            + QFontMetricsF(lineFont()).height();
        return {90, static_cast<int>(std::ceil(height))};
    }
    QSize minimumSizeHint() const override { return {60, sizeHint().height()}; }

protected:
    // Works downwards from the padded top: art, name, second line, with y carrying the running
    // position. The badges come last and are placed from the outer bounds, so they lie over the
    // card and take no room from the text.
    void paintLabel(QPainter& painter, const QRectF& bounds) override
    {
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        const bool lit = m_state.highlighted;
        painter.fillPath(RoundedShape::rect(bounds, kRadius), lit ? ComparePanel::kHighlightedCard : ComparePanel::kCard);
        const double line = lit ? 2 : 1;
        painter.setPen(QPen(lit ? Palette::tangerine : Palette::sand, line));
        painter.setBrush(Qt::NoBrush);
        // The border is inset according to its line width, so the thicker highlighted line is
        // drawn with its own geometry and not just a wider pen on the same path.
        painter.drawPath(RoundedShape::insetBorder(bounds, kRadius, line));

        const QRectF inner = bounds.adjusted(kPaddingX, kPaddingY, -kPaddingX, -kPaddingY);
        const QRectF artBox(inner.left() + kArtInset, inner.top(), inner.width() - 2 * kArtInset, kArtHeight);
        paintArt(painter, artBox);
        double y = artBox.bottom() + kSpacing;
        const double nameHeight = QFontMetricsF(nameFont()).height();
        FittingText::paintLine(painter, QRectF(inner.left(), y, inner.width(), nameHeight), m_item.name, nameFont(),
                               Palette::ink, ComparePanel::kCardMinimumScale, Qt::AlignCenter);
        y += nameHeight + kSpacing;
        FittingText::paintLine(painter, QRectF(inner.left(), y, inner.width(), QFontMetricsF(lineFont()).height()),
                               secondLine(), lineFont(), m_state.installed ? Palette::rust : Palette::cocoa,
                               ComparePanel::kCardMinimumScale, Qt::AlignCenter);

        // The check sits in the left corner and the lock in the right one, so a highlighted model
        // that is not owned can show both. Each block sets its own pen and font and does not
        // depend on the other having run.
        if (lit) {
            // A white check on a tangerine disc.
            const QRectF disc(bounds.left() + 4, bounds.top() + 4, 18, 18);
            painter.setPen(Qt::NoPen);
            painter.setBrush(Palette::tangerine);
            painter.drawEllipse(disc);
            painter.setPen(Qt::white);
            painter.setFont(Symbols::font(13));
            painter.drawText(disc, Qt::AlignCenter, QString(Symbols::glyph(u"checkmark")));
        }
        if (!m_state.owned) {
            const QFont lock = Symbols::font(12);
            const double side = QFontMetricsF(lock).height();
            painter.setPen(Palette::cocoa);
            painter.setFont(lock);
            // The box is as wide as the symbol font is high and ends 5 short of the right edge:
            // with a right edge at 100 and a side of 14 it spans 81 to 95.
            painter.drawText(QRectF(bounds.right() - 5 - side, bounds.top() + 5, side, side), Qt::AlignCenter,
                             QString(Symbols::glyph(u"lock.fill")));
        }
    }

private:
    static QFont nameFont() { return Type::body.heavy().font(); }
    static QFont lineFont() { return Type::fine.font(); }

    // Renders the sprite with its shadow once and reuses the image on later paints. Part and
    // option are fixed for the card's life, so the box size and the device pixel ratio are enough
    // as the cache key.
    void paintArt(QPainter& painter, const QRectF& box)
    {
        const double ratio = devicePixelRatioF();
        if (m_artBox != box.size() || m_artRatio != ratio) {
            m_artBox = box.size();
            m_artRatio = ratio;
            // Cleared before the sprite is looked up, so an empty sprite or box leaves a null
            // image and nothing is drawn. The key is already stored by then, so the lookup is
            // repeated only after the size or ratio changes.
            m_art = QImage();
            const Sprite sprite(artName(m_part, m_option), *m_sprites);
            if (!sprite.isEmpty() && !box.isEmpty()) {
                QSizeF fitted = sprite.size();
                fitted.scale(box.size(), Qt::KeepAspectRatio);
                // The image is made in device pixels to stay sharp. A 100 by 50 sprite in an 80 by
                // 44 box fits as 80 by 40, and at a ratio of 2 it becomes a 160 by 80 image.
                QImage image((fitted * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
                image.fill(Qt::transparent);
                {
                    QPainter canvas(&image);
                    canvas.setRenderHint(QPainter::SmoothPixmapTransform);
                    sprite.paint(canvas, QRectF(QPointF(), QSizeF(image.size())));
                }
                // Blur and offset are multiplied by the ratio because the shadow is cast on the
                // device-pixel image; otherwise it would look smaller on denser screens.
                const DropShadow shadow{Palette::withOpacity(Palette::ink, 0.16), 2 * ratio, QPointF(0, 3 * ratio)};
                m_art = shadow.cast(image, &m_artOrigin);
                m_artSize = fitted;
            }
        }
        if (m_art.isNull())
            return;
        // Centres the art itself rather than the larger image that includes the shadow: the origin
        // reported by the cast is subtracted. It is in device pixels, hence the division by the
        // ratio, as with the size of the target rectangle below.
        const QPointF topLeft =
            box.center() - QPointF(m_artSize.width() / 2, m_artSize.height() / 2) - QPointF(m_artOrigin) / ratio;
        painter.drawImage(QRectF(topLeft, QSizeF(m_art.size()) / ratio), m_art);
    }

    Part m_part;
    int m_option;
    SpriteCache* m_sprites;
    Item m_item;
    State m_state;
    QSizeF m_artBox;
    double m_artRatio = 0;
    QImage m_art;
    QPoint m_artOrigin;
    QSizeF m_artSize;
};

// One value of the spec table; a tap highlights its model.
class SpecCell final : public ControlButton {
public:
    // The row takes part only in the object name; the option is what a tap passes on. The spoken
    // text carries the model and row names, because the value alone would say nothing about its
    // place in the table.
    SpecCell(int option, int row, const QString& value, const QString& spoken, QWidget* parent)
        : ControlButton(parent), m_option(option), m_value(value)
    {
        setObjectName(QStringLiteral("spec-%1-%2").arg(option).arg(row));
        setText(value);
        setAccessibleName(spoken);
        setFixedHeight(ComparePanel::kCellHeight);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setFocusPolicy(Qt::TabFocus);
    }

    [[nodiscard]] int option() const { return m_option; }
    [[nodiscard]] bool isHighlighted() const { return m_highlighted; }
    // An unchanged value returns early, so refresh() can call this on each cell while only those
    // whose state flips are repainted.
    void setHighlighted(bool highlighted)
    {
        if (highlighted == m_highlighted)
            return;
        m_highlighted = highlighted;
        setAccessibleSelected(highlighted);
        update();
    }

    QSize sizeHint() const override { return {60, ComparePanel::kCellHeight}; }
    QSize minimumSizeHint() const override { return {30, ComparePanel::kCellHeight}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // The table behind draws the highlighted column's tint, clipped to its rounded shape.
        QPainter painter(this);
        painter.setRenderHint(QPainter::TextAntialiasing);
        // The heavier weight of a highlighted value is chosen before fitting, since it can need
        // more width than the semibold one and so a smaller size.
        const QFont font = Type::footnote.weighted(m_highlighted ? Fonts::Weight::heavy : Fonts::Weight::semibold).font();
        const QRectF box = QRectF(rect()).adjusted(2, 0, -2, 0);
        DigitLabel::paint(painter, box, m_value,
                          DigitLabel::fitted(font, m_value, box.width(), ComparePanel::kTableMinimumScale),
                          m_highlighted ? Palette::rust : Palette::ink, Qt::AlignCenter);
        paintFocusRing(painter);
    }

private:
    int m_option;
    QString m_value;
    bool m_highlighted = false;
};

// The spec rows of the shown models, on alternating tints inside a rounded shape.
class SpecTable final : public QWidget {
public:
    static constexpr double kRadius = 13;
    static constexpr int kBottomPadding = 4;

    explicit SpecTable(QWidget* parent) : QWidget(parent)
    {
        m_column = new QVBoxLayout(this);
        m_column->setContentsMargins(0, 0, 0, kBottomPadding);
        m_column->setSpacing(0);
    }

    [[nodiscard]] QVBoxLayout* column() const { return m_column; }
    // Registers the row for tinting and puts it in the layout in one step. The position in the
    // list decides the tint, so rows must be added from top to bottom.
    void addRow(QWidget* row) { m_rows.push_back(row); m_column->addWidget(row); }
    void addCell(SpecCell* cell) { m_cells.push_back(cell); }
    [[nodiscard]] const std::vector<SpecCell*>& cells() const { return m_cells; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The clip holds for both tints below, so a highlighted column also follows the rounded
        // corners. The bottom padding stays outside the clipped shape.
        painter.setClipPath(RoundedShape::rect(QRectF(rect()).adjusted(0, 0, 0, -kBottomPadding), kRadius));
        // Steps by two, so rows 0, 2, 4 and so on get the sand tint and the ones between keep the
        // background.
        for (std::size_t index = 0; index < m_rows.size(); index += 2)
            painter.fillRect(m_rows[index]->geometry(), Palette::withOpacity(Palette::sand, 0.51));
        for (const SpecCell* cell : m_cells) {
            // A cell's own geometry is relative to its row, so its corner is mapped into the
            // table's coordinates first.
            if (cell->isHighlighted())
                painter.fillRect(QRect(cell->mapTo(this, QPoint()), cell->size()), Palette::withOpacity(Palette::tangerine, 0.105));
        }
    }

private:
    QVBoxLayout* m_column;
    std::vector<QWidget*> m_rows;
    std::vector<SpecCell*> m_cells;
};

// "마음에 드는 모델을 눌러 보세요" while nothing is highlighted.
class Placeholder final : public QWidget {
public:
    static constexpr int kHeight = 52;
    static constexpr double kRadius = 16;

    explicit Placeholder(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("comparePlaceholder"));
        setFixedHeight(kHeight);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setAccessibleName(text());
    }

    static QString text() { return localized("마음에 드는 모델을 눌러 보세요"); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF bounds(rect());
        painter.fillPath(RoundedShape::rect(bounds, kRadius), ComparePanel::kSoftFill);
        const QFont font = Type::callout.bold().font();
        const QFont symbolFont = Symbols::font(16);
        const QString symbol(Symbols::glyph(u"hand.tap.fill"));
        const double symbolWidth = textWidth(symbolFont, symbol);
        const double spacing = 6;
        // The room for the text is what remains after the side margins, the symbol and the gap. At
        // a width of 324 with a symbol 16 wide that is 324 - 24 - 16 - 6 = 278.
        const double available = bounds.width() - 24 - symbolWidth - spacing;
        const QFont shown = FittingText::fitted(font, text(), available, ComparePanel::kPreviewMinimumScale);
        const double labelWidth = std::min(available, textWidth(shown, text()));
        // Centres symbol, gap and text as one group. With the same width of 324 and a text 200
        // wide, the group measures 222 and starts at 162 - 111 = 51.
        double x = bounds.center().x() - (symbolWidth + spacing + labelWidth) / 2;
        painter.setPen(Palette::rust);
        painter.setFont(symbolFont);
        painter.drawText(QRectF(x, 0, symbolWidth, bounds.height()), Qt::AlignCenter, symbol);
        x += symbolWidth + spacing;
        // Gets the unfitted font, because paintLine() is handed the minimum scale and does its own
        // fitting; the font fitted above serves only for measuring. The extra unit of width leaves
        // the line some slack.
        FittingText::paintLine(painter, QRectF(x, 0, labelWidth + 1, bounds.height()), text(), font, Palette::rust,
                               ComparePanel::kPreviewMinimumScale, Qt::AlignLeft | Qt::AlignVCenter);
    }
};

// "교체 시 · label   current → candidate unit" on a soft card.
class SwapPreview final : public QWidget {
public:
    static constexpr double kRadius = 12;
    static constexpr double kPaddingX = 12;
    static constexpr double kPaddingY = 9;
    static constexpr double kSpacing = 5;

    explicit SwapPreview(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("swapPreview"));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // Taken from the unscaled font, so the card keeps its height when paintEvent() shrinks the
        // row: a font 17 high gives 17 + 18 = 35.
        setFixedHeight(static_cast<int>(std::ceil(QFontMetricsF(font14()).height() + 2 * kPaddingY)));
    }

    void setMetric(const BuildReport::SwapMetric& metric)
    {
        m_metric = metric;
        setAccessibleName(localized("%1$@, 현재 %2$@ %3$@, 교체하면 %4$@ %3$@", metric.label, metric.current, metric.unit,
                                    metric.candidate));
        update();
    }
    [[nodiscard]] const BuildReport::SwapMetric& metric() const { return m_metric; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        const QRectF bounds(rect());
        painter.fillPath(RoundedShape::rect(bounds, kRadius), ComparePanel::kSoftFill);
        const QRectF inner = bounds.adjusted(kPaddingX, kPaddingY, -kPaddingX, -kPaddingY);

        const QString label = localized("교체 시 · %1$@", m_metric.label);
        const QString current = QString::number(m_metric.current);
        const QString arrow(Symbols::glyph(u"arrow.right"));
        const QString candidate = QString::number(m_metric.candidate) + u' ' + m_metric.unit;
        // The whole row shrinks together, down to the minimum scale; then the label gives way.
        const QFont natural = font14();
        // Must add up the same pieces as the tail below plus the label. The extra 1 leaves the
        // label's box at least one unit wider than its text once the row fits, so that rounding
        // does not elide it.
        const auto widthAt = [&](const QFont& font, const QFont& symbol) {
            return textWidth(font, label) + 1 + kSpacing + DigitLabel::textWidth(font, current) + kSpacing
                 + textWidth(symbol, arrow) + kSpacing + DigitLabel::textWidth(font, candidate);
        };
        double scale = 1;
        // Tries sizes in steps of a hundredth until the row fits or the minimum is reached. Fonts
        // and symbol are measured anew at each step because their widths need not shrink in
        // proportion.
        while (scale > ComparePanel::kPreviewMinimumScale
               && widthAt(scaled(natural, scale), Symbols::font(14 * scale)) > inner.width())
            scale -= 0.01;
        const QFont font = scaled(natural, scale);
        const QFont symbol = Symbols::font(14 * scale);
        const double currentWidth = DigitLabel::textWidth(font, current);
        const double candidateWidth = DigitLabel::textWidth(font, candidate);
        // The numbers and the arrow are reserved at the right and only the label gives up width.
        // With numbers 30 and 60 wide and an arrow of 14, the tail is 5 + 30 + 5 + 14 + 5 + 60 =
        // 119; an inner width of 300 then leaves the label 181.
        const double tail = kSpacing + currentWidth + kSpacing + textWidth(symbol, arrow) + kSpacing + candidateWidth;

        painter.setFont(font);
        painter.setPen(Palette::ink);
        const QRectF labelBox(inner.left(), inner.top(), std::max(0.0, inner.width() - tail), inner.height());
        painter.drawText(labelBox, Qt::AlignLeft | Qt::AlignVCenter,
                         QFontMetricsF(font).elidedText(label, Qt::ElideRight, labelBox.width()));
        // The tail begins with the gap after the label, so that gap is added back to reach the
        // first number.
        double x = inner.right() - tail + kSpacing;
        DigitLabel::paint(painter, QRectF(x, inner.top(), currentWidth + 1, inner.height()), current, font,
                          Palette::cocoa, Qt::AlignLeft | Qt::AlignVCenter);
        x += currentWidth + kSpacing;
        painter.setPen(Palette::rust);
        painter.setFont(symbol);
        painter.drawText(QRectF(x, inner.top(), textWidth(symbol, arrow), inner.height()), Qt::AlignCenter, arrow);
        x += textWidth(symbol, arrow) + kSpacing;
        DigitLabel::paint(painter, QRectF(x, inner.top(), candidateWidth + 1, inner.height()), candidate, font,
                          Palette::rust, Qt::AlignLeft | Qt::AlignVCenter);
    }

private:
    static QFont font14() { return Type::body.bold().font(); }
    // Qt reports a pixel size of -1 for a font set in points, so both kinds are handled. Pixel
    // sizes are whole numbers and are rounded down, with at least 1: 14 at a scale of 0.95 becomes
    // 13, and neighbouring scales can give the same font.
    static QFont scaled(const QFont& font, double scale)
    {
        QFont result = font;
        if (font.pixelSize() > 0)
            result.setPixelSize(std::max(1, static_cast<int>(std::floor(font.pixelSize() * scale))));
        else
            result.setPointSizeF(font.pointSizeF() * scale);
        return result;
    }

    BuildReport::SwapMetric m_metric;
};

} // namespace compare

using compare::ModelCard;
using compare::Placeholder;
using compare::SpecCell;
using compare::SpecTable;
using compare::SwapPreview;

ComparePanel::ComparePanel(const ViewServices& services, QWidget* parent) : QWidget(parent), m_services(services)
{
    setObjectName(QStringLiteral("comparePanel"));
    Workbench& game = *m_services.game;
    Q_ASSERT(game.part());
    // The assertion is compiled out of release builds, so the fallback still gives the panel a
    // definite part there.
    m_part = game.part().value_or(Part::chassis);
    const int count = modelCount();
    // pageCount() returns at least 1, which keeps the upper bound from falling below the lower
    // one, as std::clamp requires.
    m_page = std::clamp(game.partPage(), 0, pageCount(count) - 1);
    // Only an option inside the catalogue is taken over. highlight() and showNextPage() keep to
    // the same range, which lets refresh() index models() with the highlight without checking
    // again.
    if (const std::optional<int> selection = game.selection(); selection && *selection >= 0 && *selection < count)
        m_highlighted = selection;

    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, Palette::cream);
    setPalette(background);

    auto* body = new QVBoxLayout(this);
    body->setContentsMargins(kSideMargin, 0, kSideMargin, kBottomMargin);
    body->setSpacing(kSpacing);

    // Header.
    auto* header = new QWidget(this);
    header->setMinimumHeight(kHeaderHeight);
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(0, 0, 0, 0);
    headerRow->addWidget(makeStyledLabel(title(m_part), Type::title.font(), Palette::ink, header));
    m_count = makeStyledLabel(localized("가상 모델 %1$@종", count), Type::footnote.font(), Palette::cocoa,
                        header);
    m_count->setObjectName(QStringLiteral("compareCount"));
    headerRow->addWidget(m_count);
    headerRow->addStretch(1);
    // "다른 3종" / "처음 3종" on a soft capsule, in a target taller than the capsule.
    const QFont nextFont = Type::body.bold().font();
    // The visible capsule is the text height plus 7 above and below, while the clickable target is
    // at least 42 high; a text 17 high gives a capsule of 31.
    m_next = new CapsuleButton(QString(), QStringLiteral("arrow.left.arrow.right"),
                               {nextFont, Palette::rust, ComparePanel::kNextFill, 12,
                                QFontMetricsF(nextFont).height() + 2 * kNextPaddingY, 5, kNextMinimumHeight},
                               m_services.frames, header);
    m_next->setObjectName(QStringLiteral("compareNext"));
    connect(m_next, &QAbstractButton::clicked, this, &ComparePanel::showNextPage);
    m_next->setVisible(pageCount(count) > 1);
    headerRow->addWidget(m_next);
    body->addWidget(header);

    // Card row: the row's title column, then the cards (made by rebuildPage()).
    m_cardRow = new QWidget(this);
    auto* cardRow = new QHBoxLayout(m_cardRow);
    cardRow->setContentsMargins(0, 0, 0, 0);
    cardRow->setSpacing(kRowSpacing);
    auto* choose = new QWidget(m_cardRow);
    choose->setFixedWidth(kTitleColumn);
    auto* chooseColumn = new QVBoxLayout(choose);
    chooseColumn->setContentsMargins(0, 0, 0, 0);
    chooseColumn->setSpacing(4);
    chooseColumn->addStretch(1);
    QLabel* tap = makeStyledLabel(QString(Symbols::glyph(u"hand.tap.fill")), Symbols::font(15), Palette::cocoa, choose);
    tap->setAccessibleName(QString());
    chooseColumn->addWidget(tap);
    auto* chooseTitle = new WrappedLabel(localized("모델 선택"), Type::footnote.bold().font(), Palette::cocoa,
                                         choose);
    chooseTitle->setMaximumLines(kTextLines);
    chooseTitle->setMinimumScale(kCardMinimumScale);
    chooseColumn->addWidget(chooseTitle);
    chooseColumn->addStretch(1);
    cardRow->addWidget(choose);
    body->addWidget(m_cardRow);

    // Spec table: the only part that scrolls.
    m_tableScroll = new QScrollArea(this);
    m_tableScroll->setObjectName(QStringLiteral("specTable"));
    m_tableScroll->setWidgetResizable(true);
    m_tableScroll->setFrameShape(QFrame::NoFrame);
    m_tableScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tableScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_tableScroll->viewport()->setAutoFillBackground(false);
    body->addWidget(m_tableScroll, 1);

    // Detail.
    auto* detail = new QWidget(this);
    auto* detailColumn = new QVBoxLayout(detail);
    detailColumn->setContentsMargins(0, kDetailTop, 0, 0);
    detailColumn->setSpacing(kDetailSpacing);
    m_placeholder = new Placeholder(detail);
    detailColumn->addWidget(m_placeholder);
    m_preview = new SwapPreview(detail);
    detailColumn->addWidget(m_preview);
    m_advice = new WrappedLabel(QString(), Type::body.font(), Palette::ink, detail);
    m_advice->setObjectName(QStringLiteral("specAdvice"));
    m_advice->setMaximumLines(kTextLines);
    m_advice->setMinimumScale(kPreviewMinimumScale);
    detailColumn->addWidget(m_advice);
    m_use = new ActionButton(QString(), QStringLiteral("checkmark"), 52, false, m_services.frames, detail);
    m_use->setObjectName(QStringLiteral("useCompared"));
    // The highlight is read at the moment of the click, so the button needs no new connection when
    // another model is highlighted.
    connect(m_use, &QAbstractButton::clicked, this, [this] {
        if (m_highlighted)
            m_services.game->useCompared(m_part, *m_highlighted);
    });
    detailColumn->addWidget(m_use);
    m_prizes = new ActionButton(localized("잠긴 부품 · 뽑기 보기"), QStringLiteral("lock.fill"), 52, false,
                                m_services.frames, detail);
    m_prizes->setObjectName(QStringLiteral("comparedPrizes"));
    connect(m_prizes, &QAbstractButton::clicked, this, &ComparePanel::openPrizes);
    detailColumn->addWidget(m_prizes);
    body->addWidget(detail);

    // A shelf change can alter ownership, the installed part and the swap figures but not which
    // models are on the page, so refreshing the widgets in place is enough.
    connect(&game, &Workbench::shelfChanged, this, &ComparePanel::refresh);
    rebuildPage();
}

// ---- derived values ------------------------------------------------------------------

const std::vector<Item>& ComparePanel::models() const { return Hardware::items(m_part); }

int ComparePanel::modelCount() const { return static_cast<int>(models().size()); }

// Rounds up for pages of three: 6 models give 8 / 3 = 2 pages and 7 give 9 / 3 = 3. An empty
// catalogue still counts as one page, so the clamp in the constructor and the modulo in
// showNextPage() have a valid range.
int ComparePanel::pageCount(int models) { return models + 2 < kPerPage ? 1 : (models + 2) / kPerPage; }

std::vector<int> ComparePanel::pageOptions() const
{
    const int count = modelCount();
    // Capping the start at the count makes a page past the end come out empty instead of running
    // backwards. With 7 models in pages of three, page 2 starts at 6, has a single model left and
    // ends at 7.
    const int start = std::min(m_page * kPerPage, count);
    const int end = count - start >= kPerPage ? start + kPerPage : count;
    std::vector<int> options;
    for (int option = start; option < end; ++option)
        options.push_back(option);
    return options;
}

// The first model's facts name the rows for the whole table. Values are later matched by position,
// not by label, so the models of a part must list their facts in the same order.
QStringList ComparePanel::specLabels() const
{
    QStringList labels;
    if (models().empty() || !models().front().product)
        return labels;
    for (const Specification& fact : models().front().product->facts)
        labels << fact.label;
    return labels;
}

bool ComparePanel::owned(int option) const { return m_services.game->owns(m_part, option); }

bool ComparePanel::installed(int option) const
{
    return m_services.game->currentDesk().installedOption(m_part) == option;
}

QString ComparePanel::specAdvice(const Item& item, int option) const
{
    return advice(m_services.game->currentDesk(), m_part, item, option);
}

// Looks first for a limit that arises from the combination with the desk, and otherwise falls back
// to the item's note, or to its spec when it has no note. It reads the desk it is given and no
// panel state.
QString ComparePanel::advice(const Desk& desk, Part part, const Item& item, int option)
{
    // Turns an option into a pointer to its catalogue entry, or null when the option is absent or
    // out of range. The callers below test the pointer, so a desk without a board or case simply
    // skips that advice.
    const auto entry = [](const auto& catalog, std::optional<std::int64_t> index) -> decltype(&catalog.front()) {
        if (!index || *index < 0 || *index >= static_cast<std::int64_t>(catalog.size()))
            return nullptr;
        return &catalog[static_cast<std::size_t>(*index)];
    };
    const std::optional<std::int64_t> chosen = option;
    if (const auto* board = entry(Hardware::Mainboard::catalog(), desk.installedOption(Part::board))) {
        if (part == Part::ssd) {
            const auto* drive = entry(Hardware::Drive::catalog(), chosen);
            // Speaks up only when the board is the slower side: a Gen5 drive on a Gen4 board gets
            // this text, while equal generations fall through to the item's own note.
            if (drive && board->m2Generation < drive->generation)
                return localized("%1$@ 보드에서는 Gen%2$@으로 연결돼요. 이 조합의 예상 읽기 속도는 최대 7400 MB/s예요.",
                                 board->item.name, board->m2Generation);
        }
        if (part == Part::memory) {
            const auto* kit = entry(Hardware::Memory::catalog(), chosen);
            // The same rule for memory: a 6000 kit on a 5600 board is reported as running at 5600,
            // and a kit at or below the board's rate falls through.
            if (kit && board->rate < kit->rate)
                return localized("%1$@ 보드에 장착하면 %2$@ MT/s로 동작해요. 더 빠른 메모리도 이 속도에 맞춰져요.",
                                 board->item.name, board->rate);
        }
    }
    if (part == Part::gpu) {
        const auto* enclosure = entry(Hardware::Enclosure::catalog(), desk.installedOption(Part::chassis));
        const auto* card = entry(Hardware::Graphics::catalog(), chosen);
        if (enclosure && card)
            return localized("%1$@ 케이스 안에 %2$@ mm가 남아요.", item.note.value_or(QString()),
                             enclosure->graphicsMM - card->length);
    }
    return item.note.value_or(item.spec);
}

// ---- actions -------------------------------------------------------------------------

void ComparePanel::showNextPage()
{
    // The modulo leads from the last page back to the first. This has to come before pageOptions()
    // is called, which reads the new page number.
    m_page = (m_page + 1) % pageCount(modelCount());
    // The highlight follows the drawer's selected card, not the model highlighted before.
    const std::optional<int> selection = m_services.game->selection();
    const std::vector<int> options = pageOptions();
    m_highlighted.reset();
    // With pages of three and option 4 selected, going from page 0 to page 1 highlights 4,
    // whatever was highlighted before; on a page without the selection nothing is highlighted and
    // the placeholder appears.
    if (selection && std::ranges::find(options, *selection) != options.end())
        m_highlighted = selection;
    m_services.game->feedback().play(Cue::bead, 1);
    rebuildPage();
}

void ComparePanel::highlight(int option)
{
    if (option < 0 || option >= modelCount())
        return;
    // An empty highlight compares unequal to every option, so the first tap plays the sound too;
    // tapping the highlighted model again stays silent.
    if (m_highlighted != option)
        m_services.game->feedback().play(Cue::select, 1);
    m_highlighted = option;
    refresh();
}

void ComparePanel::openPrizes() { m_services.game->setPanel(Panel::prizes); }

// ---- building ------------------------------------------------------------------------

void ComparePanel::rebuildPage()
{
    // The cast relies on the constructor having given this widget a QHBoxLayout. The title column
    // stays in place because it is not among m_cards.
    auto* cardRow = static_cast<QHBoxLayout*>(m_cardRow->layout());
    for (ModelCard* card : m_cards) {
        cardRow->removeWidget(card);
        // Deletion waits for the event loop, so the old card lives on beside the new ones for a
        // while. It is therefore hidden and loses its object name, so that a lookup by name cannot
        // find it in place of a new card.
        card->deleteLater();
        card->setObjectName(QString());
        card->hide();
    }
    m_cards.clear();
    const std::vector<int> options = pageOptions();
    for (const int option : options) {
        auto* card = new ModelCard(m_part, option, m_services.frames, m_services.art->sprites(), m_cardRow);
        connect(card, &QAbstractButton::clicked, this, [this, option] { highlight(option); });
        cardRow->addWidget(card, 1);
        m_cards.push_back(card);
    }

    // A fresh table for the page's columns.
    if (QWidget* old = m_tableScroll->takeWidget()) {
        old->hide();
        old->setObjectName(QString());
        for (QObject* child : old->findChildren<QObject*>())
            child->setObjectName(QString());
        old->deleteLater();
    }
    m_table = new SpecTable(nullptr);
    m_table->setAutoFillBackground(false);
    const QStringList labels = specLabels();
    for (int row = 0; row < labels.size(); ++row) {
        auto* line = new QWidget(m_table);
        auto* cells = new QHBoxLayout(line);
        cells->setContentsMargins(5, 0, 0, 0);
        cells->setSpacing(kRowSpacing);
        auto* label = new FittingLabel(labels[row], Type::footnote.semibold().font(), Palette::cocoa,
                                       kTableMinimumScale, line);
        // The row's left margin of 5 and this width add up to kTitleColumn, the width of the title
        // beside the cards. With equal spacing and stretch, this lines each column of values up
        // with its card.
        label->setFixedWidth(kTitleColumn - 5);
        cells->addWidget(label);
        for (const int option : options) {
            const Item& item = models()[static_cast<std::size_t>(option)];
            // A model without a product, or with fewer facts than the first one, shows a dash, so
            // each row still has one cell per card.
            const bool has = item.product && row < static_cast<int>(item.product->facts.size());
            const QString value = has ? item.product->facts[static_cast<std::size_t>(row)].value : QStringLiteral("—");
            const QString spoken = QStringList{item.name, labels[row], value}.join(QStringLiteral(", "));
            auto* cell = new SpecCell(option, row, value, spoken, line);
            connect(cell, &QAbstractButton::clicked, this, [this, option] { highlight(option); });
            cells->addWidget(cell, 1);
            m_table->addCell(cell);
        }
        m_table->addRow(line);
    }
    m_table->column()->addStretch(1);
    // The scroll area becomes the owner of the table, which was created without a parent. This
    // comes after the rows are in, so the layout is complete when the area takes it over.
    m_tableScroll->setWidget(m_table);

    m_next->setLabel(m_page == 0 ? localized("다른 3종") : localized("처음 3종"));
    refresh();
}

// Brings the existing widgets in line with the highlight and the workbench without creating any,
// so it can run after each change. It expects m_cards and m_table to belong to the current page.
void ComparePanel::refresh()
{
    for (ModelCard* card : m_cards) {
        const int option = card->option();
        // Comparing the optional with the option gives false when nothing is highlighted, so no
        // separate check is needed here or for the cells.
        card->setState({m_highlighted == option, owned(option), installed(option)});
    }
    for (SpecCell* cell : m_table->cells())
        cell->setHighlighted(m_highlighted == cell->option());
    m_table->update();

    // The placeholder and the detail widgets exclude each other; the early return also protects
    // the reads of the highlight further down.
    m_placeholder->setVisible(!m_highlighted);
    if (!m_highlighted) {
        m_preview->hide();
        m_advice->hide();
        m_use->hide();
        m_prizes->hide();
        return;
    }
    const int option = *m_highlighted;
    const Item& item = models()[static_cast<std::size_t>(option)];
    const std::optional<BuildReport::SwapMetric> metric =
        BuildReport::swapMetric(m_services.game->currentDesk(), m_part, option);
    // Not every swap yields a metric. The preview is then hidden while still holding its previous
    // one, so its visibility has to be set along with it.
    if (metric)
        m_preview->setMetric(*metric);
    m_preview->setVisible(metric.has_value());
    m_advice->setText(specAdvice(item, option));
    m_advice->show();
    const bool mine = owned(option);
    m_use->setTitle(localized("%1$@ 선택", item.name));
    // Exactly one of the two buttons shows: using the model when it is owned, otherwise the way to
    // the prizes.
    m_use->setVisible(mine);
    m_prizes->setVisible(!mine);
}
