/*
 * Tests a chip widget that shows a star balance, a progress bar and whether a draw is possible,
 * all worked out from the shelf's prize book and the time that has passed. openChip commits a
 * changed book to a new game and only then creates the chip, so the first reading already includes
 * it. Moving the test clock alone changes no reading; tick has to fire the refresh timer. The
 * expected numbers rest on two rates: 60 seconds earn one star, and ten stars fill the bar and
 * allow a draw while a model is still unowned.
 */
#include "studio/StarCandyChip.h"

#include "desk/HardwareKey.h"
#include "desk/Localized.h"

#include "GameFixture.h"
#include "workbench/WorkbenchProbe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTest>
#include <QTimer>

namespace {

class StarCandyChipTest : public GameFixture {
protected:
    StarCandyChip& openChip(const std::function<void(PrizeBook&)>& change = {})
    {
        m_game = make(std::nullopt);
        // An empty function tests as false, so without an argument the book stays as the new game
        // made it.
        if (change)
            setBook(change);
        m_chip = std::make_unique<StarCandyChip>(viewServices());
        m_chip->show();
        return *m_chip;
    }
    void setBook(const std::function<void(PrizeBook&)>& change)
    {
        WorkbenchProbe::commit(*m_game, [&](Shelf& shelf) {
            PrizeBook book = shelf.prizeBook();
            change(book);
            // The change was made on a local copy, so it reaches the shelf only through this
            // assignment.
            shelf.inventory = book;
        });
    }
    static void allOwned(PrizeBook& book)
    {
        for (const HardwareKey& key : HardwareKey::all())
            book.owned.insert(key.id());
    }
    // What the chip's one-second timer does when it fires.
    void tick() const
    {
        // The timer is found by its object name. A failed ASSERT returns from tick alone, and the
        // calling test carries on with its own checks.
        auto* timer = m_chip->findChild<QTimer*>(QStringLiteral("refresh"));
        ASSERT_NE(timer, nullptr);
        ASSERT_TRUE(timer->isActive());
        ASSERT_LE(timer->interval(), 1000);
        QMetaObject::invokeMethod(timer, "timeout");
    }

    // The chip is destroyed here, while the inherited game and clock still exist.
    ~StarCandyChipTest() override { m_chip.reset(); }

    std::unique_ptr<StarCandyChip> m_chip;
};

struct Balance {
    std::int64_t stars;
    const char* shown;
    // The exact balance, read aloud.
    const char* value;
};

class StarCandyCountTest : public StarCandyChipTest, public ::testing::WithParamInterface<Balance> {};

TEST_P(StarCandyCountTest, TheCountCapsAtNineHundredNinetyNinePlusButTheValueIsExact)
{
    const Balance balance = GetParam();
    StarCandyChip& chip = openChip([&](PrizeBook& book) { book.stars = balance.stars; });
    EXPECT_EQ(chip.reading().countText, QString::fromLatin1(balance.shown));
    // The value holds Korean text as UTF-8; fromLatin1 would turn each of its bytes into a
    // separate character.
    EXPECT_EQ(chip.accessibleValue(), QString::fromUtf8(balance.value));
    EXPECT_EQ(chip.accessibleName(), localized("별사탕 뽑기"));
    EXPECT_EQ(chip.objectName(), QStringLiteral("prizes"));
    EXPECT_GE(chip.sizeHint().width(), 58);
    EXPECT_EQ(chip.sizeHint().height(), 44);
}

INSTANTIATE_TEST_SUITE_P(Balances, StarCandyCountTest,
                         ::testing::Values(Balance{999, "999", "999개, 뽑기 가능"}, Balance{1000, "999+", "1000개, 뽑기 가능"},
                                           Balance{9'999'999, "999+", "9999999개, 뽑기 가능"}),
                         [](const ::testing::TestParamInfo<Balance>& info) {
                             // GoogleTest needs unique names made of letters, digits and
                             // underscores, so a balance of 1000 becomes stars1000.
                             return "stars" + std::to_string(info.param.stars);
                         });

TEST_F(StarCandyChipTest, TheBarFillsWithVisibleTimeWithinASecond)
{
    StarCandyChip& chip = openChip([](PrizeBook& book) {
        book.stars = 9;
        book.fraction = 30;
    });
    // Nine stars and half of the next one: (9 + 30 / 60) / 10 = 0.95.
    EXPECT_DOUBLE_EQ(chip.reading().progress, 0.95);
    EXPECT_FALSE(chip.reading().drawable);
    EXPECT_EQ(chip.accessibleValue(), localized("%1$@개", 9));

    m_game->resume(m_clock.instant(), m_clock.now());
    m_clock.advance(30);
    EXPECT_DOUBLE_EQ(chip.reading().progress, 0.95) << "nothing changes between refreshes";
    // 30 stored seconds plus 30 elapsed ones make 60, so this refresh brings in the tenth star.
    tick();
    EXPECT_DOUBLE_EQ(chip.reading().progress, 1.0);
    EXPECT_TRUE(chip.reading().drawable) << "ten candy, before the workbench credits them";
    EXPECT_EQ(chip.reading().balance, 10);
    EXPECT_EQ(m_game->shelf().prizeBook().stars, 9) << "the projection writes nothing back";
    EXPECT_EQ(chip.accessibleValue(), localized("%1$@개, 뽑기 가능", 10));
    EXPECT_TRUE(chip.grab().save(pictureFolder() + QStringLiteral("/chip-ready.png")));

    chip.hide();
    EXPECT_FALSE(chip.isRefreshing()) << "the timer runs only while the chip is shown";
    chip.show();
    EXPECT_TRUE(chip.isRefreshing());
}

// Watches one widget for paint events.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QWidget& widget) { widget.installEventFilter(this); }
    bool painted = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // The flag latches and is not reset, so a check that expects no paint has to come before
        // one that expects a paint.
        painted = painted || event->type() == QEvent::Paint;
        // Returning false lets the event go on to the widget, which still paints as usual.
        return false;
    }
};

