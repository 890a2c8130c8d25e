/*
 * Checks how MonitorPanel turns a desk's stored display choice into a title, a status line, a
 * preview and the scene cards, and what a click on a card or on the off button writes back. The
 * stored scene and the shown one can differ: a locked choice is shown as the meadow while the
 * status line names the stored scene. Tests that expect the panel to close first set
 * Panel::display on the workbench and then look for it to be cleared. A last test checks the
 * colour arithmetic behind locked previews on a single pixel.
 */
#include "panels/MonitorPanel.h"

#include "desk/Localized.h"
#include "kit/CapsuleButton.h"
#include "kit/FittingLabel.h"
#include "kit/SpriteLabel.h"
#include "panels/LivePreview.h"
#include "panels/SceneCard.h"
#include "scene/ArtCaches.h"
#include "scene/FrameClock.h"
#include "scene/Palette.h"
#include "scene/ResourceBundle.h"

#include "workbench/WorkbenchFixture.h"

#include <QAccessible>
#include <QDir>
#include <QLabel>
#include <QTest>

#include <gmock/gmock.h>

#include <memory>

using testing::ElementsAre;

namespace {

class MonitorPanelTest : public WorkbenchFixture {
protected:
    void open(const Desk& desk)
    {
        // The panel is built on a reference to this workbench, so open() is meant to run once per
        // test; replacing the workbench under a living panel would leave that reference dangling.
        m_game = make(std::nullopt, desk);
        m_panel = std::make_unique<MonitorPanel>(*m_game, m_frames, m_art.sprites());
        m_panel->resize(430, 1600);
        m_panel->show();
        cues();
    }

