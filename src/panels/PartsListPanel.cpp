/*
 * Shows how far the current desk's PC is built, as hand-painted rows under a header and above a
 * notice. Workbench::shelfChanged leads to refresh, which takes one copy of the desk and hands it
 * to each StepRow; the row turns it into a state, art name and texts, then asks for a new layout
 * and repaint. Clicks travel the other way, into goToPart or setPanel, and the list changes only
 * when the workbench signals back. Row height and row painting share the same fonts and measuring
 * helpers, so a change to one has to be made in the other.
 */
#include "panels/PartsListPanel.h"

#include "desk/Desk.h"
#include "desk/Hardware.h"
#include "desk/Localized.h"
#include "kit/ActionButton.h"
#include "kit/FittingLabel.h"
#include "kit/FittingText.h"
#include "kit/Fonts.h"
#include "kit/KoreanWrap.h"
#include "kit/PanelPage.h"
#include "kit/PressButton.h"
#include "kit/RoundedShape.h"
#include "kit/Symbols.h"
#include "kit/TypeScale.h"
#include "kit/WrappedLabel.h"
#include "scene/ArtCaches.h"
#include "scene/Glyph.h"
#include "scene/Palette.h"
#include "scene/PainterState.h"
#include "scene/Sprite.h"
#include "workbench/Workbench.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

using Weight = Fonts::Weight;
using RowState = PartsListPanel::RowState;

constexpr double kSidePadding = 14;
constexpr double kEndPadding = 9;
constexpr double kFaceSpacing = 13;
constexpr double kTextSpacing = 4;
constexpr double kStatusSize = 18;
// Caps both the height a row reserves and the lines it paints, so the two cannot disagree.
constexpr int kDetailLines = 2;

// These fonts are used for measuring as well as painting, which keeps the reserved height in step
// with the drawn text.
QFont titleFont() { return Type::label.heavy().font(); }
QFont modelFont() { return Type::body.bold().font(); }
QFont detailFont() { return Type::caption.font(); }
QFont stateFont() { return Type::footnote.bold().font(); }

// The pixel computer beside the header.
class HeaderGlyph final : public QWidget {
public:
    explicit HeaderGlyph(QWidget* parent) : QWidget(parent) { setFixedSize(38, 38); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        Glyph::paint(painter, QRectF(rect()), Glyph::Kind::computer);
    }
};

