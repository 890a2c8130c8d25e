/*
 * Creates the tabs, both headers, three card slots, the catalogue, the summary and the action row
 * as children and switches between them by visibility; only the primary button is ever replaced. A
 * click calls the workbench, whose change signals come back to refresh(), which picks the one body
 * to show, fills it from the workbench and ends in arrange(). The order inside refresh() matters:
 * the headers are shown or hidden first, refreshCards() reads their visibility, and arrange() then
 * reads the visibility of the cards, catalogue and summary. The painted widgets at the top draw
 * from what refresh() last handed them.
 */
#include "studio/Drawer.h"

#include "desk/Decor.h"
#include "desk/Desk.h"
#include "desk/Localized.h"
#include "kit/ActionButton.h"
#include "kit/FittingLabel.h"
#include "kit/FittingText.h"
#include "kit/Fonts.h"
#include "kit/PressButton.h"
#include "kit/RoundedShape.h"
#include "kit/Symbols.h"
#include "kit/TypeScale.h"
#include "scene/ArtCaches.h"
#include "scene/Glyph.h"
#include "scene/Palette.h"
#include "scene/Tint.h"
#include "studio/BuildSummary.h"
#include "studio/CardDrag.h"
#include "studio/DecorCatalogue.h"
#include "studio/InlineButton.h"
#include "studio/PartCard.h"
#include "workbench/Feedback.h"
#include "workbench/Workbench.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

using HeightClass = Layout::HeightClass;
using Weight = Fonts::Weight;
using Piece = InlineButton::Piece;

bool isTall(const Layout& layout) { return layout.heightClass() == HeightClass::tall; }

// Left-to-right order of the tabs. buildTabs() and refresh() use one index for both this list and
// m_tabs, so the two arrays must keep the same length; a new tab also needs a case in the three
// switches below.
constexpr std::array kTabs{WorkTab::build, WorkTab::desk, WorkTab::wall};

QString tabTitle(WorkTab tab)
{
    switch (tab) {
    case WorkTab::build: return localized("PC 조립");
    case WorkTab::desk: return localized("책상 꾸미기");
    case WorkTab::wall: return localized("벽 꾸미기");
    }
    return {};
}

// These become object names, so they stay unlocalized. The desk tab answers to "decorate", not
// "desk".
QString tabIdentifier(WorkTab tab)
{
    switch (tab) {
    case WorkTab::build: return QStringLiteral("build");
    case WorkTab::desk: return QStringLiteral("decorate");
    case WorkTab::wall: return QStringLiteral("wall");
    }
    return {};
}

Glyph::Kind tabGlyph(WorkTab tab)
{
    switch (tab) {
    case WorkTab::build: return Glyph::Kind::computer;
    case WorkTab::desk: return Glyph::Kind::plant;
    case WorkTab::wall: return Glyph::Kind::picture;
    }
    // Reached only with a value that none of the cases names; the computer is then a usable
    // fallback.
    return Glyph::Kind::computer;
}

// One cell of the tab bar: the tab's glyph and title, and the underline when selected.
class TabButton final : public PressButton {
public:
    TabButton(WorkTab tab, FrameClock* frames, QWidget* parent) : PressButton(frames, parent), m_tab(tab)
    {
        setObjectName(tabIdentifier(tab));
        setText(tabTitle(tab));
        setAccessibleName(tabTitle(tab));
    }

