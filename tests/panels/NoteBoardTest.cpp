/*
 * Follows a note from the keystroke to the saved shelf file through NoteBoard's editor. Text
 * arrives as key events, pastes or input method events, and the tests compare three places: the
 * text shown, the note in the workbench and the file. When the workbench cuts or refuses an edit,
 * the editor has to return to the stored note and keep a sensible cursor, but it waits with that
 * while a syllable is being composed. The remaining tests cover the character counter, the paper's
 * colour, the clear alert, the status line and the line layout.
 */
#include "panels/NoteBoard.h"

#include "desk/Characters.h"
#include "desk/Localized.h"
#include "kit/ActionButton.h"
#include "kit/Alert.h"
#include "kit/FittingLabel.h"
#include "kit/OverlayHost.h"
#include "kit/PressButton.h"
#include "kit/SpriteLabel.h"
#include "panels/DigitLabel.h"
#include "scene/FrameClock.h"

#include "PanelFixture.h"
#include "workbench/WorkbenchProbe.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>

#include <memory>
#include <ostream>

namespace {

// A desk whose note starts as given, with or without its memo board.
Desk deskWithNote(std::optional<QString> note, std::optional<int> memo = 2)
{
    Desk desk = Desk::starter();
    desk.note = std::move(note);
    // The number is the memo board's variant, which picks the paper. Without one the entry is
    // removed, and the workbench then refuses edits to the note.
    if (memo)
        desk.decor[rawValue(Decor::memo)] = *memo;
    else
        desk.decor.erase(rawValue(Decor::memo));
    return desk;
}

class NoteBoardTest : public PanelFixture {
protected:
    void open(const Desk& desk = deskWithNote(std::nullopt))
    {
        // A saving workbench, because the tests read the file back through savedShelf() and
        // fileBytes().
        m_game = makeSaving(desk);
        // Set by hand so that the save button's test can see it cleared when the sheet closes.
        m_game->setPanel(Panel::memo);
        m_board = showDirectly<NoteBoard>();
        cues();
    }

    QTextEdit* editor() const { return m_board->editor(); }
    QString shown() const { return editor()->toPlainText(); }
    std::optional<QString> note() const { return m_game->currentDesk().note; }
    QString count() const { return m_board->findChild<DigitLabel*>(QStringLiteral("memoCount"))->text(); }
    PressButton* clearButton() const { return m_board->findChild<PressButton*>(QStringLiteral("clearNote")); }
    int cursorAt() const { return editor()->textCursor().position(); }
    void placeCursor(int position)
    {
        QTextCursor cursor = editor()->textCursor();
        cursor.setPosition(position);
        // textCursor() returns a copy, so the moved cursor takes effect only once it is handed
        // back.
        editor()->setTextCursor(cursor);
    }
    // Types as a keyboard would; QTest::keyClicks() takes Latin-1 only.
    void type(const QString& text)
    {
        // Sends one key per UTF-16 unit. An emoji made of two units would arrive as two halves,
        // which is what typeWhole() is for.
        for (const QChar character : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(character));
            QCoreApplication::sendEvent(editor(), &press);
        }
    }
    // One whole character (a cluster of code points) as one key's text, the way an
    // emoji picker hands it over.
    void typeWhole(const QString& text)
    {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
        QCoreApplication::sendEvent(editor(), &press);
    }
    // One step of an input method: commit becomes part of the text, while preedit stays pending at
    // the cursor. An empty preedit ends the composition.
    void compose(const QString& preedit, const QString& commit = QString())
    {
        QInputMethodEvent event(preedit, {});
        event.setCommitString(commit);
        QCoreApplication::sendEvent(editor(), &event);
    }
    // The pending syllable lives in the block's layout and not in the document, so shown() leaves
    // it out.
    QString preedit() const { return editor()->textCursor().block().layout()->preeditAreaText(); }

    // Null until open() has run; the helpers above use it unchecked.
    NoteBoard* m_board = nullptr;
};

