/*
 * Lets the user draw a thermal paste pattern over a picture of the processor and hand it to the
 * workbench. The panel edits its own m_pattern: pointer events from the surface become cells in
 * stroke, while the toolbar stamps, undoes, wipes or picks a tint. Edits save the earlier pattern
 * with pushHistory before altering it and finish with changed, which sends the pattern to the
 * surface and updates the tools. Workbench signals go to refresh instead, which updates the socket
 * picture and the mount button but leaves the drawing alone. Only mount passes the pattern on,
 * through applyPaste.
 */
#include "panels/PastePanel.h"

#include "desk/Desk.h"
#include "desk/Hardware.h"
#include "desk/Localized.h"
#include "kit/ActionButton.h"
#include "kit/FittingLabel.h"
#include "kit/Fonts.h"
#include "kit/PressButton.h"
#include "kit/RoundedBox.h"
#include "kit/Symbols.h"
#include "kit/TypeScale.h"
#include "panels/ChipSurface.h"
#include "panels/PasteTint.h"
#include "scene/ArtCaches.h"
#include "scene/DropShadow.h"
#include "scene/Glyph.h"
#include "scene/Palette.h"
#include "scene/Sprite.h"
#include "workbench/Feedback.h"
#include "workbench/Workbench.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

constexpr QSize kButtonSize{44, 44};

// The chip area: the processor's socket picture with its shadow, the chip surface over it
// and the caption under both, as one stack centred in whatever room the page leaves.
class ChipArea final : public QWidget {
public:
    static constexpr double kShadowOpacity = 0.18;
    static constexpr double kShadowRadius = 10;
    static constexpr double kShadowDrop = 12;

    ChipArea(ChipSurface* surface, SpriteCache& art, QWidget* parent)
        : QWidget(parent), m_surface(surface), m_sprites(&art)
    {
        // The surface is created as a child of the panel and moved here, so the positions given to
        // place are relative to this area.
        m_surface->setParent(this);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }

    // Refresh runs on every shelf or selection change, so equal values return early and keep the
    // picture already drawn. Otherwise the image is emptied, which tells paintEvent to build it
    // again.
    void setSocket(int option, const QString& caption)
    {
        if (option == m_option && caption == m_caption)
            return;
        m_option = option;
        m_caption = caption;
        m_socket = QImage();
        update();
    }

    // The square's side for the area's size.
    [[nodiscard]] double side() const
    {
        // Leaves room for the caption below, then limits the result. An area lower than the
        // caption room would give a negative side, so the lower bound of 1 keeps the square valid.
        return std::clamp(std::min(height() - PastePanel::kCaptionRoom, static_cast<double>(width())), 1.0,
                          PastePanel::kLargestSide);
    }

    [[nodiscard]] static QFont captionFont() { return Type::body.bold().font(); }

    // The square, within the area.
    [[nodiscard]] QRectF square() const
    {
        const double s = side();
        // The caption line counts as part of the stack, so the square sits above the middle of the
        // area by half the spacing and caption height.
        const double stack = s + PastePanel::kStackSpacing + QFontMetricsF(captionFont()).height();
        return {(width() - s) / 2, (height() - stack) / 2, s, s};
    }

