/*
 * Runs the desk collection sheet against a real game model that saves to a file, and checks the
 * model, the file and the rows after each action. The fixture's open() builds a shelf and shows
 * the panel; a test then clicks a row or button, answers the alert that appears and compares the
 * results. Creating and renaming share the alert's text field, so several tests cover how typed
 * text becomes a stored name. The tests at the end need no panel: they feed plain desks to
 * DeskRow::summary().
 */
#include "panels/CollectionPanel.h"

#include "desk/Characters.h"
#include "desk/Localized.h"
#include "kit/ActionButton.h"
#include "kit/Alert.h"
#include "kit/OverlayHost.h"
#include "kit/PanelPage.h"
#include "kit/PressButton.h"
#include "panels/DeskRow.h"
#include "scene/FrameClock.h"

#include "PanelFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gmock/gmock.h>

#include <memory>

using testing::ElementsAre;

namespace {

// Shares one game and one panel between the helpers. A test has to call open() first, since the
// helpers that read rows or the shelf use both without checking them.
class CollectionPanelTest : public PanelFixture {
protected:
    // A shelf of the starter desk and further empty desks named in order, the current one
    // at the given position.
    void open(const QStringList& more = {}, int current = 0)
    {
        m_game = makeSaving();
        for (const QString& name : more)
            m_game->createDesk(name);
        // Runs after the desks are created, because the position refers to the finished shelf: 0
        // is the starter desk and 1 the first name in the list. The position is not checked, so it
        // must lie within the shelf.
        m_game->switchDesk(m_game->shelf().desks[static_cast<std::size_t>(current)].id);
        m_game->setPanel(Panel::collection);
        reopen();
    }
    void reopen()
    {
        m_panel = showScrolling<CollectionPanel>(kSheet, true);
        // The result is dropped on purpose: reading the cues clears those recorded so far, so a
        // test sees just the ones it causes.
        cues();
    }

    // Names in shelf order, which the tests match against the order of the rows.
    std::vector<QString> names() const
    {
        std::vector<QString> list;
        for (const Desk& desk : m_game->shelf().desks)
            list.push_back(desk.name);
        return list;
    }
    // Which rows are outlined as the current desk.
    std::vector<bool> outlined() const
    {
        std::vector<bool> list;
        for (const DeskRow* row : m_panel->rows())
            list.push_back(row->isCurrent());
        return list;
    }
    // isVisibleTo() asks whether the button would show if its row did, so the answer does not
    // depend on the window being on screen.
    std::vector<bool> deleteShown() const
    {
        std::vector<bool> list;
        for (const DeskRow* row : m_panel->rows())
            list.push_back(row->deleteButton()->isVisibleTo(row));
        return list;
    }
    // Types into the alert's field as a keyboard would.
    void type(const QString& text)
    {
        QLineEdit* field = alert()->field();
        // With everything selected, the first typed character replaces the old text. An empty
        // string sends no keys and so leaves the old text in place.
        field->selectAll();
        // QTest::keyClicks() takes Latin-1 only; a key event carries any text.
        for (const QChar character : text) {
            // The line edit inserts the event's text, so the key code does not matter. Each event
            // carries one UTF-16 unit, which is enough for Hangul and Latin letters.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(character));
            QCoreApplication::sendEvent(field, &press);
        }
    }