TEST_F(NoteBoardTest, TypingHidesThePlaceholderAndDeletingTheLastCharacterStoresNoNote)
{
    open();
    picture(QStringLiteral("note-empty"));
    EXPECT_TRUE(m_board->isPlaceholderShown());
    EXPECT_FALSE(clearButton()->isEnabled());
    EXPECT_EQ(count(), QStringLiteral("0 / 2000"));

    type(QStringLiteral("a"));
    EXPECT_FALSE(m_board->isPlaceholderShown());
    EXPECT_EQ(note(), QStringLiteral("a"));
    // The file already holds the note right after the key, with no wait and no separate save.
    EXPECT_EQ(savedShelf().current().note, QStringLiteral("a"));
    EXPECT_TRUE(clearButton()->isEnabled());
    EXPECT_EQ(count(), QStringLiteral("1 / 2000"));

    QTest::keyClick(editor(), Qt::Key_Backspace);
    EXPECT_TRUE(m_board->isPlaceholderShown());
    // Absent, not an empty text.
    EXPECT_EQ(note(), std::nullopt);
    EXPECT_EQ(savedShelf().current().note, std::nullopt);
    EXPECT_FALSE(clearButton()->isEnabled());
}

TEST_F(NoteBoardTest, PastingPastTheLimitStoresTheFirst2000AndFurtherTypingIsUndone)
{
    open();
    // Neighbouring characters differ, so a cut that is off by one would give a different text.
    QString long2500;
    for (int i = 0; i < 2500; ++i)
        long2500 += QChar(u'가' + i % 100);
    QApplication::clipboard()->setText(long2500);
    editor()->paste();

    // Each of these syllables is a single UTF-16 unit, so left() cuts at the same place as a count
    // of characters.
    const QString first2000 = long2500.left(2000);
    EXPECT_EQ(note(), first2000);
    EXPECT_EQ(shown(), first2000);
    EXPECT_EQ(count(), QStringLiteral("2000 / 2000"));
    EXPECT_EQ(cursorAt(), 2000);

    // Kept as raw bytes to show that a refused key leaves the file exactly as it was.
    const QByteArray saved = fileBytes();
    type(QStringLiteral("더"));
    EXPECT_EQ(note(), first2000);
    EXPECT_EQ(shown(), first2000);
    EXPECT_EQ(cursorAt(), 2000);
    EXPECT_EQ(fileBytes(), saved);

    // Typing in the middle is cut at the end instead: the stored text is the first 2000.
    placeCursor(10);
    type(QStringLiteral("끼"));
    EXPECT_EQ(shown(), note());
    EXPECT_EQ(note()->mid(10, 1), QStringLiteral("끼"));
    EXPECT_EQ(characterCount(*note()), 2000);
    // The new character went in at 10 and the former last one fell off the end. The cursor has to
    // stay behind the typed character, at 11, and not jump to the end with the cut.
    EXPECT_EQ(cursorAt(), 11);
}

TEST_F(NoteBoardTest, UndoingACutPasteGoesBackToBeforeIt)
{
    open(deskWithNote(QStringLiteral("장보기")));
    editor()->moveCursor(QTextCursor::End);
    QApplication::clipboard()->setText(QString(2500, u'x'));
    editor()->paste();
    ASSERT_EQ(characterCount(*note()), 2000);
    // Three characters are there already, so only 1997 of the 2500 fit. One undo has to take back
    // the paste and the cut together, and the stored note has to follow.
    editor()->undo();
    EXPECT_EQ(shown(), QStringLiteral("장보기"));
    EXPECT_EQ(note(), QStringLiteral("장보기"));
}

struct CountCase {
    const char* name;
    QString text;
    int characters;
};

// GoogleTest finds this through argument-dependent lookup, so it must stay in the type's
// namespace. Messages then show the case's name instead of raw bytes.
void PrintTo(const CountCase& value, std::ostream* out) { *out << value.name; }