// One build step: the part's art and title, its model or its state, and the status mark.
class StepRow final : public PressButton {
public:
    // The cache is kept by address and read at every paint, so it must outlive the row.
    StepRow(Part part, FrameClock* frames, SpriteCache& art, QWidget* parent)
        : PressButton(frames, parent), m_part(part), m_sprites(&art)
    {
        setObjectName(QStringLiteral("step-") + rawValue(part));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

    [[nodiscard]] Part part() const { return m_part; }

    // Prepares everything that measuring and painting read later. The state is set first because
    // the texts and the enabled flag depend on it.
    void setContent(const Desk& desk)
    {
        m_state = PartsListPanel::rowState(desk, m_part);
        const auto option = desk.installedOption(m_part);
        const std::vector<Item>& models = Hardware::items(m_part);
        // Guards the index into the catalogue. With three models, option 3 or -1 is not known and
        // the row falls back to the art of option 0.
        const bool known = option && *option >= 0 && *option < static_cast<std::int64_t>(models.size());
        m_art = artName(m_part, known ? static_cast<int>(*option) : 0);
        if (m_state == RowState::installed) {
            // A model outside the catalogue (which the desk repair never leaves) reads as
            // the part alone.
            const Item* item = known ? &models[static_cast<std::size_t>(*option)] : nullptr;
            m_model = item ? item->name + (item->product ? QStringLiteral("  ·  ") + item->product->model : QString())
                           : title(m_part);
            // Reading the option is valid here because rowState returns installed only when
            // installedOption holds a value. A model without detail text leaves the line empty.
            m_detail = Hardware::detail(m_part, *option).value_or(QString());
        } else {
            m_model = m_state == RowState::next ? localized("다음 부품") : localized("조립 대기");
            m_detail.clear();
        }
        // A disabled row sends no clicks, so a part that is still waiting cannot be opened through
        // goToPart.
        setEnabled(m_state != RowState::waiting);
        setText(title(m_part));
        setAccessibleName(title(m_part));
        setAccessibleValue(m_model);
        setAccessibleDescription(m_detail);
        // The height depends on the state and on how the detail wraps, so the layout has to ask
        // for it again; a repaint alone would keep the old height.
        updateGeometry();
        update();
    }

    bool hasHeightForWidth() const override { return true; }
    // Takes the taller of the art frame and the texts, adds 9 above and below, and rounds up so no
    // fraction is cut off. Texts of 40 give 54 + 18 = 72, and texts of 60.2 give 78.2, which
    // becomes 79.
    int heightForWidth(int width) const override
    {
        const double texts = textHeight(textWidth(width));
        return static_cast<int>(std::ceil(std::max<double>(kArtFrameHeight(), texts) + 2 * kEndPadding));
    }
    QSize sizeHint() const override { return {360, heightForWidth(360)}; }
    QSize minimumSizeHint() const override { return {200, heightForWidth(200)}; }

protected:
    // Draws the backing, the art on the left, the status mark on the right and the texts between
    // them. The text block is centred by textHeight, so its lines must follow the same order and
    // spacing as that sum.
    void paintLabel(QPainter& painter, const QRectF& bounds) override
    {
        QColor fill = Palette::sand;
        fill.setAlphaF(PartsListPanel::kRowFillOpacity);
        painter.fillPath(RoundedShape::rect(bounds, PartsListPanel::kRowRadius), fill);

        const QSizeF frame(PartsListPanel::kArtFrame);
        const QRectF artFrame(bounds.left() + kSidePadding, bounds.center().y() - frame.height() / 2, frame.width(),
                              frame.height());
        const Sprite sprite(m_art, *m_sprites);
        if (!sprite.isEmpty()) {
            PainterState state(painter);
            painter.setOpacity(m_state == RowState::waiting ? PartsListPanel::kWaitingArtOpacity : 1);
            QSizeF fitted = sprite.size();
            // Fits the sprite inside 58 by 54 without distorting it. A square sprite becomes 54 by
            // 54, and centring then leaves 2 free on its left and right.
            fitted.scale(frame, Qt::KeepAspectRatio);
            sprite.paint(painter, QRectF(artFrame.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted));
        }

        const QFont status = Symbols::font(kStatusSize);
        const QString mark(Symbols::glyph(statusSymbol()));
        // The mark's cell is as wide as its glyph and ends at the right padding; textWidth
        // subtracts this same width so the texts stop before it.
        const double markWidth = QFontMetricsF(status).horizontalAdvance(mark);
        painter.setFont(status);
        painter.setPen(m_state == RowState::waiting ? Palette::taupe : Palette::rust);
        painter.drawText(QRectF(bounds.right() - kSidePadding - markWidth, bounds.top(), markWidth, bounds.height()),
                         Qt::AlignCenter, mark);

        const double left = artFrame.right() + kFaceSpacing;
        const double width = textWidth(bounds.width());
        double y = bounds.center().y() - textHeight(width) / 2;
        const double titleHeight = QFontMetricsF(titleFont()).height();
        FittingText::paintLine(painter, QRectF(left, y, width, titleHeight), title(m_part), titleFont(), Palette::ink, 1);
        y += titleHeight + kTextSpacing;
        // Rows that are not installed have two lines only, the title and the state caption,
        // matching the shorter branch of textHeight.
        if (m_state != RowState::installed) {
            FittingText::paintLine(painter, QRectF(left, y, width, QFontMetricsF(stateFont()).height()), m_model,
                                   stateFont(), Palette::cocoa, 1);
            return;
        }
        const double modelHeight = QFontMetricsF(modelFont()).height();
        FittingText::paintLine(painter, QRectF(left, y, width, modelHeight), m_model, modelFont(), Palette::cocoa, 0.86);
        y += modelHeight + kTextSpacing;
        FittingText::paintLines(painter, QRectF(left, y, width, bounds.bottom() - y), m_detail, detailFont(),
                                Palette::cocoa, PartsListPanel::kDetailMinimumScale, kDetailLines);
    }

private:
    static double kArtFrameHeight() { return PartsListPanel::kArtFrame.height(); }

    QString statusSymbol() const
    {
        switch (m_state) {
        case RowState::installed: return QStringLiteral("checkmark.circle.fill");
        case RowState::next: return QStringLiteral("arrow.right");
        case RowState::waiting: return QStringLiteral("lock.fill");
        }
        // The switch covers the three states, so this is reached only by a value outside the enum.
        return {};
    }

    double textWidth(double rowWidth) const
    {
        // Removes both side paddings, the art, a gap on each side of the texts and the mark. A row
        // of 360 with a mark 20 wide leaves 360 - 28 - 58 - 26 - 20 = 228. The floor of 40 keeps
        // wrapping from getting a zero or negative width in a very narrow row.
        const double mark = QFontMetricsF(Symbols::font(kStatusSize)).horizontalAdvance(Symbols::glyph(statusSymbol()));
        return std::max(40.0, rowWidth - 2 * kSidePadding - PartsListPanel::kArtFrame.width() - 2 * kFaceSpacing - mark);
    }

    // The detail's lines at a width: one or two (a longer detail shrinks onto two).
    int detailLineCount(double width) const
    {
        const qsizetype lines = KoreanWrap::lines(m_detail, QFontMetricsF(detailFont()), width).size();
        // An empty detail still counts as one line, so an installed row keeps room for it; five
        // wrapped lines count as two.
        return static_cast<int>(std::clamp<qsizetype>(lines, 1, kDetailLines));
    }

    // The height of the lines paintLabel draws, gaps included. A line added there has to be added
    // here too, or the block is no longer centred and may not fit.
    double textHeight(double width) const
    {
        const double titleHeight = QFontMetricsF(titleFont()).height();
        if (m_state != RowState::installed)
            return titleHeight + kTextSpacing + QFontMetricsF(stateFont()).height();
        return titleHeight + kTextSpacing + QFontMetricsF(modelFont()).height() + kTextSpacing
             + FittingText::linesHeight(detailFont(), detailLineCount(width));
    }

    Part m_part;
    SpriteCache* m_sprites;
    RowState m_state = RowState::waiting;
    QString m_art;
    // The second line in every state: the model when installed, otherwise the caption for next or
    // waiting.
    QString m_model;
    QString m_detail;
};

} // namespace