    // Set by reopen() and null until then.
    CollectionPanel* m_panel = nullptr;
};

TEST_F(CollectionPanelTest, OneDeskHasNoDeleteButtonAndIsOutlined)
{
    open();
    picture(QStringLiteral("collection-one"));
    ASSERT_EQ(m_panel->rows().size(), 1u);
    EXPECT_THAT(outlined(), ElementsAre(true));
    EXPECT_THAT(deleteShown(), ElementsAre(false));
    EXPECT_EQ(control("rename")->accessibleName(), localized("지금 책상 이름 바꾸기"));
    EXPECT_EQ(control<ActionButton>("create")->title(), localized("새 책상 만들기"));
    const PressButton* select = m_panel->rows().front()->selectButton();
    EXPECT_EQ(select->accessibleName(), localized("나의 책상"));
    EXPECT_EQ(select->accessibleDescription(), DeskRow::summary(Desk::starter()));
}

TEST_F(CollectionPanelTest, CreatingWithAnEmptyFieldMakesAnEmptyCurrentDesk)
{
    open();
    QTest::mouseClick(control<ActionButton>("create"), Qt::LeftButton);
    ASSERT_NE(alert(), nullptr);
    EXPECT_TRUE(m_panel->creating());
    EXPECT_EQ(alert()->title(), localized("새 책상 만들기"));
    EXPECT_EQ(alert()->spec().message, localized("지금 책상은 자동으로 보관돼요."));
    EXPECT_EQ(alert()->field()->text(), QString());
    EXPECT_EQ(alert()->field()->placeholderText(), localized("나의 책상"));
    picture(QStringLiteral("collection-create"));
    // The field is still empty here. Its placeholder shows the default name, and that is the name
    // the new desk gets.
    ASSERT_TRUE(alert()->press(localized("만들기")));

    ASSERT_EQ(m_game->shelf().desks.size(), 2u);
    const Desk created = m_game->currentDesk();
    EXPECT_EQ(created.id, m_game->shelf().desks.back().id);
    EXPECT_EQ(created.name, localized("나의 책상"));
    EXPECT_EQ(DeskRow::summary(created), localized("빈 책상"));
    EXPECT_EQ(m_game->panel(), std::nullopt);
    EXPECT_FALSE(m_panel->creating());
    // The file must already hold the same shelf as memory, without any further call to save.
    EXPECT_EQ(savedShelf(), m_game->shelf());
}

TEST_F(CollectionPanelTest, CreatingTrimsThenKeepsFourteenCharacters)
{
    open();
    const QString twenty = QStringLiteral("가나다라마바사아자차카타파하ABCDEF");
    ASSERT_EQ(characterCount(twenty), 20);
    QTest::mouseClick(control<ActionButton>("create"), Qt::LeftButton);
    // Spaces come off before the cut. If the cut came first, the three leading spaces would use up
    // three of the fourteen places and the name would end at the eleventh syllable.
    type(QStringLiteral("   ") + twenty + QStringLiteral("  "));
    // The field itself takes the whole text; only the stored name is cut.
    EXPECT_EQ(alert()->field()->text().trimmed(), twenty);
    ASSERT_TRUE(alert()->pressDefault());
    // The text is fourteen Hangul syllables followed by ABCDEF, so the cut falls exactly between
    // the two scripts.
    EXPECT_EQ(m_game->currentDesk().name, QStringLiteral("가나다라마바사아자차카타파하"));
}

TEST_F(CollectionPanelTest, RenamingToSpacesStoresTheDefaultNameAndKeepsTheSheet)
{
    open({QStringLiteral("작업 책상")}, 1);
    QTest::mouseClick(control("rename"), Qt::LeftButton);
    ASSERT_NE(alert(), nullptr);
    EXPECT_TRUE(m_panel->editingName());
    EXPECT_EQ(alert()->title(), localized("이름 바꾸기"));
    EXPECT_EQ(alert()->spec().message, localized("14자까지 쓸 수 있어요."));
    EXPECT_EQ(alert()->field()->text(), QStringLiteral("작업 책상"));
    // Trimming four spaces leaves nothing, and an empty name falls back to the default one.
    type(QStringLiteral("    "));
    ASSERT_TRUE(alert()->press(localized("저장")));
    EXPECT_EQ(m_game->currentDesk().name, localized("나의 책상"));
    EXPECT_EQ(m_game->panel(), Panel::collection);
    EXPECT_FALSE(m_panel->editingName());
    // The rows are asked for again after the save, so this reads the row as it stands now.
    EXPECT_EQ(m_panel->rows()[1]->selectButton()->accessibleName(), localized("나의 책상"));
}

TEST_F(CollectionPanelTest, RenamingToTheSameNameSavesNothing)
{
    open({QStringLiteral("작업 책상")}, 1);
    // The file's bytes and the count of drawn thumbnails are taken before the rename; both must be
    // unchanged after it.
    const QByteArray saved = fileBytes();
    const int drawn = m_panel->thumbnailRenders();
    QTest::mouseClick(control("rename"), Qt::LeftButton);
    // The outer spaces are trimmed before the comparison, so this counts as the same name.
    type(QStringLiteral(" 작업 책상 "));
    ASSERT_TRUE(alert()->pressDefault());
    EXPECT_EQ(m_game->currentDesk().name, QStringLiteral("작업 책상"));
    EXPECT_EQ(fileBytes(), saved);
    EXPECT_EQ(m_panel->thumbnailRenders(), drawn);
}

TEST_F(CollectionPanelTest, RenamingCountsWholeCharacters)
{
    open();
    // A family emoji is one character of several code points; fifteen of them keep fourteen.
    const QString family = QStringLiteral("👩‍👩‍👧");
    QTest::mouseClick(control("rename"), Qt::LeftButton);
    // The text is set whole, because type() sends one UTF-16 unit per key and would split each
    // emoji's surrogate pairs.
    alert()->field()->setText(family.repeated(15));
    ASSERT_TRUE(alert()->press(localized("저장")));
    // One family is 8 UTF-16 units: three emoji of two units and two joiners. Fourteen of them
    // make 112 units, so a limit counted in units would cut far earlier.
    EXPECT_EQ(m_game->currentDesk().name, family.repeated(14));
}

TEST_F(CollectionPanelTest, CancellingTheRenameKeepsTheNameAndTheNextCreateStartsEmpty)
{
    open({QStringLiteral("작업 책상")}, 1);
    QTest::mouseClick(control("rename"), Qt::LeftButton);
    type(QStringLiteral("바뀐 이름"));
    ASSERT_TRUE(alert()->pressCancel());
    EXPECT_EQ(m_game->currentDesk().name, QStringLiteral("작업 책상"));
    EXPECT_FALSE(m_panel->editingName());
    // Lets events queued by the closing alert run before the next alert is opened.
    QCoreApplication::processEvents();
    QTest::mouseClick(control<ActionButton>("create"), Qt::LeftButton);
    // The abandoned rename text must not turn up in the next alert, nor in the panel's own copy of
    // the name.
    EXPECT_EQ(alert()->field()->text(), QString());
    EXPECT_EQ(m_panel->newName(), QString());
}

TEST_F(CollectionPanelTest, DeletingTheCurrentOfThreeMakesTheFirstCurrent)
{
    open({QStringLiteral("둘째"), QStringLiteral("셋째")}, 2);
    EXPECT_THAT(outlined(), ElementsAre(false, false, true));
    EXPECT_THAT(deleteShown(), ElementsAre(true, true, true));
    picture(QStringLiteral("collection-three"));
    PressButton* remove = m_panel->rows()[2]->deleteButton();
    EXPECT_EQ(remove->accessibleName(), localized("%1$@ 삭제", QStringLiteral("셋째")));
    QTest::mouseClick(remove, Qt::LeftButton);
    ASSERT_NE(alert(), nullptr);
    EXPECT_EQ(alert()->title(), localized("책상을 삭제할까요?"));
    EXPECT_EQ(alert()->spec().message,
              localized("‘%1$@’의 조립 기록과 꾸미기, 메모와 타이머 기록이 모두 지워져요.", QStringLiteral("셋째")));
    EXPECT_EQ(m_panel->deleting()->name, QStringLiteral("셋째"));
    ASSERT_TRUE(alert()->press(localized("삭제")));

    EXPECT_THAT(names(), ElementsAre(localized("나의 책상"), QStringLiteral("둘째")));
    // The removed desk was the current one, so the first desk on the shelf takes its place.
    EXPECT_EQ(m_game->currentDesk().id, m_game->shelf().desks.front().id);
    EXPECT_THAT(outlined(), ElementsAre(true, false));
    EXPECT_EQ(m_game->panel(), Panel::collection);
    EXPECT_EQ(m_panel->deleting(), std::nullopt);
}

TEST_F(CollectionPanelTest, DeleteAlertActsOnTheDeskItWasShownFor)
{
    open({QStringLiteral("둘째"), QStringLiteral("셋째")}, 0);
    QTest::mouseClick(m_panel->rows()[2]->deleteButton(), Qt::LeftButton);
    ASSERT_NE(alert(), nullptr);
    // Meanwhile the shelf changes under the alert: the rows shift.
    m_game->removeDesk(m_game->shelf().desks[1].id);
    // The third desk now sits at position 1. Only the starter desk remaining shows that the alert
    // kept the desk itself and not its row number.
    ASSERT_TRUE(alert()->press(localized("삭제")));
    EXPECT_THAT(names(), ElementsAre(localized("나의 책상")));
    // One desk is left, and the last desk offers no delete button.
    EXPECT_THAT(deleteShown(), ElementsAre(false));
}

TEST_F(CollectionPanelTest, CancellingTheDeleteKeepsEveryDesk)
{
    open({QStringLiteral("둘째")}, 1);
    QTest::mouseClick(m_panel->rows()[0]->deleteButton(), Qt::LeftButton);
    ASSERT_TRUE(alert()->pressCancel());
    EXPECT_EQ(m_game->shelf().desks.size(), 2u);
    // Cancelling also has to clear the remembered desk, so that no deletion stays pending.
    EXPECT_EQ(m_panel->deleting(), std::nullopt);
}

TEST_F(CollectionPanelTest, SelectingADeskMakesItCurrentAndClosesTheSheet)
{
    open({QStringLiteral("둘째")}, 1);
    QTest::mouseClick(m_panel->rows()[0]->selectButton(), Qt::LeftButton);
    EXPECT_EQ(m_game->currentDesk().id, m_game->shelf().desks[0].id);
    EXPECT_EQ(m_game->panel(), std::nullopt);
    EXPECT_THAT(cues(), ElementsAre(QStringLiteral("select 1")));
    EXPECT_EQ(savedShelf().currentID, m_game->shelf().desks[0].id);
}

TEST_F(CollectionPanelTest, SelectingTheCurrentDeskSavesNothing)
{
    open({QStringLiteral("둘째")}, 1);
    // Taken after open() has finished its own saving, so a later difference could come only from
    // the click.
    const QByteArray saved = fileBytes();
    const Shelf before = m_game->shelf();
    QTest::mouseClick(m_panel->rows()[1]->selectButton(), Qt::LeftButton);
    EXPECT_EQ(m_game->shelf(), before);
    EXPECT_EQ(fileBytes(), saved);
    // Choosing the current desk still closes the sheet and gives the cue; it is just the shelf and
    // the file that stay as they were.
    EXPECT_EQ(m_game->panel(), std::nullopt);
    EXPECT_THAT(cues(), ElementsAre(QStringLiteral("select 1")));
}

TEST_F(CollectionPanelTest, ThumbnailsAreDrawnAgainOnlyForAChangedDesk)
{
    open({QStringLiteral("둘째"), QStringLiteral("셋째")}, 1);
    // One drawing for each of the three desks when the panel opens.
    EXPECT_EQ(m_panel->thumbnailRenders(), 3);
    // Kept as pointers, so the comparisons below show that the same row widgets are still in use
    // and were not built anew.
    const std::vector<DeskRow*> rows = m_panel->rows();
    // The visible-time credit rewrites the shelf without touching a desk.
    SignalCount changes(m_game.get(), &Workbench::shelfChanged);
    // Moving the clock by 15 between resume and suspend earns the credit, which reaches the panel
    // as a single shelf change.
    m_game->resume(m_clock.instant(), m_clock.now());
    m_clock.advance(15);
    m_game->suspendForeground(m_clock.instant());
    ASSERT_EQ(changes.take(), 1);
    EXPECT_EQ(m_panel->thumbnailRenders(), 3);
    EXPECT_EQ(m_panel->rows(), rows);
    m_game->cycleMood();
    // The mood belongs to the current desk alone, so one thumbnail is drawn again: 3 + 1 = 4.
    EXPECT_EQ(m_panel->thumbnailRenders(), 4);
    EXPECT_EQ(m_panel->rows(), rows);
}

TEST_F(CollectionPanelTest, TheThumbnailFramesTheDeskAt98By88WithItsSkyAround)
{
    open();
    const QImage& thumbnail = m_panel->rows().front()->thumbnail();
    // The image is measured in device pixels; dividing by this ratio gives points. The width is
    // then 98 + 2 × 5 = 108.
    const double ratio = thumbnail.devicePixelRatio();
    // The desk's frame plus five points of sky on every side.
    EXPECT_NEAR(thumbnail.width() / ratio, 108, 1);
    EXPECT_NEAR(thumbnail.height() / ratio, 98.2, 1);
    // The sky fills the margin beside the desk (the rounded corners aside).
    const QPoint margin(static_cast<int>(2 * ratio), thumbnail.height() / 2);
    // Two points in from the left edge at mid height lies within the five-point margin, away from
    // the corners.
    EXPECT_EQ(thumbnail.pixelColor(margin).alpha(), 255);
}

TEST_F(CollectionPanelTest, HangulTypedThroughTheInputMethodIsTheName)
{
    open();
    QTest::mouseClick(control<ActionButton>("create"), Qt::LeftButton);
    QLineEdit* field = alert()->field();
    // Sends one input method step: the preedit is the syllable still being composed, and the
    // commit is text that becomes final. A null commit, as {} gives, means that nothing is final
    // yet.
    const auto compose = [field](const QString& preedit, const QString& commit) {
        QList<QInputMethodEvent::Attribute> attributes{
            {QInputMethodEvent::TextFormat, 0, static_cast<int>(preedit.size()), QVariant()}};
        QInputMethodEvent event(preedit, attributes);
        if (!commit.isNull())
            event.setCommitString(commit);
        QCoreApplication::sendEvent(field, &event);
    };
    compose(QStringLiteral("ㄷ"), {});
    compose(QStringLiteral("다"), {});
    compose(QStringLiteral("달"), {});
    // A vowel typed after 달 takes its last consonant along: 다 becomes final and 라 starts as the
    // next syllable.
    compose(QStringLiteral("라"), QStringLiteral("다"));
    compose(QStringLiteral("락"), {});
    // An empty preedit together with a commit ends the composition.
    compose(QString(), QStringLiteral("락"));
    EXPECT_EQ(field->text(), QStringLiteral("다락"));
    ASSERT_TRUE(alert()->press(localized("만들기")));
    EXPECT_EQ(m_game->currentDesk().name, QStringLiteral("다락"));
}

TEST_F(CollectionPanelTest, ThePendingSyllableIsCommittedBeforeTheNameIsRead)
{
    open({QStringLiteral("둘째")}, 1);
    QTest::mouseClick(control("rename"), Qt::LeftButton);
    QLineEdit* field = alert()->field();
    field->clear();
    // Carries both parts at once: 다락 is committed, while 별 stays in the preedit and so is not yet
    // part of text().
    QInputMethodEvent typed(QStringLiteral("별"), {});
    typed.setCommitString(QStringLiteral("다락"));
    QCoreApplication::sendEvent(field, &typed);
    // "별" is still being composed when the save is pressed.
    ASSERT_EQ(field->text(), QStringLiteral("다락"));
    ASSERT_TRUE(alert()->press(localized("저장")));
    // Reading the field without first ending the composition would have stored 다락 and lost the
    // last syllable.
    EXPECT_EQ(m_game->currentDesk().name, QStringLiteral("다락별"));
}

// ---- the summary line ----

struct SummaryCase {
    const char* name;
    int parts;
    bool powered;
    std::vector<Decor> placed;
    // Built with the same localized strings as the summary, so the cases hold in whichever
    // language the test runs.
    QString expected;
};

Desk deskWith(const SummaryCase& entry)
{
    Desk desk;
    // The summary goes by how many components there are, so the same value 0 serves for each of
    // them.
    desk.components.assign(static_cast<std::size_t>(entry.parts), 0);
    desk.powered = entry.powered;
    for (const Decor slot : entry.placed)
        desk.setChoice(0, slot);
    return desk;
}

// Each case becomes a desk through deskWith(), and its summary is compared as a whole string.
class DeskSummaryTest : public testing::TestWithParam<SummaryCase> {};

TEST_P(DeskSummaryTest, CountsPartsAndPlacedDecor)
{
    EXPECT_EQ(DeskRow::summary(deskWith(GetParam())), GetParam().expected);
}

// Decor is counted in two groups: mug, plant and screen as props, clock and frame as wall pieces,
// so the second case gives 2 and 1. A desk without parts reads as empty only if it has no decor
// either; with a frame it shows 0/8. The powered desk with all 8 parts replaces the count with the
// finished text.
INSTANTIATE_TEST_SUITE_P(
    Desks, DeskSummaryTest,
    testing::Values(
        SummaryCase{"Empty", 0, false, {}, localized("빈 책상")},
        SummaryCase{"ThreePartsAndThreeDecor",
                    3,
                    false,
                    {Decor::mug, Decor::plant, Decor::clock},
                    localized("부품 %1$@/8", 3) + QStringLiteral(" · ") + localized("소품 %1$@ · 벽 %2$@", 2, 1)},
        SummaryCase{"NoPartsOneWallDecor",
                    0,
                    false,
                    {Decor::frame},
                    localized("부품 %1$@/8", 0) + QStringLiteral(" · ") + localized("소품 %1$@ · 벽 %2$@", 0, 1)},
        SummaryCase{"Powered",
                    8,
                    true,
                    {Decor::screen},
                    localized("조립 완료") + QStringLiteral(" · ") + localized("소품 %1$@ · 벽 %2$@", 1, 0)}),
    [](const testing::TestParamInfo<SummaryCase>& info) { return std::string(info.param.name); });

} // namespace