class NoteBoardCountTest : public NoteBoardTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(NoteBoardCountTest, CountsUserPerceivedCharacters)
{
    open();
    // Sent as one key so that a cluster arrives complete. The note has to keep each code point
    // even where the counter says 1.
    typeWhole(GetParam().text);
    EXPECT_EQ(note(), GetParam().text);
    // Checked against the board's own formatter and against the written-out form, so a change to
    // the format can't pass unseen.
    EXPECT_EQ(count(), NoteBoard::countText(GetParam().characters));
    EXPECT_EQ(count(), QStringLiteral("%1 / 2000").arg(GetParam().characters));
}

// The family is three people and two joiners, five code points that count as one character. The
// three conjoining jamo form a single syllable. The mixed text counts two syllables, the family, a
// space and a letter: 5.
INSTANTIATE_TEST_SUITE_P(
    Texts, NoteBoardCountTest,
    ::testing::Values(CountCase{"family", QStringLiteral("👩‍👩‍👧"), 1}, CountCase{"flag", QStringLiteral("🇰🇷"), 1},
                      CountCase{"skinTone", QStringLiteral("👍🏽"), 1}, CountCase{"syllables", QStringLiteral("한글"), 2},
                      CountCase{"conjoiningJamo", QStringLiteral("\u1112\u1161\u11AB"), 1},
                      CountCase{"mixed", QStringLiteral("메모👩‍👩‍👧 a"), 5}),
    [](const auto& info) { return std::string(info.param.name); });

struct PaperCase {
    const char* name;
    std::optional<int> memo;
    QColor paper;
    const char* thumbnail;
};

void PrintTo(const PaperCase& value, std::ostream* out) { *out << value.name; }

class NoteBoardPaperTest : public NoteBoardTest, public ::testing::WithParamInterface<PaperCase> {};

TEST_P(NoteBoardPaperTest, TheMemoVariantPicksThePaperAndTheThumbnail)
{
    open(deskWithNote(QStringLiteral("우유 사기"), GetParam().memo));
    picture(QStringLiteral("note-") + QString::fromLatin1(GetParam().name));
    EXPECT_EQ(m_board->findChild<SpriteLabel*>(QStringLiteral("memoThumbnail"))->name(),
              QString::fromLatin1(GetParam().thumbnail));
    const QWidget* paper = m_board->findChild<QWidget*>(QStringLiteral("memoPaper"));
    // Below the text, left of the counter's symbol: only paper there.
    const QPoint inside = paper->mapTo(m_host.get(), QPoint(paper->width() / 2, paper->height() / 2 + 40));
    // The pixel is read from a picture of the whole host, which is why the point was mapped there
    // first. The colour has to match exactly.
    EXPECT_EQ(m_host->grab().toImage().pixelColor(inside), GetParam().paper);
}

// A desk without a memo board gets the same paper and thumbnail as variant 0.
INSTANTIATE_TEST_SUITE_P(
    Variants, NoteBoardPaperTest,
    ::testing::Values(PaperCase{"yellow", 0, QColor(0xFF, 0xF0, 0xCE), "thumb-memo0"},
                      PaperCase{"green", 1, QColor(0xE3, 0xF3, 0xE8), "thumb-memo1"},
                      PaperCase{"pink", 2, QColor(0xFF, 0xE5, 0xE9), "thumb-memo2"},
                      PaperCase{"withoutMemoBoard", std::nullopt, QColor(0xFF, 0xF0, 0xCE), "thumb-memo0"}),
    [](const auto& info) { return std::string(info.param.name); });

// Why the workbench keeps the stored note as it is.
enum class Refusal { noMemoBoard, anotherDesk };

const char* name(Refusal refusal) { return refusal == Refusal::noMemoBoard ? "noMemoBoard" : "anotherDesk"; }
void PrintTo(Refusal value, std::ostream* out) { *out << name(value); }

