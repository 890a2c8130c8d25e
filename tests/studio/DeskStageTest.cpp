/*
 * Checks how a desk stage follows its workbench: a panel set there shows as a sheet over the
 * stage, and powering on starts confetti. openStage builds a workbench and a stage that share the
 * fixture's clocks and anchors, so it has to run before stageSpot or m_stage is used. The tests
 * then act on one side, by clicks or through the workbench, and read the result from the other.
 */
#include "studio/DeskStage.h"

#include "panels/MonitorPanel.h"
#include "studio/CelebrationOverlay.h"

#include "DeskFixture.h"

#include <QDir>
#include <QKeyEvent>

namespace {

class DeskStageTest : public DeskFixture {
protected:
    void openStage(const Desk& desk = Desk::starter())
    {
        m_game = make(std::nullopt, desk);
        m_stage = std::make_unique<DeskStage>(
            InteractiveDesk::Services{m_game.get(), &m_clock, &m_frames, &m_random, &m_anchors});
        m_stage->resize(460, 716);
        m_stage->show();
        cues();
    }
    HotSpot* stageSpot(const char* identifier) const
    {
        return m_stage->findChild<HotSpot*>(QString::fromLatin1(identifier));
    }

    // Destroyed before the inherited workbench, clocks and anchor table, to which the stage was
    // given pointers.
    std::unique_ptr<DeskStage> m_stage;
};

TEST_F(DeskStageTest, TheMonitorOpensItsPanelInASheetThatClosesAgain)
{
    openStage();
    EXPECT_EQ(m_stage->sheet(), nullptr);
    click(stageSpot("placed-screen"));
    EXPECT_EQ(m_game->panel(), Panel::display);
    ASSERT_NE(m_stage->sheet(), nullptr);
    EXPECT_NE(m_stage->sheet()->findChild<MonitorPanel*>(), nullptr);
    EXPECT_EQ(m_stage->sheet()->size(), QSize(440, 640));
    const QString folder = QStringLiteral(HEARTHNOOK_STUDIO_PICTURES);
    QDir().mkpath(folder);
    EXPECT_TRUE(m_stage->grab().save(folder + QStringLiteral("/stage-monitor-sheet.png")));

    click(m_stage->findChild<QAbstractButton*>(QStringLiteral("closeSheet")));
    EXPECT_EQ(m_game->panel(), std::nullopt);
    EXPECT_EQ(m_stage->sheet(), nullptr);

    // Opened through the workbench this time, without a click, so the sheet follows the panel
    // state itself.
    m_game->setPanel(Panel::display);
    ASSERT_NE(m_stage->sheet(), nullptr);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(m_stage.get(), &escape);
    EXPECT_EQ(m_game->panel(), std::nullopt);
}

TEST_F(DeskStageTest, ConfettiFallsWhileTheFirstPowerOnCelebrates)
{
    Desk desk = Desk::starter();
    desk.powered = false;
    openStage(desk);
    CelebrationOverlay* confetti = m_stage->celebration();
    EXPECT_FALSE(confetti->isVisibleTo(m_stage.get()));
    m_game->powerOn();
    EXPECT_TRUE(confetti->isVisibleTo(m_stage.get()));
    ASSERT_TRUE(confetti->celebration().has_value());
    EXPECT_EQ(confetti->celebration()->start(), m_frames.now());
    EXPECT_TRUE(confetti->testAttribute(Qt::WA_TransparentForMouseEvents));
    m_scheduler.runAll();
    EXPECT_FALSE(confetti->isVisibleTo(m_stage.get()));
    EXPECT_FALSE(confetti->celebration().has_value());

    // desk still has powered = false, so this is a first power-on again, now with reduced motion
    // set beforehand.
    openStage(desk);
    m_game->setReduceMotion(true);
    m_game->powerOn();
    EXPECT_FALSE(m_stage->celebration()->isVisibleTo(m_stage.get()));
}

} // namespace