    QSize sizeHint() const override { return {360, 420}; }
    QSize minimumSizeHint() const override { return {120, 140}; }

protected:
    // Places the chip surface as a fixed fraction of the square, raised by another fraction of its
    // side, so it stays over the same spot of the picture at any size. The socket image is dropped
    // because its pixel size follows the square.
    void resizeEvent(QResizeEvent*) override
    {
        const QRectF square = this->square();
        const double surface = square.width() * PastePanel::kSurfaceScale;
        const QPointF centre = square.center() - QPointF(0, square.width() * PastePanel::kSurfaceLift);
        m_surface->place(centre - QPointF(surface / 2, surface / 2), surface);
        m_socket = QImage();
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
        const QRectF square = this->square();
        const double ratio = devicePixelRatioF();
        if (m_socket.isNull()) {
            // The picture and its shadow, drawn once per size and processor.
            const int pixels = std::max(1, static_cast<int>(std::round(square.width() * ratio)));
            // Sized in device pixels to stay sharp: a square of 200 at ratio 2 gives a picture of
            // 400 by 400.
            QImage picture(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
            picture.fill(Qt::transparent);
            {
                // The enclosing braces end this painter before the shadow step reads the picture.
                QPainter inner(&picture);
                inner.setRenderHint(QPainter::SmoothPixmapTransform);
                Sprite(QStringLiteral("socket") + QString::number(m_option), *m_sprites)
                    .paint(inner, QRectF(picture.rect()));
            }
            QColor shadow = Palette::ink;
            shadow.setAlphaF(static_cast<float>(kShadowOpacity));
            // The picture is in device pixels, so the shadow's sizes are scaled too: at ratio 2
            // the radius is 20 and the drop is 24.
            const DropShadow cast{shadow, kShadowRadius * ratio, QPointF(0, kShadowDrop * ratio)};
            m_socket = cast.cast(picture, &m_socketOrigin);
            m_socket.setDevicePixelRatio(ratio);
        }
        // The origin is in device pixels and is divided back to widget units. An origin of 20, 20
        // at ratio 2 moves the image 10 left and up, so the picture inside it still lands on the
        // square.
        painter.drawImage(square.topLeft() - QPointF(m_socketOrigin) / ratio, m_socket);

        const QFont font = captionFont();
        const QFontMetricsF metrics(font);
        const QRectF caption(0, square.bottom() + PastePanel::kStackSpacing, width(), metrics.height());
        painter.setFont(font);
        painter.setPen(Palette::cocoa);
        painter.drawText(caption, Qt::AlignHCenter | Qt::AlignTop,
                         metrics.elidedText(m_caption, Qt::ElideRight, caption.width()));
    }

private:
    ChipSurface* m_surface;
    SpriteCache* m_sprites;
    int m_option = -1;
    QString m_caption;
    QImage m_socket;
    QPoint m_socketOrigin;
};

// A tint chip: the bead's two colours as stacked circles, with a check on the chosen one.
class TintChip final : public PressButton {
public:
    TintChip(const PasteTint& tint, FrameClock* frames, QWidget* parent) : PressButton(frames, parent), m_tint(tint)
    {
        setObjectName(QStringLiteral("paste-") + QString::number(tint.id));
        setAccessibleName(tint.name);
        setFixedSize(kButtonSize);
    }

protected:
    // Accepts presses only within a circle of radius 22. The corner of the button is about 31 from
    // the centre, so a press there is ignored.
    bool hitButton(const QPoint& position) const override
    {
        const QPointF offset = QPointF(position) - QRectF(rect()).center();
        return std::hypot(offset.x(), offset.y()) <= width() / 2.0;
    }

    void paintLabel(QPainter& painter, const QRectF& bounds) override
    {
        const QPointF centre = bounds.center();
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_tint.side);
        painter.drawEllipse(centre, 17.0, 17.0);
        painter.setBrush(m_tint.top);
        // The smaller circle is raised by 1, which leaves a rim of 1 at the top and 3 at the
        // bottom.
        painter.drawEllipse(centre - QPointF(0, 1), 15.0, 15.0);
        // The selected flag set by changed drives both the accessible state and the drawn check,
        // so they always agree.
        if (isAccessibleSelected()) {
            painter.setFont(Symbols::font(16));
            painter.setPen(Palette::ink);
            painter.drawText(bounds, Qt::AlignCenter, QString(Symbols::glyph(u"checkmark")));
        }
    }

private:
    PasteTint m_tint;
};

// A toolbar button: a symbol, or the heart glyph, in a 44-point square; faded while it
// cannot be used.
class ToolButton final : public PressButton {
public:
    ToolButton(const QString& symbol, const QString& label, const char* name, FrameClock* frames, QWidget* parent)
        : PressButton(frames, parent), m_symbol(symbol)
    {
        setObjectName(QString::fromLatin1(name));
        setAccessibleName(label);
        setToolTip(label);
        setFixedSize(kButtonSize);
    }

protected:
    void paintLabel(QPainter& painter, const QRectF& bounds) override
    {
        painter.setOpacity(isEnabled() ? 1.0 : PastePanel::kDisabledOpacity);
        // A button built without a symbol draws the heart glyph instead of a character from the
        // symbol font.
        if (m_symbol.isEmpty()) {
            Glyph::paint(painter, QRectF(bounds.center() - QPointF(12, 11.5), QSizeF(24, 23)), Glyph::Kind::heart);
            return;
        }
        painter.setFont(Symbols::font(18));
        painter.setPen(Palette::ink);
        painter.drawText(bounds, Qt::AlignCenter, QString(Symbols::glyph(m_symbol)));
    }

private:
    QString m_symbol;
};

// The toolbar's sand backing.
class Toolbar final : public RoundedBox {
public:
    static constexpr double kRadius = 22;
    static constexpr double kOpacity = 0.7;
    static constexpr int kInset = 8;