class NoteBoardRefusedTest : public NoteBoardTest, public ::testing::WithParamInterface<Refusal> {
protected:
    void openRefusing()
    {
        const bool board = GetParam() != Refusal::noMemoBoard;
        open(deskWithNote(QStringLiteral("기존 메모"), board ? std::optional<int>(1) : std::nullopt));
        // The board was opened on the first desk. Creating a second one makes that the current
        // desk, so edits now come from a board whose desk is no longer current.
        if (GetParam() == Refusal::anotherDesk) {
            const QUuid shownDesk = m_game->currentDesk().id;
            m_game->createDesk(QStringLiteral("둘째"));
            ASSERT_NE(m_game->currentDesk().id, shownDesk);
        }
        // Read last, because creating the second desk can change the file itself.
        m_saved = fileBytes();
    }
    QByteArray m_saved;
};

TEST_P(NoteBoardRefusedTest, EditsRevertInPlaceAndKeepTheCursor)
{
    openRefusing();
    EXPECT_EQ(shown(), QStringLiteral("기존 메모"));
    placeCursor(2);
    type(QStringLiteral("x"));
    EXPECT_EQ(shown(), QStringLiteral("기존 메모"));
    // The key moved the cursor to 3 before the text was put back, so the position has to be
    // restored as well.
    EXPECT_EQ(cursorAt(), 2);
    QTest::keyClick(editor(), Qt::Key_Backspace);
    EXPECT_EQ(shown(), QStringLiteral("기존 메모"));
    EXPECT_EQ(cursorAt(), 2);
    editor()->selectAll();
    QTest::keyClick(editor(), Qt::Key_Delete);
    EXPECT_EQ(shown(), QStringLiteral("기존 메모"));
    EXPECT_FALSE(m_board->isPlaceholderShown());
    EXPECT_EQ(fileBytes(), m_saved);
    // In the anotherDesk case the current desk is the new one, so this has to be the note of the
    // desk the board was opened on.
    EXPECT_EQ(m_board->noteText(), QStringLiteral("기존 메모"));
}

TEST_P(NoteBoardRefusedTest, ASyllableBeingComposedIsNotTakenBack)
{
    openRefusing();
    editor()->moveCursor(QTextCursor::End);
    compose(QStringLiteral("ㅎ"));
    compose(QStringLiteral("하"));
    // One event commits the finished syllable and starts the next, as happens when typing runs on
    // from one syllable into another.
    compose(QStringLiteral("ㄱ"), QStringLiteral("학"));
    // "학" reached the text and was refused, but the next syllable is still being composed.
    EXPECT_EQ(shown(), QStringLiteral("기존 메모학"));
    EXPECT_EQ(preedit(), QStringLiteral("ㄱ"));
    compose(QStringLiteral("교"));
    EXPECT_EQ(preedit(), QStringLiteral("교"));
    // With nothing left pending, both refused syllables are now taken back together.
    compose(QString(), QStringLiteral("교"));
    EXPECT_EQ(shown(), QStringLiteral("기존 메모"));
    EXPECT_EQ(preedit(), QString());
    EXPECT_EQ(fileBytes(), m_saved);
}

// Both refusals run through the same two tests, as the editor has to behave alike whatever the
// reason.
INSTANTIATE_TEST_SUITE_P(Reasons, NoteBoardRefusedTest, ::testing::Values(Refusal::noMemoBoard, Refusal::anotherDesk),
                         [](const auto& info) { return std::string(name(info.param)); });

