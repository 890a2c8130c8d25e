/*
 * Drives the prize page from its countdown through a draw, the wait, the reveal and back, on a
 * fake clock, scheduler and random source. A test normally calls start() for the game, setCandy()
 * for the balance, open() for the page and script() just before drawing, because script() works
 * from the models still locked at that moment. Timed steps run only when the scheduler is
 * advanced, while the burst and the reveal's progress follow the clock. Sounds are checked through
 * cues(), which hands over what has played since the last call and starts afresh.
 */
#include "panels/PrizesPanel.h"

#include "desk/Hardware.h"
#include "desk/Localized.h"
#include "kit/ActionButton.h"
#include "kit/CapsuleButton.h"
#include "kit/FittingLabel.h"
#include "kit/WrappedLabel.h"
#include "panels/DigitLabel.h"
#include "scene/ArtCaches.h"
#include "scene/FrameClock.h"
#include "scene/Palette.h"
#include "scene/ResourceBundle.h"

#include "workbench/WorkbenchFixture.h"
#include "workbench/WorkbenchProbe.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QTest>

#include <gmock/gmock.h>

#include <memory>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class PrizesPanelTest : public WorkbenchFixture {
protected:
    static constexpr QSize kSheet{440, 580};

    void start(std::optional<Storage> storage, const Desk& desk = Desk::starter())
    {
        m_game = make(std::move(storage), desk);
        // The game has to be on this panel for the find button's test to see it closed again.
        m_game->setPanel(Panel::prizes);
    }

    void open()
    {
        // The page gets plain pointers to the fixture's members, so these must stay in place for
        // as long as the page lives.
        m_panel = std::make_unique<PrizesPanel>(
            ViewServices{m_game.get(), &m_clock, &m_frames, &m_random, nullptr, &m_art});
        m_panel->resize(kSheet);
        m_panel->show();
        // Throws away whatever sounded up to now, so that a test sees only the cues it causes
        // itself.
        cues();
    }

    // Puts the balance and the carried seconds into the shelf's prize book.
    void setCandy(std::int64_t stars, double fraction, std::optional<std::set<QString>> owned = std::nullopt)
    {
        // The book is copied, changed and put back as one commit. Without a set of owned models
        // the current ones stay.
        WorkbenchProbe::commit(*m_game, [&](Shelf& shelf) {
            PrizeBook book = shelf.prizeBook();
            book.stars = stars;
            book.fraction = fraction;
            if (owned)
                book.owned = *owned;
            shelf.inventory = book;
        });
        // Most tests set the balance before the page exists; an open page has to be told to read
        // the new one.
        if (m_panel)
            m_panel->refresh();
    }

    // Scripts the random source so that the next draw picks this key.
    void script(const HardwareKey& key)
    {
        // Taken from the book as it stands now, so a later change of the owned models would make
        // the scripted index point at another key.
        const std::vector<HardwareKey> pool = m_game->shelf().prizeBook().lockedKeys();
        const auto found = std::ranges::find(pool, key);
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_NE(found, pool.end()) << key.id().toStdString();
        // With 40 locked models and the wanted one at index 7, the scripted number is
        // 40,000,000,007, and its remainder by 40 is 7 again.
        const auto index = static_cast<std::uint64_t>(found - pool.begin());
        // Far above the rejection sampler's short top end, and a multiple of the pool plus the index.
        m_random = FakeRandomSource({pool.size() * 1'000'000'000ULL + index});
    }

    template <typename T>
    T* find(const QString& name) const
    {
        T* found = m_panel->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    template <typename T>
    T* find(const char* name) const
    {
        return find<T>(QString::fromLatin1(name));
    }
    bool shown(const char* name) const
    {
        // A missing widget counts as not shown and fails nothing here, unlike find(), which
        // reports it.
        QWidget* widget = m_panel->findChild<QWidget*>(QString::fromLatin1(name));
        // Asks about visibility relative to the page, so the answer depends on the sections hidden
        // inside it and not on the page's own window.
        return widget && widget->isVisibleTo(m_panel.get());
    }
    QString text(const char* name) const
    {
        // Some of the named texts are digit labels and the others fitting labels; the second
        // lookup reports a name that is neither.
        if (auto* digits = m_panel->findChild<DigitLabel*>(QString::fromLatin1(name)))
            return digits->text();
        return find<FittingLabel>(name)->text();
    }
    ActionButton* drawButton() const { return find<ActionButton>("draw"); }

    // A picture of the page as the sheet shows it, for a person to look at.
    void picture(const QString& name) const
    {
        const QString folder = QStringLiteral(HEARTHNOOK_PANEL_PICTURES);
        QDir().mkpath(folder);
        // Let the layouts catch up with what was just shown and hidden.
        for (int pass = 0; pass < 3; ++pass)
            QCoreApplication::sendPostedEvents();
        EXPECT_TRUE(m_panel->grab().save(folder + u'/' + name + QStringLiteral(".png")));
    }

    // Members are destroyed from the last to the first, so the page goes before the game, the
    // frame clock and the art it points to. Keep the page last.
    ArtCaches m_art{ResourceBundle::artDirectory()};
    FrameClock m_frames{m_clock};
    std::unique_ptr<Workbench> m_game;
    std::unique_ptr<PrizesPanel> m_panel;
};

// The 3 is the zero-based place in Hardware::items(Part::gpu), which the tests use to look up the
// same model's name.
const HardwareKey kGpu3{Part::gpu, 3};

// ---- the draw section ----------------------------------------------------------------

struct CountdownCase {
    const char* name;
    std::int64_t stars;
    // Seconds already earned towards the next candy, out of 60.
    double fraction;
    const char* countdown;
    bool drawable;
};

class PrizesCountdownTest : public PrizesPanelTest, public testing::WithParamInterface<CountdownCase> {};

TEST_P(PrizesCountdownTest, CountsDownToTheNextDrawAndOffersItWhenReady)
{
    const CountdownCase& row = GetParam();
    start(std::nullopt);
    setCandy(row.stars, row.fraction);
    open();
    EXPECT_EQ(text("starBalance"), localized("별사탕 %1$@개", row.stars));
    EXPECT_EQ(text("nextDraw"), QString::fromUtf8(row.countdown));
    ActionButton* button = drawButton();
    EXPECT_EQ(button->isEnabled(), row.drawable);
    // The button takes its secondary look exactly when it can't be pressed.
    EXPECT_EQ(button->isSecondary(), !row.drawable);
    if (row.drawable) {
        EXPECT_EQ(button->title(), localized("별사탕 %1$@개로 뽑기", 10));
        EXPECT_EQ(button->icon(), QStringLiteral("gift.fill"));
    } else {
        EXPECT_EQ(button->title(), localized("별사탕 %1$@개를 모아 보세요", 10));
        EXPECT_EQ(button->icon(), QStringLiteral("hourglass"));
    }
    EXPECT_EQ(find<WrappedLabel>("drawOdds")->text(),
              localized("아직 없는 %1$@종 중 하나가 같은 확률로 나와요.\n한 번 뽑은 부품은 모든 책상에서 쓸 수 있어요.",
                        m_game->shelf().prizeBook().lockedKeys().size()));
}

// Ten candies at 60 seconds each make 600 seconds. With 3 candies and 30 seconds, 210 are done and
// 390 remain, shown as 06:30. With 9 and 59.5, half a second remains and rounds up to 00:01, so
// the countdown doesn't reach zero before the draw is ready.
INSTANTIATE_TEST_SUITE_P(
    Balances, PrizesCountdownTest,
    testing::Values(CountdownCase{"HalfASecondLeftRoundsUp", 9, 59.5, "뽑기까지 00:01", false},
                    CountdownCase{"NothingYetIsTenMinutes", 0, 0, "뽑기까지 10:00", false},
                    CountdownCase{"SomeCandyAndSeconds", 3, 30, "뽑기까지 06:30", false},
                    CountdownCase{"TenCandyIsReady", 10, 0, "준비 완료", true},
                    CountdownCase{"MoreThanTenIsReady", 37, 12, "준비 완료", true}),
    [](const testing::TestParamInfo<CountdownCase>& info) { return std::string(info.param.name); });

TEST_F(PrizesPanelTest, EachSegmentIsOneCandyAndTheOneBeingEarnedFillsWithTheSeconds)
{
    start(std::nullopt);
    setCandy(4, 30);
    open();
    auto* bar = find<QWidget>("drawProgress");
    const QImage image = bar->grab().toImage();
    // Ten segments share the width with nine gaps of 4 pixels. A bar 400 pixels wide gives (400 -
    // 36) / 10 = 36.4 for each.
    const double segment = (bar->width() - 4.0 * 9) / 10;
    const int y = bar->height() / 2;
    const auto colourAt = [&](int index, double along) {
        // Each segment starts one segment and one gap after the one before. At a width of 36.4, a
        // quarter into segment 4 is 4 * 40.4 + 9.1 = 170.7, read at pixel 170.
        const int x = static_cast<int>(index * (segment + 4) + along * segment);
        return QColor(image.pixel(x, y));
    };
    for (int index = 0; index < 4; ++index)
        EXPECT_EQ(colourAt(index, 0.5), Palette::tangerine) << index;
    // 30 of 60 seconds fill half of the fifth segment, so a quarter along is coloured and three
    // quarters along is not.
    EXPECT_EQ(colourAt(4, 0.25), Palette::tangerine);
    EXPECT_EQ(colourAt(4, 0.75), Palette::sand);
    for (int index = 5; index < 10; ++index)
        EXPECT_EQ(colourAt(index, 0.5), Palette::sand) << index;
}

TEST_F(PrizesPanelTest, CandyStillOnlyProjectedCountsAndTheDrawCreditsItFirst)
{
    start(std::nullopt);
    setCandy(9, 30);
    m_game->resume(m_clock.instant(), m_clock.now());
    open();
    EXPECT_FALSE(drawButton()->isEnabled());
    // The 30 carried seconds and these 30 make one full candy, which brings 9 to 10.
    m_clock.advance(30);
    m_panel->refresh();
    EXPECT_EQ(text("nextDraw"), localized("준비 완료"));
    ASSERT_TRUE(drawButton()->isEnabled());
    script(kGpu3);
    QTest::mouseClick(drawButton(), Qt::LeftButton);
    ASSERT_EQ(m_panel->rolled(), kGpu3);
    // 9 stored and 1 earned, less the price of 10. Without crediting the earned candy first, the
    // balance could not pay for the draw.
    EXPECT_EQ(m_game->shelf().prizeBook().stars, 0);
}

// ---- drawing and the reveal ----------------------------------------------------------

TEST_F(PrizesPanelTest, AScriptedDrawIsSavedAtOnceThenRocksAndRevealsTheModel)
{
    // This test reads the shelf back with savedShelf(), so it needs real storage instead of none.
    start(defaultStorage());
    setCandy(10, 0);
    open();
    picture(QStringLiteral("prizes-ready"));
    script(kGpu3);
    QTest::mouseClick(drawButton(), Qt::LeftButton);

    // Saved before any of the show.
    ASSERT_EQ(m_panel->rolled(), kGpu3);
    // Read before the scheduler moves at all, which shows that saving doesn't wait for the reveal.
    const PrizeBook saved = savedShelf().prizeBook();
    EXPECT_TRUE(saved.owned.contains(kGpu3.id()));
    EXPECT_EQ(saved.latest, kGpu3.id());
    EXPECT_EQ(saved.stars, 0);
    EXPECT_THAT(cues(), ElementsAre(QStringLiteral("bead 1")));

    // Winding: the machine rocks and the result waits.
    EXPECT_TRUE(m_panel->isWinding());
    EXPECT_FALSE(m_panel->isRevealed());
    EXPECT_FALSE(shown("drawSection"));
    EXPECT_EQ(find<QLabel>("prizeTitle")->text(), localized("어떤 부품이 나올까요?"));
    EXPECT_FALSE(shown("prizeName"));
    EXPECT_FALSE(shown("acceptPrize"));
    EXPECT_FALSE(shown("latest"));
    m_scheduler.advance(PrizesPanel::kSwing / 2);
    const double halfway = m_panel->machineAngle();
    EXPECT_GT(halfway, 1);
    EXPECT_LE(halfway, PrizesPanel::kRockAngle);
    // One and a half swings have now passed since the draw. The next advance subtracts just that
    // from the wait and adds a millisecond to land past its end.
    m_scheduler.advance(PrizesPanel::kSwing);
    EXPECT_LT(m_panel->machineAngle(), PrizesPanel::kRockAngle);
    m_frames.deliver();
    picture(QStringLiteral("prizes-winding"));
    EXPECT_THAT(cues(), IsEmpty());

    // 0.56 s after the draw: the cue and the model.
    m_scheduler.advance(PrizesPanel::kRevealWait - 1.5 * PrizesPanel::kSwing + 0.001);
    EXPECT_THAT(cues(), ElementsAre(QStringLiteral("tone7 1")));
    EXPECT_TRUE(m_panel->isRevealed());
    EXPECT_FALSE(m_panel->isWinding());
    EXPECT_DOUBLE_EQ(m_panel->machineAngle(), 0);
    EXPECT_TRUE(m_panel->showsBurst());
    const Item& item = Hardware::items(Part::gpu)[3];
    EXPECT_EQ(find<QLabel>("prizeTitle")->text(), localized("새 %1$@ 획득!", title(Part::gpu)));
    EXPECT_TRUE(shown("prizeName"));
    EXPECT_EQ(text("prizeName"), item.name);
    EXPECT_EQ(find<WrappedLabel>("prizeDetail")->text(), item.detail());
    EXPECT_EQ(find<QLabel>("afterDraw")->text(), localized("남은 별사탕 %1$@개", 0));
    EXPECT_TRUE(shown("acceptPrize"));
    m_clock.advance(0.2);
    m_frames.deliver();
    picture(QStringLiteral("prizes-revealed"));
    // No frame is delivered after this step, so the burst's end and the progress must come from
    // the clock itself.
    m_clock.advance(1);
    EXPECT_FALSE(m_panel->showsBurst());
    EXPECT_NEAR(m_panel->revealProgress(), 1, 0.01);

    // Accepting goes back to the draw section, with the model as the latest draw.
    QTest::mouseClick(find<ActionButton>("acceptPrize"), Qt::LeftButton);
    EXPECT_FALSE(m_panel->rolled());
    EXPECT_TRUE(shown("drawSection"));
    EXPECT_FALSE(shown("resultSection"));
    EXPECT_TRUE(shown("latest"));
    QAccessibleInterface* latest = QAccessible::queryAccessibleInterface(find<QWidget>("latest"));
    EXPECT_EQ(latest->text(QAccessible::Name), localized("최근에 뽑은 부품") + QStringLiteral(", ") + title(Part::gpu)
                                                   + QStringLiteral(" · ") + item.name);
    // Eight models owned at the start and the one just drawn.
    EXPECT_EQ(text("ownedCount"), QStringLiteral("%1 / %2").arg(9).arg(HardwareKey::all().size()));
    EXPECT_EQ(find<QWidget>("cell-gpu.3")->accessibleName(), localized("%1$@ 보유", item.name));
    // The neighbouring model stays locked, so accepting changed the drawn cell and not the whole
    // row.
    EXPECT_EQ(find<QWidget>("cell-gpu.4")->accessibleName(),
              localized("%1$@ 잠김", Hardware::items(Part::gpu)[4].name));
    picture(QStringLiteral("prizes-accepted"));
    EXPECT_THAT(cues(), IsEmpty());
}

TEST_F(PrizesPanelTest, PressingTwiceQuicklyDrawsOnce)
{
    start(std::nullopt);
    // Enough for two draws, so only the running wait can stop the second press; 10 left proves
    // that one was paid for.
    setCandy(20, 0);
    open();
    const std::size_t owned = m_game->shelf().prizeBook().owned.size();
    ActionButton* button = drawButton();
    button->click();
    button->click();
    EXPECT_EQ(m_game->shelf().prizeBook().stars, 10);
    EXPECT_EQ(m_game->shelf().prizeBook().owned.size(), owned + 1);
    EXPECT_THAT(cues(), ElementsAre(QStringLiteral("bead 1")));
}

TEST_F(PrizesPanelTest, LeavingDuringTheWaitEndsTheRevealButKeepsTheDraw)
{
    start(defaultStorage());
    setCandy(10, 0);
    open();
    script(kGpu3);
    m_panel->draw();
    // Takes the draw's own cue out, leaving the check below to catch a late reveal.
    cues();
    m_panel.reset();
    // Runs whatever is still scheduled. A reveal left behind by the destroyed page would sound
    // here, or act on a page that is gone.
    m_scheduler.runAll();
    EXPECT_THAT(cues(), IsEmpty());
    EXPECT_EQ(savedShelf().prizeBook().latest, kGpu3.id());

    open();
    // The roll belongs to the page, so a new page starts without one, while the latest model comes
    // from the shelf.
    EXPECT_FALSE(m_panel->rolled());
    EXPECT_TRUE(shown("latest"));
    EXPECT_EQ(find<QWidget>("cell-gpu.3")->accessibleName(),
              localized("%1$@ 보유", Hardware::items(Part::gpu)[3].name));
}

TEST_F(PrizesPanelTest, AcceptingBeforeTheWaitEndsCancelsTheOldReveal)
{
    start(std::nullopt);
    setCandy(20, 0);
    open();
    // Reduced motion would reveal at once and leave no wait to cancel.
    m_frames.setReducesMotion(false);
    m_panel->draw();
    m_panel->accept();
    // With a wait of 0.56 s, the first reveal would be due at 0.56 and the second, drawn at 0.3,
    // at 0.86. The checks at 0.6 and 0.9 fall just after each.
    m_scheduler.advance(0.3);
    m_panel->draw();
    cues();
    // The first wait would end now; only the second roll's reveal may play.
    m_scheduler.advance(0.3);
    EXPECT_THAT(cues(), IsEmpty());
    EXPECT_FALSE(m_panel->isRevealed());
    m_scheduler.advance(0.3);
    EXPECT_THAT(cues(), ElementsAre(QStringLiteral("tone7 1")));
    EXPECT_TRUE(m_panel->isRevealed());
}

TEST_F(PrizesPanelTest, WithReducedMotionTheModelShowsAtOnceWithoutRockingOrBurst)
{
    start(std::nullopt);
    m_frames.setReducesMotion(true);
    setCandy(10, 0);
    open();
    m_panel->draw();
    // Both cues come from the draw call itself, as the scheduler has not been advanced.
    EXPECT_THAT(cues(), ElementsAre(QStringLiteral("bead 1"), QStringLiteral("tone7 1")));
    EXPECT_TRUE(m_panel->isRevealed());
    EXPECT_FALSE(m_panel->isWinding());
    EXPECT_DOUBLE_EQ(m_panel->machineAngle(), 0);
    EXPECT_DOUBLE_EQ(m_panel->revealProgress(), 1);
    EXPECT_FALSE(m_panel->showsBurst());
    // Neither a waiting reveal nor a running frame clock may be left over when there is nothing to
    // animate.
    EXPECT_TRUE(m_scheduler.isIdle());
    EXPECT_FALSE(m_frames.isRunning());
}

TEST_F(PrizesPanelTest, ARefusedDrawLeavesThePageAsItWas)
{
    start(std::nullopt);
    // The balance covers the price, so the refusal can only come from the read error set next.
    setCandy(10, 0);
    WorkbenchProbe::setReadError(*m_game, true);
    open();
    drawButton()->click();
    EXPECT_FALSE(m_panel->rolled());
    EXPECT_TRUE(shown("drawSection"));
    EXPECT_EQ(m_game->shelf().prizeBook().stars, 10);
    EXPECT_THAT(cues(), IsEmpty());
}

TEST_F(PrizesPanelTest, DrawingTheLastModelCompletesTheCollection)
{
    start(std::nullopt);
    std::set<QString> allButOne = HardwareKey::validIDs();
    allButOne.erase(kGpu3.id());
    // Only one model is left in the pool, so the draw has a single possible result and needs no
    // script.
    setCandy(12, 0, allButOne);
    open();
    m_panel->draw();
    const QString total = QString::number(HardwareKey::all().size());
    // The count is full before the wait has run out, because the draw enters the shelf at once.
    EXPECT_EQ(text("ownedCount"), total + QStringLiteral(" / ") + total);
    m_scheduler.runAll();
    m_panel->accept();
    EXPECT_EQ(text("nextDraw"), localized("수집 완료"));
    EXPECT_TRUE(shown("allCollected"));
    EXPECT_FALSE(shown("draw"));
    EXPECT_FALSE(shown("drawProgress"));
    EXPECT_FALSE(shown("drawHint"));
    EXPECT_FALSE(shown("drawOdds"));
    picture(QStringLiteral("prizes-complete"));
}

// ---- the find button -----------------------------------------------------------------

struct FindCase {
    const char* name;
    int installedParts;
    HardwareKey drawn;
    bool findable;
};

class PrizesFindTest : public PrizesPanelTest, public testing::WithParamInterface<FindCase> {};

TEST_P(PrizesFindTest, TheFindButtonShowsOnlyForAnInstalledOrNextPart)
{
    const FindCase& row = GetParam();
    start(std::nullopt, deskWithParts(row.installedParts));
    setCandy(10, 0);
    open();
    // Scripted after the desk and the balance are set; the drawn part alone decides whether the
    // button appears.
    script(row.drawn);
    m_panel->draw();
    m_scheduler.runAll();
    ASSERT_TRUE(m_panel->isRevealed());
    EXPECT_EQ(shown("findPrize"), row.findable);
    if (!row.findable)
        return;
    QTest::mouseClick(find<CapsuleButton>("findPrize"), Qt::LeftButton);
    // Finding closes the panel and moves the workbench to the drawn part, with the drawn model
    // selected.
    EXPECT_EQ(m_game->panel(), std::nullopt);
    EXPECT_EQ(m_game->part(), row.drawn.part);
    EXPECT_EQ(m_game->selection(), static_cast<int>(row.drawn.option));
}

// On a desk with two parts the power supply is installed and the board comes next, so both can be
// found, while the processor lies further on and can't. On the finished desk the graphics card is
// installed.
INSTANTIATE_TEST_SUITE_P(
    Desks, PrizesFindTest,
    testing::Values(FindCase{"ProcessorOnACaseAndPower", 2, {Part::cpu, 2}, false},
                    FindCase{"BoardIsTheNextPart", 2, {Part::board, 1}, true},
                    FindCase{"InstalledPowerSupply", 2, {Part::power, 2}, true},
                    FindCase{"GraphicsOnTheFinishedDesk", 8, {Part::gpu, 5}, true}),
    [](const testing::TestParamInfo<FindCase>& info) { return std::string(info.param.name); });

} // namespace