    // Keeps just the height class of the layout, since paintLabel() derives its sizes from that
    // alone.
    void setLook(bool selected, const Layout& layout)
    {
        m_selected = selected;
        m_heightClass = layout.heightClass();
        setAccessibleSelected(selected);
        update();
    }

protected:
    // Centres glyph, gap and title as one group, so the title has to be measured before the glyph
    // can be placed.
    void paintLabel(QPainter& painter, const QRectF& bounds) override
    {
        const bool compactRow = m_heightClass == HeightClass::compact;
        const bool small = m_heightClass != HeightClass::tall;
        // The medium class shares the small glyph and font with compact but the wider spacing with
        // tall, hence two separate flags.
        const double spacing = compactRow ? 3 : 5;
        const double glyphSide = small ? 19 : 22;
        const QFont font = (small ? Type::body : Type::label).heavy().font();
        const double room = std::max(0.0, bounds.width() - glyphSide - spacing);
        // This font only measures the title. paintLine() below is given the full-size font with
        // the same minimum scale, so both must use the same room and scale to agree.
        const QFont fitted = FittingText::fitted(font, text(), room, Drawer::kTabTitleMinimumScale);
        const double titleWidth = std::min(room, QFontMetricsF(fitted).horizontalAdvance(text()));
        // In a compact cell 100 wide with a title 40 wide, the group is 19 + 3 + 40 = 62, so the
        // glyph starts at 50 - 31 = 19 and the title at 41.
        const double left = bounds.center().x() - (glyphSide + spacing + titleWidth) / 2;
        const QRectF glyphFrame(left, bounds.center().y() - glyphSide / 2, glyphSide, glyphSide);
        paintGlyph(painter, glyphFrame);
        // The extra unit of width is slack: without it, rounding could make a title that exactly
        // fits count as too wide.
        FittingText::paintLine(painter, QRectF(glyphFrame.right() + spacing, bounds.top(), titleWidth + 1, bounds.height()),
                               text(), font, m_selected ? Palette::ink : Palette::taupe, Drawer::kTabTitleMinimumScale);
        if (m_selected) {
            const QRectF line(bounds.left() + Drawer::kTabUnderlineInset, bounds.bottom() - Drawer::kTabUnderline,
                              bounds.width() - 2 * Drawer::kTabUnderlineInset, Drawer::kTabUnderline);
            painter.fillPath(RoundedShape::capsule(line), Palette::tangerine);
        }
    }

private:
    // The selected glyph is painted straight onto the button. An unselected one goes through an
    // image, because the tint works on finished pixels.
    void paintGlyph(QPainter& painter, const QRectF& frame) const
    {
        if (m_selected) {
            Glyph::paint(painter, frame, tabGlyph(m_tab));
            return;
        }
        const double ratio = devicePixelRatioF();
        // Sized in device pixels to stay sharp: a 22-unit glyph at a ratio of 2 gets a 44 by 44
        // image. A new QImage holds undefined pixels, so it is cleared before painting.
        QImage image((frame.size() * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            // The inner scope ends this painter before the tint changes the image it was painting
            // on.
            QPainter inner(&image);
            Glyph::paint(inner, QSizeF(image.size()), tabGlyph(m_tab));
        }
        Tint{Drawer::kUnselectedGlyphSaturation}.apply(image);
        // Set only after painting. Had the ratio been set earlier, the inner painter would have
        // worked in logical units and the glyph, sized in pixels, would have come out too large.
        image.setDevicePixelRatio(ratio);
        painter.drawImage(frame.topLeft(), image);
    }

    WorkTab m_tab;
    bool m_selected = false;
    HeightClass m_heightClass = HeightClass::medium;
};

// The eight build steps as small capsules: done and current ones tangerine.
class BuildProgress final : public QWidget {
public:
    static constexpr double kWidth = 7;
    static constexpr double kHeight = 5;
    static constexpr double kSpacing = 3;

    explicit BuildProgress(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("buildProgress"));
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    }

    // The position counts from zero while the accessible name counts from one, so position 2 reads
    // as "3 / 8" with eight parts.
    void setCurrent(int position)
    {
        m_current = position;
        setAccessibleName(localized("%1$@ / %2$@", position + 1, static_cast<int>(kAllParts.size())));
        update();
    }
    [[nodiscard]] int current() const { return m_current; }