// Installed is tested first, so it wins over next. With no next part the comparison is false, and
// a part that is not installed reads as waiting.
PartsListPanel::RowState PartsListPanel::rowState(const Desk& desk, Part part)
{
    if (desk.installedOption(part))
        return RowState::installed;
    if (desk.nextPart() == part)
        return RowState::next;
    return RowState::waiting;
}

// Creates the child widgets before the first refresh, which uses them without null checks.
PartsListPanel::PartsListPanel(const ViewServices& services, QWidget* parent) : QWidget(parent), m_services(services)
{
    setObjectName(QStringLiteral("partsListPanel"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    Workbench& game = *services.game;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(PanelPage::kSpacing);

    auto* header = new QHBoxLayout();
    header->setSpacing(12);
    header->addWidget(new HeaderGlyph(this), 0, Qt::AlignVCenter);
    auto* titles = new QVBoxLayout();
    titles->setSpacing(4);
    m_count = new FittingLabel(QString(), Type::heading.font(), Palette::ink, 1, this);
    m_count->setObjectName(QStringLiteral("partsCount"));
    m_hint = new WrappedLabel(QString(), Type::body.semibold().font(), Palette::cocoa, this);
    m_hint->setObjectName(QStringLiteral("partsHint"));
    titles->addWidget(m_count);
    titles->addWidget(m_hint);
    header->addLayout(titles, 1);
    column->addLayout(header);

    m_report = new ActionButton(localized("내 PC 성능"), QStringLiteral("chart.bar.fill"), 50, true, services.frames, this);
    m_report->setObjectName(QStringLiteral("partsReport"));
    connect(m_report, &QAbstractButton::clicked, this, &PartsListPanel::openReport);
    column->addWidget(m_report);

    // The array has eight slots and refresh dereferences each one, so kAllParts must hold exactly
    // eight parts.
    for (std::size_t index = 0; index < kAllParts.size(); ++index) {
        auto* row = new StepRow(kAllParts[index], services.frames, services.art->sprites(), this);
        m_rows[index] = row;
        // The reference captured is to the workbench itself, not to a local object, so it stays
        // valid after the constructor. The connection ends with the panel, which also owns the
        // row.
        connect(row, &QAbstractButton::clicked, this, [&game, row] { game.goToPart(row->part()); });
        column->addWidget(row);
    }

    auto* notice = new WrappedLabel(localized("게임 속 모델과 성능은 가상 사양이에요. 모든 조합으로 조립할 수 있어요."),
                                    Type::footnote.font(), Palette::taupe, this);
    notice->setObjectName(QStringLiteral("partsNotice"));
    column->addWidget(notice);

    m_finished = new ActionButton(localized("조립 완료 화면"), QStringLiteral("checkmark"), 56, false, services.frames, this);
    m_finished->setObjectName(QStringLiteral("finishedBuild"));
    // Passing no part asks for the finished build instead of a single step.
    connect(m_finished, &QAbstractButton::clicked, this, [&game] { game.goToPart(std::nullopt); });
    column->addWidget(m_finished);

    connect(&game, &Workbench::shelfChanged, this, &PartsListPanel::refresh);
    // The signal reports later changes only, so the first contents are filled in here.
    refresh();
}

void PartsListPanel::openReport()
{
    Workbench& game = *m_services.game;
    // Does nothing when the report is already open, so the panel is not set a second time.
    if (game.panel() != Panel::report)
        game.setPanel(Panel::report);
}

void PartsListPanel::refresh()
{
    const Workbench& game = *m_services.game;
    // One local copy serves the header, the buttons and the rows, so they all describe the same
    // moment.
    const Desk desk = game.currentDesk();
    const std::optional<Part> next = desk.nextPart();
    // Three components read as 3 of 8. The 8 is written into the text and does not follow
    // kAllParts.
    m_count->setText(localized("%1$@ / 8개 장착", static_cast<int>(desk.components.size())));
    m_hint->setText(next ? hint(*next) : localized("원하는 부품을 눌러 바꿀 수 있어요."));
    // The two buttons have separate conditions: a complete build shows the report even while the
    // PC is off.
    m_report->setVisible(!next);
    m_finished->setVisible(desk.powered);
    for (QAbstractButton* button : m_rows) {
        // The cast holds because the constructor stores only StepRow objects here; the array uses
        // the base class since StepRow is local to this source.
        auto* row = static_cast<StepRow*>(button);
        row->setContent(desk);
    }
}