    explicit Toolbar(QWidget* parent) : RoundedBox(kRadius, Palette::withOpacity(Palette::sand, kOpacity), parent)
    {
        // The panel's constructor fetches this layout back and casts it to QHBoxLayout, so its
        // type must stay the same.
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(kInset, kInset, kInset, kInset);
        row->setSpacing(2);
    }
};

// Rows 2 to 11 of the heart: the width of each row; rows 2 and 3 are the two lobes.
constexpr std::array<int, 10> kHeartWidths{3, 4, 11, 11, 11, 9, 7, 5, 3, 1};
constexpr int kHeartTop = 2;

} // namespace

// Starts from the current desk's paste, or from a default pattern when it has none. This happens
// once: later desk changes do not replace the drawing.
PastePanel::PastePanel(const ViewServices& services, QWidget* parent)
    : QWidget(parent), m_services(services), m_pattern(services.game->currentDesk().paste.value_or(ThermalPattern{}))
{
    setObjectName(QStringLiteral("pastePanel"));
    auto* column = new QVBoxLayout(this);
    // The sheet gives the page its margins.
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kSpacing);

    auto* hint = new FittingLabel(localized("클릭해서 점을 찍거나 드래그해서 칠해 보세요."),
                                  Type::label.semibold().font(), Palette::cocoa, 0.8, this);
    hint->setObjectName(QStringLiteral("pasteHint"));
    column->addWidget(hint);

    m_surface = new ChipSurface(this);
    auto* area = new ChipArea(m_surface, services.art->sprites(), this);
    area->setObjectName(QStringLiteral("chipArea"));
    m_area = area;
    column->addWidget(area, 1);
    // The surface's side is read at each move, so a location is always measured against the
    // current size.
    connect(m_surface, &ChipSurface::moved, this,
            [this](QPointF location, double timestamp) { stroke(location, timestamp, m_surface->side()); });
    connect(m_surface, &ChipSurface::released, this, &PastePanel::endStroke);
    connect(m_surface, &ChipSurface::heartRequested, this, &PastePanel::stampHeart);

    auto* toolbar = new Toolbar(this);
    auto* tools = static_cast<QHBoxLayout*>(toolbar->layout());
    for (const PasteTint& tint : PasteTint::all()) {
        auto* chip = new TintChip(tint, services.frames, toolbar);
        // The handler keeps its own copy of the id and does not depend on the loop's reference.
        const std::uint8_t id = tint.id;
        connect(chip, &QAbstractButton::clicked, this, [this, id] { selectTint(id); });
        tools->addWidget(chip);
        // Chips are stored in the order of PasteTint::all, and changed relies on that to match
        // them by index.
        m_tintChips.push_back(chip);
    }
    tools->addStretch(1);
    auto* heart = new ToolButton(QString(), localized("하트 찍기"), "stampHeart", services.frames, toolbar);
    connect(heart, &QAbstractButton::clicked, this, &PastePanel::stampHeart);
    tools->addWidget(heart);
    m_undo = new ToolButton(QStringLiteral("arrow.uturn.backward"), localized("한 번 되돌리기"), "undoStroke",
                            services.frames, toolbar);
    connect(m_undo, &QAbstractButton::clicked, this, &PastePanel::undo);
    tools->addWidget(m_undo);
    m_wipe = new ToolButton(QStringLiteral("eraser.fill"), localized("모두 지우기"), "wipe", services.frames, toolbar);
    connect(m_wipe, &QAbstractButton::clicked, this, &PastePanel::wipe);
    tools->addWidget(m_wipe);
    column->addWidget(toolbar);

    m_mount = new ActionButton(QString(), QStringLiteral("fanblades.fill"), 56, false, services.frames, this);
    m_mount->setObjectName(QStringLiteral("mountCooler"));
    connect(m_mount, &QAbstractButton::clicked, this, &PastePanel::mount);
    column->addWidget(m_mount);

    connect(services.game, &Workbench::shelfChanged, this, &PastePanel::refresh);
    connect(services.game, &Workbench::selectionChanged, this, &PastePanel::refresh);
    // Both calls come last because they use the area, chips and buttons without null checks. The
    // first fills in what comes from the workbench, the second what comes from the drawing.
    refresh();
    changed();
}