    QSize sizeHint() const override
    {
        const double count = static_cast<double>(kAllParts.size());
        // There is one gap fewer than there are capsules: eight parts give 8 * 7 + 7 * 3 = 77. The
        // width policy is fixed, so the header layout gives the bar exactly this.
        return {static_cast<int>(std::ceil(count * kWidth + (count - 1) * kSpacing)), static_cast<int>(kHeight)};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const double top = (height() - kHeight) / 2;
        for (std::size_t step = 0; step < kAllParts.size(); ++step) {
            // Capsules start every 10 units, and the row is centred vertically in whatever height
            // the header gives.
            const QRectF capsule(static_cast<double>(step) * (kWidth + kSpacing), top, kWidth, kHeight);
            const bool reached = static_cast<int>(step) <= m_current;
            painter.fillPath(RoundedShape::capsule(capsule), reached ? Palette::tangerine : Drawer::kProgressAhead);
        }
    }

private:
    int m_current = 0;
};

// What the action row shows while no card is chosen: how to go on, not a button.
class Prompt final : public QWidget {
public:
    explicit Prompt(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("pickPrompt")); }

    // Stores the text, symbol and size for the next paint; fitting waits until then because it
    // depends on the width arrange() assigns.
    void setContent(const QString& title, const QString& symbol, const Layout& layout)
    {
        m_title = title;
        m_symbol = symbol;
        m_size = isTall(layout) ? Type::label.size : Type::callout.size;
        setAccessibleName(title);
        update();
    }
    [[nodiscard]] const QString& title() const { return m_title; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        const QRectF bounds = rect();
        painter.fillPath(RoundedShape::rect(bounds, Drawer::kPromptRadius), Drawer::kPromptFill);
        const QFont font = Fonts::rounded(m_size, Weight::bold);
        const QString glyph(Symbols::glyph(m_symbol));
        constexpr double kSpacing = 8;
        constexpr double kPadding = 12;
        const double natural = QFontMetricsF(font).horizontalAdvance(m_title);
        const QFont symbolFont = Symbols::font(m_size);
        // The gap after the symbol is counted into its width, so without a symbol both vanish and
        // the title is centred alone.
        const double symbolWidth = glyph.isNull() ? 0 : QFontMetricsF(symbolFont).horizontalAdvance(glyph) + kSpacing;
        const double room = std::max(0.0, bounds.width() - 2 * kPadding - symbolWidth);
        // The title shrinks first and the symbol is then drawn at the same scale. With a width of
        // 300 and a symbol taking 24, the room is 300 - 24 - 24 = 252; a title 280 wide needs a
        // scale of 0.9, and the group then starts at 150 - 138 = 12, exactly the padding.
        const double scale = FittingText::scale(font, m_title, room, Drawer::kHeaderMinimumScale);
        const double titleWidth = std::min(room, natural * scale);
        const double left = bounds.center().x() - (symbolWidth + titleWidth) / 2;
        if (!glyph.isNull()) {
            painter.setFont(Symbols::font(m_size * scale));
            painter.setPen(Palette::rust);
            painter.drawText(QRectF(left, bounds.top(), symbolWidth, bounds.height()), Qt::AlignLeft | Qt::AlignVCenter,
                             glyph);
        }
        FittingText::paintLine(painter, QRectF(left + symbolWidth, bounds.top(), titleWidth + 1, bounds.height()), m_title,
                               font, Palette::rust, Drawer::kHeaderMinimumScale);
    }

private:
    QString m_title;
    QString m_symbol;
    double m_size = Type::callout.size;
};

} // namespace

// Each list fills Metrics by position, so the values must follow the order of its fields. The card
// row is the one height that comes from the layout in all three classes.
Drawer::Metrics Drawer::metrics(const Layout& layout)
{
    const double card = layout.cardHeight();
    switch (layout.heightClass()) {
    case HeightClass::compact: return {43, 38, card, 10, 44, 10, 202, 14, 7};
    case HeightClass::medium: return {49, 45, card, 10, 49, 13, 229, 20, 10};
    // The 71 is this row's tab bar and bottom together, 59 + 12, so the catalogue gets everything
    // between them. Changing either height means changing this number too.
    case HeightClass::tall: return {59, 54, card, 16, 57, 12, layout.drawerHeight() - 71, 20, 10};
    }
    // Follows a switch that returns in each case, so it runs only for a value outside them, and
    // then retries with a height at the medium threshold.
    return metrics(Layout(QSizeF(layout.size().width(), Layout::kMediumFrom)));
}