    template <typename T>
    T* find(const char* name) const
    {
        T* found = m_panel->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    bool shown(QWidget* widget) const { return widget && widget->isVisibleTo(m_panel.get()); }
    QString titleText() const { return find<QLabel>("showing")->text(); }
    QString statusText() const { return find<QLabel>("screenStatus")->text(); }
    // A missing card gives null without recording a failure, unlike find(). The off button's name
    // starts with the same prefix, but it is a CapsuleButton, so the type keeps it out of this
    // lookup.
    SceneCard* card(MonitorScene scene) const
    {
        return m_panel->findChild<SceneCard*>(QStringLiteral("screen-") + rawValue(scene));
    }
    // Collects the selected cards in the order of kAllMonitorScenes instead of stopping at the
    // first, so two cards selected at once would be noticed.
    std::vector<MonitorScene> selectedCards() const
    {
        std::vector<MonitorScene> selected;
        for (const MonitorScene scene : kAllMonitorScenes) {
            if (card(scene)->content().selected)
                selected.push_back(scene);
        }
        return selected;
    }
    // A picture of the whole page, for a person to look at.
    void picture(const QString& name) const
    {
        QWidget* page = m_panel->findChild<QWidget*>(QStringLiteral("monitorPage"));
        const QString folder = QStringLiteral(HEARTHNOOK_PANEL_PICTURES);
        QDir().mkpath(folder);
        EXPECT_TRUE(page->grab().save(folder + u'/' + name + QStringLiteral(".png")));
    }

    // An empty choice stands for a monitor switched off by hand and is stored as "off". That is
    // not the same as a desk with no displayChoice at all, which the test without a monitor uses.
    static Desk powered(std::optional<MonitorScene> choice)
    {
        Desk desk = Desk::starter();
        desk.displayChoice = choice ? rawValue(*choice) : QStringLiteral("off");
        return desk;
    }
    // A scene the starter build does not unlock.
    static MonitorScene lockedOnStarter()
    {
        // Searches for a locked scene rather than naming one, so the tests go on working if the
        // requirements of single scenes change.
        const Desk starter = Desk::starter();
        for (const MonitorScene scene : kAllMonitorScenes) {
            if (!isUnlocked(scene, starter))
                return scene;
        }
        // Reached only when no scene is locked. The failure is recorded, and orbit is returned
        // just to have a value.
        ADD_FAILURE() << "the starter build unlocks every scene";
        return MonitorScene::orbit;
    }

    ArtCaches m_art{ResourceBundle::artDirectory()};
    FrameClock m_frames{m_clock};
    std::unique_ptr<Workbench> m_game;
    // Destroyed before the members above, which it uses.
    std::unique_ptr<MonitorPanel> m_panel;
};

TEST_F(MonitorPanelTest, AnUnpoweredDeskOffersNothing)
{
    Desk desk = Desk::starter();
    desk.powered = false;
    open(desk);
    picture(QStringLiteral("monitor-unpowered"));
    EXPECT_EQ(titleText(), localized("화면 꺼짐"));
    EXPECT_EQ(statusText(), localized("PC를 조립하고 전원을 켜면 화면을 고를 수 있어요."));
    EXPECT_TRUE(shown(find<SpriteLabel>("monitorThumbnail")));
    EXPECT_FALSE(shown(find<LivePreview>("livePreview")));
    EXPECT_FALSE(shown(find<CapsuleButton>("screen-off")));
    // The total of 8 is written out here and in the powered test, so both need changing when a
    // scene is added.
    EXPECT_EQ(find<FittingLabel>("screenCount")->text(), localized("%1$@ / %2$@ 사용 가능", 0, 8));
    for (const MonitorScene scene : kAllMonitorScenes) {
        SceneCard* each = card(scene);
        EXPECT_FALSE(each->isEnabled()) << rawValue(scene).toStdString();
        // The free scenes too show what they need, in ink.
        EXPECT_EQ(each->content().requirement, requirement(scene));
        EXPECT_EQ(QAccessible::queryAccessibleInterface(each)->text(QAccessible::Value), localized("잠김"));
    }
    // The meadow is available on a powered starter desk, so it is the missing power that makes
    // this click do nothing.
    QTest::mouseClick(card(MonitorScene::meadow), Qt::LeftButton);
    EXPECT_EQ(m_game->currentDesk().displayChoice, desk.displayChoice);
    EXPECT_TRUE(cues().isEmpty());
}

TEST_F(MonitorPanelTest, APoweredDeskShowsItsSceneLive)
{
    open(powered(MonitorScene::meadow));
    picture(QStringLiteral("monitor-powered"));
    EXPECT_EQ(titleText(), title(MonitorScene::meadow));
    EXPECT_EQ(statusText(), localized("이 책상의 모니터에 표시 중이에요."));
    auto* preview = find<LivePreview>("livePreview");
    EXPECT_TRUE(shown(preview));
    EXPECT_EQ(preview->scene(), MonitorScene::meadow);
    EXPECT_TRUE(preview->isMoving());
    EXPECT_FALSE(shown(find<SpriteLabel>("monitorThumbnail")));
    EXPECT_TRUE(shown(find<CapsuleButton>("screen-off")));
    EXPECT_THAT(selectedCards(), ElementsAre(MonitorScene::meadow));
    const SceneCard* meadow = card(MonitorScene::meadow);
    // An available card shows this short text in place of its requirement, while the accessible
    // name below still carries the requirement and the desk's current value.
    EXPECT_EQ(meadow->content().requirement, localized("사용 가능"));
    // Looked up again because meadow points to const, and queryAccessibleInterface() takes a
    // non-const object.
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(card(MonitorScene::meadow));
    EXPECT_EQ(spoken->text(QAccessible::Name), title(MonitorScene::meadow) + QStringLiteral(", ")
                                                   + requirement(MonitorScene::meadow) + QStringLiteral(", ")
                                                   + currentValue(MonitorScene::meadow, m_game->currentDesk()));
    EXPECT_EQ(spoken->text(QAccessible::Value), localized("사용 중"));
    EXPECT_TRUE(spoken->state().selected);
    EXPECT_EQ(find<FittingLabel>("screenCount")->text(),
              localized("%1$@ / %2$@ 사용 가능", static_cast<int>(m_game->currentDesk().availableScenes().size()), 8));

    // The setting has to reach a preview that is already open and moving, not just ones created
    // later.
    m_frames.setReducesMotion(true);
    EXPECT_FALSE(preview->isMoving());
}

TEST_F(MonitorPanelTest, TheOffButtonDarkensTheMonitorAndClosesThePanel)
{
    open(powered(MonitorScene::sunset));
    m_game->setPanel(Panel::display);
    // Drops anything setPanel() may have cued, so the list checked below holds the click alone.
    cues();
    QTest::mouseClick(find<CapsuleButton>("screen-off"), Qt::LeftButton);
    EXPECT_EQ(m_game->panel(), std::nullopt);
    EXPECT_EQ(m_game->currentDesk().displayChoice, QStringLiteral("off"));
    EXPECT_THAT(cues(), ElementsAre("tone6 1"));
    picture(QStringLiteral("monitor-off"));
    EXPECT_EQ(titleText(), localized("화면 꺼짐"));
    EXPECT_EQ(statusText(), localized("아래에서 화면을 골라 켜 보세요."));
    EXPECT_TRUE(shown(find<SpriteLabel>("monitorThumbnail")));
    EXPECT_FALSE(shown(find<CapsuleButton>("screen-off")));
    EXPECT_TRUE(selectedCards().empty());
    // Switching off removes the selection but locks nothing: the card still offers its scene.
    EXPECT_EQ(card(MonitorScene::sunset)->content().requirement, localized("사용 가능"));
}

TEST_F(MonitorPanelTest, AStoredSceneTheBuildNoLongerReachesShowsTheMeadow)
{
    const MonitorScene locked = lockedOnStarter();
    Desk desk = Desk::starter();
    desk.displayChoice = rawValue(locked);
    open(desk);
    picture(QStringLiteral("monitor-locked"));
    EXPECT_EQ(titleText(), title(MonitorScene::meadow));
    EXPECT_EQ(find<LivePreview>("livePreview")->scene(), MonitorScene::meadow);
    // The status line names the stored scene, while the title names the one shown in its place.
    EXPECT_EQ(statusText(), localized("사양이 맞으면 ‘%1$@’ 화면이 다시 켜져요.", title(locked)));
    // Selection follows the shown scene, so the stored but locked one isn't marked.
    EXPECT_THAT(selectedCards(), ElementsAre(MonitorScene::meadow));
    SceneCard* lockedCard = card(locked);
    EXPECT_FALSE(lockedCard->isEnabled());
    EXPECT_EQ(lockedCard->content().requirement, requirement(locked));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(lockedCard)->text(QAccessible::Value), localized("잠김"));
}

TEST_F(MonitorPanelTest, WithoutAMonitorTheCardsOnlyCloseThePanel)
{
    Desk desk = Desk::starter();
    desk.decor.erase(rawValue(Decor::screen));
    desk.displayChoice.reset();
    open(desk);
    EXPECT_EQ(titleText(), localized("화면 꺼짐"));
    // With no monitor on the desk the thumbnail falls back to variant 0.
    EXPECT_EQ(find<SpriteLabel>("monitorThumbnail")->name(), QStringLiteral("thumb-screen0"));
    // The desk still reports a scene without a monitor or a choice. This is an ASSERT because the
    // next check dereferences the optional.
    ASSERT_TRUE(desk.currentScene().has_value());
    EXPECT_EQ(statusText(), localized("사양이 맞으면 ‘%1$@’ 화면이 다시 켜져요.", title(*desk.currentScene())));
    m_game->setPanel(Panel::display);
    cues();
    // The card accepts the click and closes the panel, but no choice is stored and no cue sounds.
    QTest::mouseClick(card(MonitorScene::sunset), Qt::LeftButton);
    EXPECT_EQ(m_game->panel(), std::nullopt);
    EXPECT_EQ(m_game->currentDesk().displayChoice, std::nullopt);
    EXPECT_TRUE(cues().isEmpty());
}

TEST_F(MonitorPanelTest, ACardChoosesItsSceneAndClosesThePanel)
{
    // Starts with the monitor switched off, so the selection found at the end can only come from
    // the click.
    open(powered(std::nullopt));
    m_game->setPanel(Panel::display);
    cues();
    QTest::mouseClick(card(MonitorScene::sunset), Qt::LeftButton);
    EXPECT_EQ(m_game->currentDesk().displayChoice, rawValue(MonitorScene::sunset));
    EXPECT_EQ(m_game->panel(), std::nullopt);
    EXPECT_THAT(cues(), ElementsAre("tone6 1"));
    EXPECT_THAT(selectedCards(), ElementsAre(MonitorScene::sunset));
    EXPECT_EQ(titleText(), title(MonitorScene::sunset));
}

TEST(SceneCard, LockedPreviewsLoseMostOfTheirColour)
{
    // Pure red makes the effect easy to read: at saturation 0 the three channels become equal, at
    // 1 the pixel is unchanged, and at the locked value red drops below 255 but stays above green.
    QImage colour(1, 1, QImage::Format_ARGB32);
    colour.setPixel(0, 0, qRgb(255, 0, 0));
    const QRgb grey = SceneCard::saturated(colour, 0).pixel(0, 0);
    EXPECT_EQ(qRed(grey), qGreen(grey));
    EXPECT_EQ(qGreen(grey), qBlue(grey));
    EXPECT_EQ(SceneCard::saturated(colour, 1).pixel(0, 0), colour.pixel(0, 0));
    const QRgb dim = SceneCard::saturated(colour, SceneCard::kLockedSaturation).pixel(0, 0);
    EXPECT_LT(qRed(dim), 255);
    EXPECT_GT(qRed(dim), qGreen(dim));
}

} // namespace