QString PastePanel::title() const
{
    // Without a selection, or with one outside the catalogue, the general word for a cooler is
    // used. With three coolers, selection 3 already counts as outside.
    const std::optional<int> selection = m_services.game->selection();
    const std::vector<Item>& coolers = Hardware::items(Part::fan);
    if (!selection || *selection < 0 || static_cast<std::size_t>(*selection) >= coolers.size())
        return localized("쿨러");
    return coolers[static_cast<std::size_t>(*selection)].name;
}

// True when the selected cooler is the installed one. Having neither also counts as a match, while
// having just one of them does not.
bool PastePanel::isMounted() const
{
    const std::optional<std::int64_t> installed = m_services.game->currentDesk().installedOption(Part::fan);
    const std::optional<int> selection = m_services.game->selection();
    if (!installed || !selection)
        return !installed && !selection;
    return *installed == *selection;
}

QString PastePanel::mountTitle() const
{
    // Only the wording differs: with the selected cooler already mounted, the button offers to
    // keep the drawing, yet both titles lead to the same mount call.
    return isMounted() ? localized("그림 보관하기") : localized("%1$@ 장착하기", title());
}

float PastePanel::cueRate(int cell)
{
    // The double remainder brings negative cells into range, so -1 becomes the last column. The
    // column is then divided into five bands: on a side of 13, column 6 gives 30 / 13 = 2 and
    // column 12 gives 4. kRates therefore needs at least five entries.
    const int column = ((cell % ThermalPattern::kSide) + ThermalPattern::kSide) % ThermalPattern::kSide;
    return kRates[static_cast<std::size_t>(5 * column / ThermalPattern::kSide)];
}

// Handles one pointer position. m_lastCell is empty between strokes, and that alone decides
// whether a position begins a new stroke or continues one.
void PastePanel::stroke(QPointF location, double timestamp, double side)
{
    // Both ranges exclude the far edge, and a side of zero or less counts as outside, which also
    // keeps the division below from dividing by zero.
    const bool inside = side > 0 && location.x() >= 0 && location.x() < side && location.y() >= 0 && location.y() < side;
    if (!inside) {
        // Leaving the chip ends the stroke; coming back starts a new one.
        m_lastCell.reset();
        return;
    }
    const double cellSide = side / ThermalPattern::kSide;
    // For a side of 130 over 13 cells, x = 47 falls in column 4. The upper bound catches a
    // quotient that floating-point rounding lifts to kSide just inside the far edge.
    const int column = std::min(ThermalPattern::kSide - 1, static_cast<int>(location.x() / cellSide));
    const int row = std::min(ThermalPattern::kSide - 1, static_cast<int>(location.y() / cellSide));
    const int cell = row * ThermalPattern::kSide + column;
    // Movement within one cell changes nothing, so it paints nothing and plays no cue.
    if (m_lastCell == cell)
        return;
    // The snapshot is taken once, before the first cell is painted, so one undo takes back the
    // whole stroke.
    const bool begins = !m_lastCell;
    if (begins)
        pushHistory();
    m_pattern.paint(m_lastCell, cell, m_tint);
    // The first cell of a stroke always sounds. Later cells sound only when more than kCueInterval
    // has passed since the last cue, but they are painted either way.
    if (begins || timestamp - m_lastTick > kCueInterval) {
        m_lastTick = timestamp;
        m_services.game->feedback().play(Cue::bead, cueRate(cell));
    }
    m_lastCell = cell;
    changed();
}

// With no last cell, the next position starts a new stroke with its own snapshot.
void PastePanel::endStroke() { m_lastCell.reset(); }

// Must be called before the pattern is altered, since it stores the pattern as it stands.
void PastePanel::pushHistory()
{
    // A snapshot equal to the newest one is not stored again, so repeated presses that change
    // nothing do not fill the history.
    if (!m_history.empty() && m_history.back() == m_pattern)
        return;
    // At the limit the oldest snapshot makes room, so the earliest steps are the ones that can no
    // longer be undone.
    if (m_history.size() >= kHistoryLimit)
        m_history.erase(m_history.begin());
    m_history.push_back(m_pattern);
    changed();
}