TEST_F(NoteBoardTest, HangulThroughTheInputMethodIsStoredSyllableBySyllable)
{
    open();
    compose(QStringLiteral("ㅎ"));
    // The pending syllable covers the placeholder's place.
    EXPECT_FALSE(m_board->isPlaceholderShown());
    // A pending syllable isn't text yet, so nothing is stored until it is committed.
    EXPECT_EQ(note(), std::nullopt);
    compose(QStringLiteral("하"));
    compose(QStringLiteral("한"));
    // The next consonant completes the first syllable: it is stored at this point, while the
    // second is still pending.
    compose(QStringLiteral("ㄱ"), QStringLiteral("한"));
    EXPECT_EQ(note(), QStringLiteral("한"));
    EXPECT_EQ(preedit(), QStringLiteral("ㄱ"));
    compose(QStringLiteral("그"));
    compose(QStringLiteral("글"));
    EXPECT_EQ(preedit(), QStringLiteral("글"));
    compose(QString(), QStringLiteral("글"));
    EXPECT_EQ(note(), QStringLiteral("한글"));
    EXPECT_EQ(shown(), QStringLiteral("한글"));
    EXPECT_EQ(count(), QStringLiteral("2 / 2000"));
    EXPECT_EQ(cursorAt(), 2);
}

TEST_F(NoteBoardTest, ComposingAtTheLimitKeepsTheSyllableUntilItIsDone)
{
    const QString full(2000, u'나');
    open(deskWithNote(full));
    editor()->moveCursor(QTextCursor::End);
    compose(QStringLiteral("ㅎ"));
    compose(QStringLiteral("ㄴ"), QStringLiteral("하"));
    // The editor holds 2001 characters for a moment while the stored note stays at 2000. Cutting
    // here would replace the text under the syllable still being composed.
    EXPECT_EQ(shown(), full + QStringLiteral("하"));
    EXPECT_EQ(preedit(), QStringLiteral("ㄴ"));
    EXPECT_EQ(note(), full);
    // Ends the composition, and only then are both extra characters removed from the editor.
    compose(QString(), QStringLiteral("ㄴ"));
    EXPECT_EQ(shown(), full);
    EXPECT_EQ(cursorAt(), 2000);
    EXPECT_EQ(note(), full);
}

TEST_F(NoteBoardTest, ClearingAsksFirstAndCancelKeepsTheNote)
{
    open(deskWithNote(QStringLiteral("우유 사기")));
    ASSERT_TRUE(clearButton()->isEnabled());
    EXPECT_EQ(clearButton()->accessibleName(), localized("메모 지우기"));
    QTest::mouseClick(clearButton(), Qt::LeftButton);
    ASSERT_EQ(m_host->alerts().size(), 1u);
    Alert* alert = m_host->alerts().front();
    EXPECT_EQ(alert->title(), localized("이 책상의 메모를 지울까요?"));
    EXPECT_EQ(alert->spec().message, QString());
    EXPECT_TRUE(m_board->confirmingClear());
    picture(QStringLiteral("note-clear"));
    ASSERT_TRUE(alert->press(localized("취소")));
    EXPECT_FALSE(m_board->confirmingClear());
    EXPECT_EQ(note(), QStringLiteral("우유 사기"));

    // Runs pending events after the cancelled alert, since the count of one below has to mean the
    // new alert alone.
    QCoreApplication::processEvents();
    QTest::mouseClick(clearButton(), Qt::LeftButton);
    ASSERT_EQ(m_host->alerts().size(), 1u);
    ASSERT_TRUE(m_host->alerts().front()->press(localized("메모 지우기")));
    EXPECT_FALSE(m_board->confirmingClear());
    EXPECT_EQ(note(), std::nullopt);
    EXPECT_EQ(savedShelf().current().note, std::nullopt);
    EXPECT_EQ(shown(), QString());
    EXPECT_TRUE(m_board->isPlaceholderShown());
    EXPECT_FALSE(clearButton()->isEnabled());
}

TEST_F(NoteBoardTest, SaveAndCloseClosesTheSheetWithABeadEvenUntouched)
{
    open();
    auto* save = m_board->findChild<ActionButton*>(QStringLiteral("saveNote"));
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(save->title(), localized("저장하고 닫기"));
    // Given focus first, so that the check below shows that closing takes it away.
    editor()->setFocus();
    QTest::mouseClick(save, Qt::LeftButton);
    EXPECT_EQ(m_game->panel(), std::nullopt);
    EXPECT_EQ(cues(), QStringList{QStringLiteral("bead 1")});
    EXPECT_FALSE(editor()->hasFocus());
    // Closing an untouched board must not store an empty text as a note.
    EXPECT_EQ(note(), std::nullopt);
}