void Drawer::openPanel(Workbench& game, Panel panel)
{
    game.feedback().play(Cue::select, 1);
    game.setPanel(panel);
}

// The workbench is kept as a reference, so services.game must be set and must outlive the drawer.
// Every child is created before the first refresh(), which uses them all without null checks.
Drawer::Drawer(const ViewServices& services, QWidget* parent)
    : QWidget(parent), m_services(services), m_game(*services.game)
{
    setObjectName(QStringLiteral("drawer"));
    buildTabs();
    buildHeaders();
    for (int slot = 0; slot < 3; ++slot) {
        auto* card = new PartCard(slot, m_services.art->sprites(), this);
        m_cards[static_cast<std::size_t>(slot)] = card;
        // The index is read at the moment of the click, not captured, because refreshCards() gives
        // the same three widgets new indices when the page changes.
        connect(card, &QAbstractButton::clicked, this, [this, card] { m_game.chooseCard(card->index()); });
    }
    m_prompt = new Prompt(this);
    makePrimary();
    m_catalogue = new DecorCatalogue(services, this);
    m_summary = new BuildSummary(services, this);

    // The loop deduces one type for the whole list, so each signal in it must have the same
    // signature; one with other parameters needs its own connect.
    for (auto changed : {&Workbench::shelfChanged, &Workbench::tabChanged, &Workbench::partPageChanged,
                         &Workbench::decorChanged, &Workbench::decorChoiceChanged, &Workbench::partChanged,
                         &Workbench::selectionChanged, &Workbench::busyChanged})
        connect(&m_game, changed, this, &Drawer::refresh);
    // The lifted card changes on every move of a drag; only the cards show it.
    connect(&m_game, &Workbench::liftedChanged, this, &Drawer::refreshCards);
    // No signal has arrived yet, so this call gives the children their first contents and
    // visibility.
    refresh();
}

// Stores the buttons in the order of kTabs. refresh() relies on that, and on each being a
// TabButton, when it casts them back.
void Drawer::buildTabs()
{
    for (std::size_t index = 0; index < kTabs.size(); ++index) {
        const WorkTab tab = kTabs[index];
        auto* button = new TabButton(tab, m_services.frames, this);
        m_tabs[index] = button;
        connect(button, &QAbstractButton::clicked, this, [this, tab] { m_game.switchTab(tab); });
    }
}