// Builds the heart's cells on the first call and returns the same list afterwards. Marking them in
// a grid first gives each cell once, in ascending order.
const std::vector<int>& PastePanel::heartCells()
{
    static const std::vector<int> cells = [] {
        std::vector<bool> stamped(ThermalPattern::kCellCount, false);
        for (std::size_t index = 0; index < kHeartWidths.size(); ++index) {
            const int row = kHeartTop + static_cast<int>(index);
            const int width = kHeartWidths[index];
            if (index < 2) {
                // The two lobes mirror each other around column 6. Row 2 marks columns 2 to 4 and
                // 8 to 10; row 3 marks 1 to 4 and 8 to 11.
                const int j = static_cast<int>(index);
                for (int column = 2 - j; column < 2 - j + width; ++column) {
                    stamped[static_cast<std::size_t>(row * ThermalPattern::kSide + column)] = true;
                    stamped[static_cast<std::size_t>(row * ThermalPattern::kSide + 12 - column)] = true;
                }
            } else {
                // Centres the row in the grid: on a side of 13, a width of 11 starts at column 1
                // and the tip of width 1 at column 6. The widths here are odd, so exact centring
                // needs an odd side.
                const int first = (ThermalPattern::kSide - width) / 2;
                for (int column = first; column < first + width; ++column)
                    stamped[static_cast<std::size_t>(row * ThermalPattern::kSide + column)] = true;
            }
        }
        std::vector<int> list;
        for (int cell = 0; cell < ThermalPattern::kCellCount; ++cell) {
            if (stamped[static_cast<std::size_t>(cell)])
                list.push_back(cell);
        }
        return list;
    }();
    return cells;
}

void PastePanel::stampHeart()
{
    pushHistory();
    // The size check keeps the writes below inside the cells. If the pattern is incomplete, holds
    // a value above 3 or the tint is unknown, the drawing stays as it was, though the cue still
    // plays.
    const bool whole = m_pattern.cells.size() == static_cast<std::size_t>(ThermalPattern::kCellCount)
                    && std::ranges::all_of(m_pattern.cells, [](std::uint8_t cell) { return cell <= 3; });
    if (whole && PasteTint::of(m_tint)) {
        for (const int cell : heartCells())
            m_pattern.cells[static_cast<std::size_t>(cell)] = m_tint;
    }
    m_services.game->feedback().play(Cue::pet, 1.0f);
    changed();
}

// Restores the newest snapshot and removes it. The pattern it replaces is not kept, so there is no
// redo.
void PastePanel::undo()
{
    if (m_history.empty())
        return;
    m_pattern = m_history.back();
    m_history.pop_back();
    m_services.game->feedback().play(Cue::select, 1.0f);
    changed();
}

void PastePanel::wipe()
{
    // Saved first, so a wipe can be undone like a stroke.
    pushHistory();
    m_pattern = ThermalPattern{};
    m_services.game->feedback().play(Cue::select, 0.8f);
    changed();
}

void PastePanel::selectTint(std::uint8_t id)
{
    m_tint = id;
    // The pitch rises with the id: id 1 plays at 0.98 and id 3 at 1.30. The new tint applies to
    // later strokes and hearts; cells already painted keep theirs.
    m_services.game->feedback().play(Cue::bead, static_cast<float>(id * 0.16 + 0.82));
    changed();
}

void PastePanel::mount() { m_services.game->applyPaste(m_pattern); }

// Brings the surface and toolbar in line with the pattern, tint and history, so it has to follow a
// change to any of them.
void PastePanel::changed()
{
    m_surface->setPattern(m_pattern);
    for (std::size_t index = 0; index < m_tintChips.size(); ++index) {
        m_tintChips[index]->setAccessibleSelected(PasteTint::all()[index].id == m_tint);
        m_tintChips[index]->update();
    }
    m_undo->setEnabled(!m_history.empty());
    // Wiping is offered only while at least one cell is painted.
    m_wipe->setEnabled(ChipSurface::paintedCells(m_pattern) > 0);
    m_undo->update();
    m_wipe->update();
}

void PastePanel::refresh()
{
    const Desk desk = m_services.game->currentDesk();
    // A desk without a processor is shown with option 0.
    const std::int64_t processor = desk.installedOption(Part::cpu).value_or(0);
    const std::vector<Item>& processors = Hardware::items(Part::cpu);
    // Keeps the index inside the catalogue: with three processors, option 7 takes the caption of
    // the last one. The list must not be empty, as the upper bound would then be -1.
    const Item& item = processors[static_cast<std::size_t>(std::clamp<std::int64_t>(
        processor, 0, static_cast<std::int64_t>(processors.size()) - 1))];
    // The cast holds because the constructor stores a ChipArea in m_area.
    static_cast<ChipArea*>(m_area)->setSocket(static_cast<int>(processor), item.name + QStringLiteral("  ·  ") + item.spec);
    m_mount->setTitle(mountTitle());
    // Read back after the title is set, so the spoken name matches the visible one.
    m_mount->setAccessibleName(m_mount->title());
}
