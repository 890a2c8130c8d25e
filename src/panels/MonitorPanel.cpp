/*
 * Builds the monitor page once in the constructor and afterwards only refills it. refresh, run at
 * the end of construction and on every shelfChanged, reads the current desk and the shown scene
 * from the workbench and passes them to the preview, the texts and the scene cards. Clicks go the
 * other way: choose and turnScreenOff call the workbench and close the panel without touching a
 * widget, so what the page shows is set in refresh alone.
 */
#include "panels/MonitorPanel.h"

#include "desk/Desk.h"
#include "desk/Localized.h"
#include "kit/CapsuleButton.h"
#include "kit/FittingLabel.h"
#include "kit/Fonts.h"
#include "kit/RoundedBox.h"
#include "kit/SpriteLabel.h"
#include "kit/StyledLabel.h"
#include "kit/TypeScale.h"
#include "panels/LivePreview.h"
#include "panels/SceneCard.h"
#include "scene/Palette.h"
#include "workbench/Workbench.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// A desk with no screen choice uses variant 0, so the name is "thumb-screen0"; choice 2 gives
// "thumb-screen2".
QString thumbnailName(const Desk& desk)
{
    return QStringLiteral("thumb-screen") + QString::number(desk.choice(Decor::screen).value_or(0));
}

} // namespace