TEST_F(NoteBoardTest, TheStatusLineWarnsWhileASaveFailedAndTheHeaderNamesTheDesk)
{
    Desk desk = deskWithNote(QStringLiteral("책상 정리"));
    desk.name = QStringLiteral("작업 책상");
    open(desk);
    const auto* status = m_board->findChild<FittingLabel*>(QStringLiteral("memoStatus"));
    EXPECT_EQ(m_board->findChild<FittingLabel*>(QStringLiteral("memoDesk"))->text(), QStringLiteral("작업 책상"));
    EXPECT_EQ(status->text(), localized("이 책상에 자동 저장돼요."));
    // Sets the flag directly, so the warning is tested without a real failing write.
    WorkbenchProbe::setWriteError(*m_game, true);
    EXPECT_EQ(status->text(), localized("저장 상태를 확인해 주세요."));
    picture(QStringLiteral("note-warning"));
    // Cleared before the read error is set, which shows that either error is enough for the
    // warning.
    m_game->clearWriteError();
    WorkbenchProbe::setReadError(*m_game, true);
    EXPECT_EQ(status->text(), localized("저장 상태를 확인해 주세요."));
    // Edits still go into memory.
    editor()->moveCursor(QTextCursor::End);
    type(QStringLiteral("!"));
    EXPECT_EQ(note(), QStringLiteral("책상 정리!"));
}

TEST_F(NoteBoardTest, AnEditorThatWrapsLongLinesOnThePaper)
{
    open(deskWithNote(QStringLiteral("오늘 할 일\n- 우유 사기\n- 책상 위 정리하고 화분에 물 주기, 저녁에는 친구에게 "
                                     "전화하기 🌱\n- 포모도로 네 번")));
    picture(QStringLiteral("note-written"));
    EXPECT_EQ(editor()->font().pixelSize(), 18);
    EXPECT_EQ(editor()->horizontalScrollBar()->isVisible(), false);
    EXPECT_EQ(count(), NoteBoard::countText(characterCount(*note())));
    // Lines break at spaces, and a word longer than the line breaks anywhere instead of
    // running off the paper.
    const QTextBlock wrapped = editor()->document()->findBlockByNumber(2);
    QTextLayout* layout = wrapped.layout();
    // Block 2 is the long third paragraph. Unless it wraps, the loop below would have nothing to
    // check and would pass.
    ASSERT_GE(layout->lineCount(), 2);
    const QString text = wrapped.text();
    // Leaves out the last line, which ends with the paragraph and not at a space.
    for (int index = 0; index + 1 < layout->lineCount(); ++index) {
        const QTextLine line = layout->lineAt(index);
        EXPECT_EQ(text.at(line.textStart() + line.textLength() - 1), u' ') << index;
    }
    const QString unbroken(120, u'가');
    editor()->moveCursor(QTextCursor::End);
    QTest::keyClick(editor(), Qt::Key_Return);
    type(unbroken);
    const QTextBlock longest = editor()->document()->lastBlock();
    ASSERT_EQ(longest.text(), unbroken);
    EXPECT_GE(longest.layout()->lineCount(), 3);
    for (int index = 0; index < longest.layout()->lineCount(); ++index)
        EXPECT_LE(longest.layout()->lineAt(index).naturalTextWidth(), editor()->viewport()->width());
    // The lines after the first keep the editor's line spacing.
    const QTextBlock last = editor()->document()->lastBlock();
    // Qt keeps line spacing per block, so the paragraph made by the Return key has to carry the
    // format too.
    EXPECT_EQ(last.blockFormat().lineHeight(), NoteBoard::kLineSpacing);
    EXPECT_EQ(last.blockFormat().lineHeightType(), int(QTextBlockFormat::LineDistanceHeight));
}

} // namespace