void Drawer::buildHeaders()
{
    // The build header: the steps button, the progress or the page toggle, the comparison.
    m_buildHeader = new QWidget(this);
    m_buildHeader->setObjectName(QStringLiteral("buildHeader"));
    auto* build = new QHBoxLayout(m_buildHeader);
    build->setContentsMargins(0, 0, 0, 0);
    // The steps, model-page and compare buttons start without pieces; refreshBuildHeader()
    // supplies their text and fonts, which depend on the part and the height class.
    m_steps = new InlineButton({}, {.spacing = 5, .minimumScale = kHeaderMinimumScale, .alignment = Qt::AlignLeft},
                               m_services.frames, m_buildHeader);
    m_steps->setObjectName(QStringLiteral("steps"));
    connect(m_steps, &QAbstractButton::clicked, this, [this] { openPanel(m_game, Panel::steps); });
    m_progress = new BuildProgress(m_buildHeader);
    m_nextModels = new InlineButton({}, {.spacing = 5, .horizontalPadding = 4, .minimumScale = kHeaderMinimumScale},
                                    m_services.frames, m_buildHeader);
    m_nextModels->setObjectName(QStringLiteral("nextModels"));
    connect(m_nextModels, &QAbstractButton::clicked, this, [this] { m_game.showNextCardPage(); });
    m_compare = new InlineButton({}, {.spacing = 5, .horizontalPadding = 9, .verticalPadding = 6, .fill = kCapsuleFill,
                                      .minimumScale = kHeaderMinimumScale},
                                 m_services.frames, m_buildHeader);
    m_compare->setObjectName(QStringLiteral("compare"));
    connect(m_compare, &QAbstractButton::clicked, this, [this] { openPanel(m_game, Panel::compare); });
    build->addWidget(m_steps);
    // The stretches on both sides centre the progress in the free space. When it is hidden they
    // still push the remaining buttons to the right edge.
    build->addStretch(1);
    build->addWidget(m_progress);
    build->addStretch(1);
    build->addWidget(m_nextModels);
    build->addWidget(m_compare);

    // The decor-slot header: back to the catalogue, the slot's tool, removing it.
    m_decorHeader = new QWidget(this);
    m_decorHeader->setObjectName(QStringLiteral("decorHeader"));
    auto* decor = new QHBoxLayout(m_decorHeader);
    decor->setContentsMargins(0, 0, 0, 0);
    decor->setSpacing(8);
    m_back = new InlineButton({}, {.spacing = 7, .minimumScale = kHeaderMinimumScale, .alignment = Qt::AlignLeft},
                              m_services.frames, m_decorHeader);
    m_back->setObjectName(QStringLiteral("decorBack"));
    // Clearing the slot is what leads back: on a decor tab, refresh() shows the catalogue whenever
    // decor() is empty.
    connect(m_back, &QAbstractButton::clicked, this, [this] { m_game.chooseDecorSlot(std::nullopt); });
    m_tool = new InlineButton({}, {.horizontalPadding = 9, .verticalPadding = 6, .fill = kCapsuleFill,
                                   .minimumScale = kHeaderMinimumScale},
                              m_services.frames, m_decorHeader);
    m_tool->setObjectName(QStringLiteral("decorTool"));
    // Reads the slot when clicked, so one connection serves every slot, and a click without a slot
    // does nothing.
    connect(m_tool, &QAbstractButton::clicked, this, [this] {
        if (m_game.decor())
            m_game.openPanel(*m_game.decor());
    });
    const QFont removeFont = Type::callout.bold().font();
    // Unlike the other header buttons, this one looks the same for every slot and layout, so its
    // pieces are set once here.
    m_remove = new InlineButton({{QStringLiteral("minus.circle"), removeFont, Palette::rust, true},
                                 {localized("치우기"), removeFont, Palette::rust, false}},
                                {.spacing = 5}, m_services.frames, m_decorHeader);
    m_remove->setObjectName(QStringLiteral("removeDecor"));
    m_remove->setAccessibleName(localized("치우기"));
    connect(m_remove, &QAbstractButton::clicked, this, [this] { m_game.removeDecor(); });
    m_caption = new FittingLabel(QString(), Type::footnote.semibold().font(), Palette::cocoa, kHeaderMinimumScale,
                                 m_decorHeader);
    m_caption->setObjectName(QStringLiteral("decorCaption"));
    m_caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_caption->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    decor->addWidget(m_back);
    decor->addStretch(1);
    decor->addWidget(m_tool);
    decor->addWidget(m_remove);
    decor->addWidget(m_caption);
}

// Makes sure the primary button has the height of the current layout, which is passed to its
// constructor; another height therefore takes a new button. Callers must run refresh() afterwards,
// since a new button has no title, icon or position and stays hidden until shown.
void Drawer::makePrimary()
{
    const double height = metrics(m_layout).actionRow;
    // Comparing doubles exactly works here because both sides come from the same constants in
    // metrics(). A resize within one height class keeps the button.
    if (m_primary && m_primary->buttonHeight() == height)
        return;
    if (m_primary) {
        // deleteLater() leaves the old button alive until the event loop gets to it. Hiding it and
        // clearing its name keeps it from being seen, or found as "primary", next to its
        // successor.
        m_primary->hide();
        m_primary->setObjectName(QString());
        m_primary->deleteLater();
    }
    m_primary = new ActionButton(QString(), QString(), height, false, m_services.frames, this);
    m_primary->setObjectName(QStringLiteral("primary"));
    connect(m_primary, &QAbstractButton::clicked, this, [this] { m_game.performPrimaryAction(); });
}