MonitorPanel::MonitorPanel(Workbench& game, FrameClock& frames, SpriteCache& art, QWidget* parent)
    : QWidget(parent), m_game(game)
{
    setObjectName(QStringLiteral("monitorPanel"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    outer->addWidget(scroll);

    auto* page = new QWidget(scroll);
    page->setObjectName(QStringLiteral("monitorPage"));
    QPalette background = page->palette();
    background.setColor(QPalette::Window, Palette::cream);
    page->setPalette(background);
    // A plain child widget does not fill its background by default, so the Window colour set above
    // shows only with this on.
    page->setAutoFillBackground(true);
    scroll->setWidget(page);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(kSideMargin, kTopMargin, kSideMargin, kTopMargin);
    column->setSpacing(kPageSpacing);

    // The power card.
    auto* card = new RoundedBox(kPowerCardRadius, kPowerCard, page);
    auto* cardColumn = new QVBoxLayout(card);
    cardColumn->setContentsMargins(kPowerCardPadding, kPowerCardPadding, kPowerCardPadding, kPowerCardPadding);
    cardColumn->setSpacing(kPowerCardSpacing);
    m_preview = new LivePreview(frames, card);
    m_preview->setObjectName(QStringLiteral("livePreview"));
    cardColumn->addWidget(m_preview, 0, Qt::AlignHCenter);
    auto* row = new QHBoxLayout();
    row->setSpacing(kRowSpacing);
    m_thumbnail = new SpriteLabel(QString(), kThumbnail, art, card);
    m_thumbnail->setObjectName(QStringLiteral("monitorThumbnail"));
    row->addWidget(m_thumbnail);
    auto* titles = new QVBoxLayout();
    titles->setSpacing(kTitleSpacing);
    m_title = makeStyledLabel(QString(), Type::largeTitle.font(), Palette::ink, card);
    m_title->setObjectName(QStringLiteral("showing"));
    m_status = makeStyledLabel(QString(), Type::footnote.font(), Palette::cocoa, card);
    m_status->setObjectName(QStringLiteral("screenStatus"));
    m_status->setWordWrap(true);
    titles->addWidget(m_title);
    titles->addWidget(m_status);
    // The stretch gives the titles the spare width and keeps the off button at the trailing end of
    // the row.
    row->addLayout(titles, 1);
    m_off = new CapsuleButton(localized("끄기"), QStringLiteral("power"),
                              {Type::body.bold().font(), Palette::rust, Palette::sand, 12, 37, 5},
                              &frames, card);
    m_off->setObjectName(QStringLiteral("screen-off"));
    connect(m_off, &QAbstractButton::clicked, this, &MonitorPanel::turnScreenOff);
    row->addWidget(m_off, 0, Qt::AlignVCenter);
    cardColumn->addLayout(row);
    column->addWidget(card);

    // The grid header.
    auto* header = new QHBoxLayout();
    auto* heading = new FittingLabel(localized("화면 고르기"), Type::title.font(), Palette::ink,
                                     kHeaderMinimumScale, page);
    m_count = new FittingLabel(QString(), Type::body.bold().font(), Palette::rust, kHeaderMinimumScale, page);
    m_count->setObjectName(QStringLiteral("screenCount"));
    m_count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    header->addWidget(heading, 1);
    header->addWidget(m_count, 1);
    column->addLayout(header);

    // The scene grid, in scene order, two columns.
    auto* grid = new QGridLayout();
    grid->setVerticalSpacing(kGridRowSpacing);
    grid->setHorizontalSpacing(kGridColumnSpacing);
    for (std::size_t index = 0; index < kAllMonitorScenes.size(); ++index) {
        // m_cards has eight fixed places, and refresh() dereferences each one. A change in the
        // number of scenes therefore needs the array in the header changed with it.
        const MonitorScene scene = kAllMonitorScenes[index];
        auto* sceneCard = new SceneCard(scene, &frames, page);
        m_cards[index] = sceneCard;
        // The scene is captured by value, because the loop's variable is gone by the time a click
        // arrives.
        connect(sceneCard, &QAbstractButton::clicked, this, [this, scene] { choose(scene); });
        // Fills row by row: index 5 lands in row 2, column 1, counted from 0.
        grid->addWidget(sceneCard, static_cast<int>(index / 2), static_cast<int>(index % 2));
    }
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    column->addLayout(grid);

    auto* footnote = makeStyledLabel(localized("PC 사양에 따라 사용할 수 있는 화면이 달라져요. 필요한 사양은 이 게임 안에서만 적용돼요."),
                               Type::footnote.font(), Palette::cocoa, page);
    footnote->setWordWrap(true);
    column->addWidget(footnote);
    // Takes up the height left over on a tall page, so the content stays together at the top.
    column->addStretch(1);

    connect(&m_game, &Workbench::shelfChanged, this, &MonitorPanel::refresh);
    // Has to come last, since it writes to the preview, labels, button and cards created above.
    refresh();
}

QString MonitorPanel::status() const
{
    const Desk desk = m_game.currentDesk();
    if (!desk.powered)
        return localized("PC를 조립하고 전원을 켜면 화면을 고를 수 있어요.");
    const std::optional<MonitorScene> shown = m_game.shownScene();
    const std::optional<MonitorScene> chosen = desk.currentScene();
    // Covers a chosen scene that is not the one showing, including when nothing shows. It is
    // tested before the empty case, or a desk whose choice is waiting would be told to pick a
    // scene.
    if (chosen && shown != chosen)
        return localized("사양이 맞으면 ‘%1$@’ 화면이 다시 켜져요.", title(*chosen));
    if (!shown)
        return localized("아래에서 화면을 골라 켜 보세요.");
    return localized("이 책상의 모니터에 표시 중이에요.");
}

void MonitorPanel::refresh()
{
    const Desk desk = m_game.currentDesk();
    const std::optional<MonitorScene> shown = m_game.shownScene();

    m_preview->setScene(shown);
    m_preview->setVisible(shown.has_value());
    m_thumbnail->setName(thumbnailName(desk));
    // The opposite of the preview's condition, so exactly one of the two pictures is visible.
    m_thumbnail->setVisible(!shown);
    m_title->setText(shown ? title(*shown) : localized("화면 꺼짐"));
    m_status->setText(status());
    m_off->setVisible(shown.has_value());

    m_count->setText(localized("%1$@ / %2$@ 사용 가능", static_cast<int>(desk.availableScenes().size()),
                               static_cast<int>(kAllMonitorScenes.size())));
    for (SceneCard* card : m_cards) {
        const MonitorScene scene = card->scene();
        SceneCard::Content content;
        content.unlocked = isUnlocked(scene, desk);
        // An empty optional equals no scene, so with the screen off no card is selected.
        content.selected = shown == scene;
        const bool free = scene == MonitorScene::meadow || scene == MonitorScene::sunset;
        content.spokenRequirement = requirement(scene);
        // Only an unlocked meadow or sunset card swaps its requirement for the "available" text;
        // the spoken requirement stays the real one in both cases.
        content.requirement = content.unlocked && free ? localized("사용 가능") : content.spokenRequirement;
        content.figure = currentValue(scene, desk);
        card->setContent(content);
    }
}

void MonitorPanel::choose(MonitorScene scene)
{
    m_game.chooseScreen(scene);
    m_game.closePanel();
}

void MonitorPanel::turnScreenOff()
{
    // The empty optional stands for no scene, so turning off uses the same workbench call as
    // choosing.
    m_game.chooseScreen(std::nullopt);
    m_game.closePanel();
}