TEST_F(StarCandyChipTest, ASecondThatChangesNothingShownPaintsNothing)
{
    // With a full bar the visible time changes nothing the chip draws until a star lands.
    StarCandyChip& chip = openChip([](PrizeBook& book) { book.stars = 12; });
    m_game->resume(m_clock.instant(), m_clock.now());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chip));
    QCoreApplication::processEvents();
    // Watching starts once the window is exposed and its pending events are handled, so the first
    // frame does not count.
    PaintWatch watch(chip);
    QCoreApplication::processEvents();
    ASSERT_FALSE(watch.painted) << "the first frame is out";
    m_clock.advance(1);
    tick();
    // Qt delivers requested repaints through the event loop, so the flag says nothing until events
    // are processed.
    QCoreApplication::processEvents();
    EXPECT_FALSE(watch.painted);
    EXPECT_EQ(chip.accessibleValue(), localized("%1$@개, 뽑기 가능", 12));

    // A second that moves the count paints it.
    m_clock.advance(60);
    // 61 seconds have now passed in all, enough for the thirteenth star.
    tick();
    QCoreApplication::processEvents();
    EXPECT_TRUE(watch.painted);
    EXPECT_EQ(chip.reading().balance, 13);
    EXPECT_EQ(chip.accessibleValue(), localized("%1$@개, 뽑기 가능", 13));
}

TEST_F(StarCandyChipTest, OnceEveryModelIsOwnedNoDrawIsOffered)
{
    StarCandyChip& chip = openChip([](PrizeBook& book) {
        book.stars = 40;
        allOwned(book);
    });
    // 40 stars are well over ten, so ownership alone rules the draw out, while the bar stays full.
    EXPECT_FALSE(chip.reading().drawable);
    EXPECT_DOUBLE_EQ(chip.reading().progress, 1.0);
    EXPECT_EQ(chip.accessibleValue(), QStringLiteral("40개"));
}

TEST_F(StarCandyChipTest, ANewShelfStartsEmpty)
{
    StarCandyChip& chip = openChip();
    EXPECT_EQ(chip.reading().countText, QStringLiteral("0"));
    EXPECT_DOUBLE_EQ(chip.reading().progress, 0.0);
    EXPECT_FALSE(chip.reading().drawable);
}

TEST_F(StarCandyChipTest, PressingOpensThePrizesWhateverIsOpenOrBusy)
{
    Desk desk = Desk::starter();
    desk.powered = false;
    m_game = make(std::nullopt, desk);
    m_chip = std::make_unique<StarCandyChip>(viewServices());
    m_chip->show();
    m_game->powerOn();
    m_game->setPanel(Panel::memo);
    // Reading the cues also empties the record, so the last check sees only the cue of the press.
    cues();
    QTest::mouseClick(m_chip.get(), Qt::LeftButton);
    EXPECT_EQ(m_game->panel(), Panel::prizes);
    EXPECT_EQ(cues(), QStringList{QStringLiteral("bead 1")});
}

} // namespace