void Drawer::setLayoutMetrics(const Layout& layout)
{
    // Must come first: makePrimary() and refresh() both read m_layout.
    m_layout = layout;
    makePrimary();
    m_catalogue->setLayoutMetrics(layout);
    m_summary->setLayoutMetrics(layout);
    refresh();
}

void Drawer::setCardDrag(CardDrag* drag)
{
    m_cardDrag = drag;
    for (PartCard* card : m_cards)
        card->setCardDrag(drag);
}

// Can run at any time and any number of times, as it derives everything from the workbench and
// m_layout.
void Drawer::refresh()
{
    const WorkTab tab = m_game.tab();
    for (std::size_t index = 0; index < kTabs.size(); ++index) {
        auto* button = static_cast<TabButton*>(m_tabs[index]);
        button->setLook(kTabs[index] == tab, m_layout);
    }

    // Exactly one of these three holds. The build tab shows cards while a part is current and the
    // summary otherwise; the other tabs show cards while a slot is chosen and the catalogue
    // otherwise.
    const bool catalogue = tab != WorkTab::build && !m_game.decor();
    const bool summary = tab == WorkTab::build && !m_game.part();
    const bool cards = !catalogue && !summary;
    // A catalogue about to be shown is brought in line as it is shown, not before.
    if (catalogue)
        m_catalogue->refresh();
    m_catalogue->setVisible(catalogue);
    m_summary->setVisible(summary);
    m_buildHeader->setVisible(cards && tab == WorkTab::build);
    m_decorHeader->setVisible(cards && tab != WorkTab::build);
    if (summary)
        m_summary->refresh();
    if (cards && tab == WorkTab::build)
        refreshBuildHeader();
    if (cards && tab != WorkTab::build)
        refreshDecorHeader();
    // Has to follow the setVisible() calls on the headers, because it shows cards only when one of
    // them is visible.
    refreshCards();

    // The prompt needs cards to choose from and no choice yet. With no cards at all, as well as
    // after a choice, the primary button stands in its place.
    const bool prompt = !catalogue && !m_game.currentChoice() && !m_game.cards().empty();
    m_prompt->setVisible(!catalogue && prompt);
    m_primary->setVisible(!catalogue && !prompt);
    if (prompt)
        static_cast<Prompt*>(m_prompt)->setContent(m_game.actionTitle(), m_game.actionSymbol(), m_layout);
    else {
        m_primary->setTitle(m_game.actionTitle());
        m_primary->setIcon(m_game.actionSymbol());
    }
    // Comes last because card widths depend on how many cards are visible and header widths on the
    // new texts.
    arrange();
    update();
}

// Requires a current part, as it dereferences the optional unchecked; refresh() calls it only on
// the build tab with a part set.
void Drawer::refreshBuildHeader()
{
    const Part part = *m_game.part();
    const bool tall = isTall(m_layout);
    // buildPosition() counts from zero: position 2 is written as step 3 here, while the progress
    // bar further down takes the 2 itself.
    const int step = buildPosition(part) + 1;
    const int total = static_cast<int>(kAllParts.size());
    const QString partTitle = title(part);
    m_steps->setPieces({{partTitle, (tall ? Type::largeTitle : Type::heading).font(), Palette::ink, false},
                        {QStringLiteral("chevron.down"), Type::fine.heavy().font(), Palette::cocoa, true},
                        {QStringLiteral("%1/%2").arg(step).arg(total), Type::footnote.bold().font(), Palette::cocoa,
                         false}});
    // The number 8 is written into this text, whereas the visible fraction takes its total from
    // kAllParts; a change in the number of parts has to reach both.
    m_steps->setAccessibleName(localized("부품 목록, %1$@, 8단계 중 %2$@단계", partTitle, step));

    // More than three models do not fit the three card slots, so the page button appears and the
    // progress gives way to it. Without paging, the progress shows only in the tall class.
    const bool paged = m_game.cards().size() > 3;
    m_progress->setVisible(!paged && tall);
    static_cast<BuildProgress*>(m_progress)->setCurrent(buildPosition(part));
    m_nextModels->setVisible(paged);
    const QFont pageFont = (tall ? Type::footnote : Type::caption).bold().font();
    // The label names the page a click leads to, not the one on show.
    const QString pageTitle = m_game.partPage() == 0 ? localized("다른 3종") : localized("처음 3종");
    m_nextModels->setPieces({{QStringLiteral("arrow.left.arrow.right"), pageFont, Palette::cocoa, true},
                             {pageTitle, pageFont, Palette::cocoa, false}});
    m_nextModels->setAccessibleName(pageTitle);
    const QFont compareFont = (tall ? Type::body : Type::caption).bold().font();
    m_compare->setPieces({{QStringLiteral("chart.bar.fill"), compareFont, Palette::rust, true},
                          {localized("사양 비교"), compareFont, Palette::rust, false}});
    m_compare->setAccessibleName(localized("%1$@ 사양 비교", partTitle));
    m_buildHeader->layout()->setSpacing(tall ? 9 : 5);
}

// Requires a chosen slot, which refresh() checks before calling.
void Drawer::refreshDecorHeader()
{
    const Decor slot = *m_game.decor();
    const Desk desk = m_game.currentDesk();
    const bool tall = isTall(m_layout);
    const QString slotTitle = title(slot);
    m_back->setPieces({{QStringLiteral("chevron.left"), Type::body.heavy().font(), Palette::cocoa, true},
                       {slotTitle, (tall ? Type::prominent : Type::title).font(), Palette::ink, false}});
    m_back->setAccessibleName(localized("소품 목록으로 돌아가기, %1$@", slotTitle));

    // Decides the right-hand side of the header: a filled slot offers removal and perhaps a tool,
    // an empty one shows the caption instead.
    const bool placed = desk.choice(slot).has_value();
    QString tool;
    switch (slot) {
    case Decor::screen: tool = localized("화면 선택"); break;
    case Decor::timer:
    case Decor::clock: tool = localized("포모도로"); break;
    case Decor::memo: tool = localized("메모 쓰기"); break;
    // Slots without a tool leave the title empty, which keeps the tool button hidden even when
    // something is placed.
    default: break;
    }
    m_tool->setVisible(placed && !tool.isEmpty());
    m_tool->setPieces({{tool, Type::body.bold().font(), Palette::rust, false}});
    m_tool->setAccessibleName(tool);
    m_remove->setVisible(placed);
    m_caption->setVisible(!placed);
    // An empty screen slot on a desk that is not powered explains that the PC must be on; every
    // other case asks for a pick among the three variants.
    m_caption->setText(slot == Decor::screen && !desk.powered ? localized("PC를 켜면 화면이 나와요")
                                                              : localized("세 가지 중 하나를 골라요"));
}

// Maps the three fixed card widgets onto the visible part of the workbench's list. It is also
// called alone during a drag, where arrange() does not follow, so that path must not change which
// cards are visible.
void Drawer::refreshCards()
{
    // isVisibleTo() ignores whether the drawer itself is on screen, so this also works in the
    // constructor, where isVisible() would be false.
    const bool shown = m_buildHeader->isVisibleTo(this) || m_decorHeader->isVisibleTo(this);
    const std::vector<Item> items = m_game.cards();
    const auto [first, last] = m_game.visibleCardRange();
    const std::optional<int> choice = m_game.currentChoice();
    const std::optional<Lift>& lifted = m_game.lifted();
    const std::optional<Decor> slot = m_game.decor();
    for (int position = 0; position < 3; ++position) {
        PartCard* card = m_cards[static_cast<std::size_t>(position)];
        const int index = first + position;
        // The range excludes its end. With first 3, last 6 and five items, the slots get indices 3
        // and 4, and the third is hidden because 5 is past the list.
        const bool present = shown && index < last && index < static_cast<int>(items.size());
        card->setVisible(present);
        if (!present)
            continue;
        card->setIndex(index);
        card->setHeightClass(m_layout.heightClass());
        PartCard::Content content;
        content.item = items[static_cast<std::size_t>(index)];
        // A decor thumbnail is named by slot and variant index; for parts the workbench supplies
        // the name. The index counts through the whole list, not from the start of the page.
        content.art = slot ? QStringLiteral("thumb-") + rawValue(*slot) + QString::number(index)
                           : m_game.cardImageName(index);
        // An empty choice compares unequal to every index, so then no card is selected.
        content.selected = choice == index;
        content.lifted = lifted && lifted->option == index;
        content.locked = m_game.isLocked(index);
        card->setContent(content);
    }
}

// Places the rows from the top by the heights in metrics(); only the width is taken from the
// widget. Call it after any change in visibility.
void Drawer::arrange()
{
    const Metrics rows = metrics(m_layout);
    const double side = rows.sidePadding;
    const double width = std::max(0.0, this->width() - 2 * side);
    const auto place = [](QWidget* widget, double x, double y, double w, double h) {
        widget->setGeometry(QRectF(x, y, w, h).toRect());
    };

    // Positions stay fractional until place() rounds them, so rounding errors do not add up. At a
    // width of 460 with a padding of 20, each cell is 140 and the tabs start at 20, 160 and 300.
    const double cell = width / static_cast<double>(m_tabs.size());
    for (std::size_t index = 0; index < m_tabs.size(); ++index)
        place(m_tabs[index], side + cell * static_cast<double>(index), 0, cell, rows.tabBar);
    double y = rows.tabBar;

    if (m_catalogue->isVisibleTo(this)) {
        place(m_catalogue, side, y, width, rows.catalogue);
        // The catalogue covers the action row as well, and refresh() has hidden both the prompt
        // and the primary button in this state.
        return;
    }
    if (m_summary->isVisibleTo(this)) {
        place(m_summary, side, y, width, rows.header + rows.cardRow);
    } else {
        place(m_buildHeader, side, y, width, rows.header);
        place(m_decorHeader, side, y, width, rows.header);
        // Lay the header out now, not on the next pass of the event loop, so that a row
        // whose texts just changed never shows the old widths.
        m_buildHeader->layout()->activate();
        m_decorHeader->layout()->activate();
        int count = 0;
        for (PartCard* card : m_cards)
            count += card->isVisibleTo(this) ? 1 : 0;
        // Visible cards share the full width. At 420 with a spacing of 10, three cards get 400 /
        // 3, about 133.3 each, and two get 205; with none, the guard avoids dividing by zero.
        const double cardWidth =
            count > 0 ? (width - rows.cardSpacing * static_cast<double>(count - 1)) / static_cast<double>(count) : 0;
        int position = 0;
        for (PartCard* card : m_cards) {
            if (!card->isVisibleTo(this))
                continue;
            place(card, side + static_cast<double>(position) * (cardWidth + rows.cardSpacing), y + rows.header, cardWidth,
                  rows.cardRow);
            ++position;
        }
    }
    y += rows.header + rows.cardRow + rows.gap;
    // Both take the same rectangle, as refresh() never shows the two together.
    place(m_prompt, side, y, width, rows.actionRow);
    place(m_primary, side, y, width, rows.actionRow);
}

// Only positions depend on the widget's size; row heights change through setLayoutMetrics().
void Drawer::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    arrange();
}

void Drawer::paintEvent(QPaintEvent*)
{
    // The sand rule along the bottom of the tab bar, behind the tabs' underline.
    const Metrics rows = metrics(m_layout);
    QPainter painter(this);
    // With a tab bar of 49 this fills from 47.5 to 49. Children paint after their parent, so the
    // selected tab's underline covers it.
    painter.fillRect(QRectF(rows.sidePadding, rows.tabBar - kTabRule, width() - 2 * rows.sidePadding, kTabRule),
                     Palette::sand);
}
