/*
 * Drives a real, active window through the layers it can stack over its content: one sheet, and
 * alerts above it. Each test starts from focused content, opens a layer, sends clicks or keys to
 * whatever widget Qt reports at that point or in focus, and then checks which button answered and
 * where the focus went. Clicks and keys must stop at the topmost layer, and closing a layer must
 * give the focus back to what lay beneath. Closed sheets and alerts are deleted through the event
 * queue, so tests that check for deletion flush it first.
 */
#include "kit/OverlayHost.h"

#include "kit/ActionButton.h"

#include <QAccessible>
#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A window whose content has two buttons, with a host ready for a sheet and alerts.
class OverlayHostTest : public testing::Test {
protected:
    // The order matters: a widget gets the keyboard focus only in an active window, so the host is
    // shown and activated before the first button asks for it. If activation fails, the fatal
    // assertion keeps the test body from running.
    void SetUp() override
    {
        auto* content = new QWidget;
        auto* column = new QVBoxLayout(content);
        m_first = new QPushButton(QStringLiteral("첫째"), content);
        m_second = new QPushButton(QStringLiteral("둘째"), content);
        column->addWidget(m_first);
        column->addWidget(m_second);
        m_host.setContent(content);
        m_host.resize(480, 640);
        m_host.show();
        m_host.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_host));
        // The place the focus must come back to once a layer closes.
        m_first->setFocus();
    }

    // A sheet card with two buttons of its own.
    QWidget* makeSheet()
    {
        auto* card = new QWidget;
        auto* column = new QVBoxLayout(card);
        m_close = new QPushButton(QStringLiteral("닫기"), card);
        m_other = new QPushButton(QStringLiteral("다른"), card);
        column->addWidget(m_close);
        column->addWidget(m_other);
        column->addStretch();
        // Smaller than the 480 by 640 host, so the sheet gets its full size until a test shrinks
        // the window.
        m_host.setSheet(card, QSize(400, 520), QStringLiteral("설정"));
        return card;
    }

    // Shows an alert whose buttons append their own title to the given list, so a test sees which
    // one was pressed and how often. The list must outlive the alert, because the callbacks keep
    // the pointer.
    Alert* showAlert(std::vector<QString>* pressed, bool field = false)
    {
        AlertSpec spec;
        spec.title = QStringLiteral("책상을 지울까요?");
        spec.message = QStringLiteral("지운 책상은 되돌릴 수 없어요.");
        spec.hasField = field;
        spec.fieldPlaceholder = QStringLiteral("이름");
        // Makes one callback per title. The title is captured by value, as the callback runs long
        // after this function has returned.
        const auto record = [pressed](const QString& name) { return [pressed, name] { pressed->push_back(name); }; };
        spec.buttons.push_back({QStringLiteral("취소"), AlertButton::Role::cancel, record(QStringLiteral("취소")), false});
        // The last value marks the default button. Here a destructive button is marked on purpose,
        // and then Return does press it.
        spec.buttons.push_back(
            {QStringLiteral("지우기"), AlertButton::Role::destructive, record(QStringLiteral("지우기")), true});
        return m_host.showAlert(std::move(spec));
    }

    // Owns the widgets below through Qt's parent chain; the plain pointers only observe. The
    // sheet's two stay null until makeSheet() runs.
    OverlayHost m_host;
    QPushButton* m_first = nullptr;
    QPushButton* m_second = nullptr;
    QPushButton* m_close = nullptr;
    QPushButton* m_other = nullptr;
};

TEST_F(OverlayHostTest, FindsItsHostFromAnyWidgetInside)
{
    QWidget* card = makeSheet();
    EXPECT_EQ(OverlayHost::of(m_first), &m_host);
    EXPECT_EQ(OverlayHost::of(m_close), &m_host);
    EXPECT_EQ(OverlayHost::of(card), &m_host);
    // Has no host among its parents, so the lookup ends in null.
    QWidget outside;
    EXPECT_EQ(OverlayHost::of(&outside), nullptr);
}

// Below a sheet nothing takes a click, the scrim's own click does nothing, and the content
// keeps its look (nothing is disabled).
TEST_F(OverlayHostTest, ASheetBlocksClicksOnTheContentWithoutGreyingIt)
{
    QSignalSpy clicked(m_first, &QAbstractButton::clicked);
    QSignalSpy closed(&m_host, &OverlayHost::sheetClosed);
    makeSheet();
    const QPoint onFirst = m_first->mapTo(&m_host, m_first->rect().center());
    // A simulated click goes straight to the widget it is given, so clicking the first button
    // directly would bypass the sheet. Asking the host what lies at the point finds what a real
    // click would hit.
    QWidget* under = m_host.childAt(onFirst);
    ASSERT_NE(under, nullptr);
    EXPECT_NE(under, m_first);
    QTest::mouseClick(under, Qt::LeftButton, Qt::NoModifier, under->mapFrom(&m_host, onFirst));
    EXPECT_EQ(clicked.count(), 0);
    EXPECT_EQ(closed.count(), 0);
    EXPECT_NE(m_host.sheet(), nullptr);
    EXPECT_TRUE(m_first->isEnabled());
    EXPECT_TRUE(m_host.isCovered(m_first));

    m_host.closeSheet();
    EXPECT_EQ(closed.count(), 1);
    // The same point reaches the button again right after closing, without waiting for the event
    // loop.
    EXPECT_EQ(m_host.childAt(onFirst), m_first);
}

// Tab and Shift+Tab go round the sheet's controls only, focus given to the content is sent
// back, and closing the sheet returns the focus to where it was.
TEST_F(OverlayHostTest, TheFocusStaysInTheSheetAndComesBackAfterwards)
{
    makeSheet();
    EXPECT_FALSE(m_first->hasFocus());
    // Sent to whatever took the focus when the sheet opened, so the test does not depend on which
    // widget that is.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(m_close->hasFocus());
    QTest::keyClick(m_close, Qt::Key_Tab);
    EXPECT_TRUE(m_other->hasFocus());
    QTest::keyClick(m_other, Qt::Key_Tab);
    EXPECT_TRUE(m_close->hasFocus()) << "Tab wraps inside the sheet";
    QTest::keyClick(m_close, Qt::Key_Backtab);
    EXPECT_TRUE(m_other->hasFocus());
    // Focus set from code bypasses the Tab order, so the host has to catch the change itself. It
    // goes back to the control that last had it, not to the sheet's first one.
    m_second->setFocus();
    EXPECT_FALSE(m_second->hasFocus()) << "focus below the sheet is sent back";
    EXPECT_TRUE(m_other->hasFocus());
    m_host.closeSheet();
    // The first button held the focus when the sheet opened; the second one's rejected attempt
    // must not replace it as the place to return to.
    EXPECT_TRUE(m_first->hasFocus());
}

TEST_F(OverlayHostTest, TheSheetIsAModalDialogNamedByItsTitle)
{
    makeSheet();
    // The role, name and modal state sit on the frame the host puts around the card, not on the
    // card itself.
    QAccessibleInterface* dialog = QAccessible::queryAccessibleInterface(m_host.sheetFrame());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->role(), QAccessible::Dialog);
    EXPECT_EQ(dialog->text(QAccessible::Name), QStringLiteral("설정"));
    EXPECT_TRUE(dialog->state().modal);
    EXPECT_TRUE(m_host.sheetFrame()->isAncestorOf(m_close));
}

TEST_F(OverlayHostTest, TheSheetIsCentredAtItsSizeAndShrinksToTheHost)
{
    QWidget* card = makeSheet();
    EXPECT_EQ(card->size(), QSize(400, 520));
    // The margins are (480 - 400) / 2 = 40 at the sides and (640 - 520) / 2 = 60 above and below,
    // which puts both centres at (239, 319).
    EXPECT_EQ(card->mapTo(&m_host, card->rect().center()), m_host.rect().center());
    m_host.resize(360, 480);
    // The host is now smaller than the sheet both ways, so the sheet takes the host's full size.
    EXPECT_EQ(card->size(), QSize(360, 480));
    // A replacement takes the place of the old sheet.
    QPointer<QWidget> old = card;
    auto* next = new QWidget;
    m_host.setSheet(next, QSize(300, 300), QStringLiteral("내 책상"));
    EXPECT_EQ(m_host.sheet(), next);
    // Deferred deletions wait for the event loop, which does not run here, so they are delivered
    // by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(old.isNull());
}

struct KeyCase {
    const char* name;
    Qt::Key key;
    // Title of the button the key must press.
    const char* pressed;
};

// The fixture is already a test class, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class AlertKeys : public OverlayHostTest, public testing::WithParamInterface<KeyCase> {};

// Esc presses the cancel button and Return the default one, wherever the focus is in the
// alert, and even when the window has a shortcut of its own for the key.
TEST_P(AlertKeys, PressTheirButton)
{
    makeSheet();
    int windowShortcut = 0;
    // Qt offers a key to shortcuts before the focused widget handles it, so the alert has to claim
    // the key first. The counter shows whether the window took it instead.
    QShortcut shortcut(QKeySequence(GetParam().key), &m_host);
    QObject::connect(&shortcut, &QShortcut::activated, [&windowShortcut] { ++windowShortcut; });
    std::vector<QString> pressed;
    // The field gives the alert a text input that could swallow Return or Esc itself. The guarded
    // pointer turns null when the alert is deleted.
    QPointer<Alert> alert = showAlert(&pressed, true);
    ASSERT_EQ(m_host.alerts().size(), 1U);
    QTest::keyClick(QApplication::focusWidget(), GetParam().key);
    EXPECT_EQ(pressed, std::vector<QString>{QString::fromUtf8(GetParam().pressed)});
    EXPECT_EQ(windowShortcut, 0);
    // The alert leaves the host's list at once, while the object may live until the deletion below
    // is delivered.
    EXPECT_TRUE(m_host.alerts().empty());
    EXPECT_NE(m_host.sheet(), nullptr) << "the key answered the alert, not the sheet";
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alert.isNull());
    // A widget is not its own ancestor, so focus on the frame itself needs the second comparison.
    EXPECT_TRUE(m_host.sheetFrame()->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == m_host.sheetFrame());
}

// Return and the keypad's Enter are different keys in Qt, so both are tried.
INSTANTIATE_TEST_SUITE_P(Keys, AlertKeys,
                         testing::Values(KeyCase{"Escape", Qt::Key_Escape, "취소"},
                                         KeyCase{"Return", Qt::Key_Return, "지우기"},
                                         KeyCase{"Enter", Qt::Key_Enter, "지우기"}),
                         [](const testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

struct DefaultCase {
    const char* name;
    // In the order they are added, which decides which plain button counts as the first.
    std::vector<std::pair<const char*, AlertButton::Role>> buttons;
    // What Return presses; empty when nothing is the default.
    const char* pressed;
};

class AlertDefault : public OverlayHostTest, public testing::WithParamInterface<DefaultCase> {};

// Without a marked default, Return presses the first plain button or the only one there
// is, never a destructive one; that button wears the tangerine face.
TEST_P(AlertDefault, ReturnPressesTheButtonTheSystemWouldChoose)
{
    AlertSpec spec;
    spec.title = QStringLiteral("알림");
    std::vector<QString> pressed;
    for (const auto& [title, role] : GetParam().buttons) {
        const QString name = QString::fromUtf8(title);
        // No button is marked as default, so the alert has to choose. The name is copied because
        // it ends with this pass of the loop, while the list outlives the key press.
        spec.buttons.push_back({name, role, [&pressed, name] { pressed.push_back(name); }, false});
    }
    Alert* alert = m_host.showAlert(std::move(spec));
    const QString expected = QString::fromUtf8(GetParam().pressed);
    for (const auto& [title, role] : GetParam().buttons) {
        const QString name = QString::fromUtf8(title);
        // A destructive button has a tone of its own, so the face says nothing about the default
        // there.
        if (role != AlertButton::Role::destructive) {
            // Compares two truths, so it fails both when the default lacks the primary face and
            // when another button wears it.
            EXPECT_EQ(alert->button(name)->tone() == ActionButton::Tone::primary, name == expected) << title;
        }
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    if (expected.isEmpty()) {
        EXPECT_TRUE(pressed.empty());
        // With no default the key is not an answer, and the alert stays open.
        EXPECT_EQ(m_host.alerts().size(), 1U);
    } else {
        EXPECT_EQ(pressed, std::vector<QString>{expected});
    }
}

// A plain button beats a cancel button. A cancel button is chosen when it stands alone, but not
// beside a destructive one: then there is neither a plain nor a sole button, and Return does
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Buttons, AlertDefault,
    testing::Values(DefaultCase{"FirstPlainButton",
                                {{"다시 시도", AlertButton::Role::normal}, {"닫기", AlertButton::Role::cancel}},
                                "다시 시도"},
                    DefaultCase{"OnlyButton", {{"확인", AlertButton::Role::cancel}}, "확인"},
                    DefaultCase{"NeverDestructive",
                                {{"취소", AlertButton::Role::cancel}, {"지우기", AlertButton::Role::destructive}},
                                ""}),
    [](const testing::TestParamInfo<DefaultCase>& info) { return std::string(info.param.name); });

TEST_F(OverlayHostTest, AnAlertAboveTheSheetBlocksTheSheetToo)
{
    makeSheet();
    std::vector<QString> pressed;
    Alert* alert = showAlert(&pressed);
    QSignalSpy closeClicked(m_close, &QAbstractButton::clicked);
    const QPoint onClose = m_close->mapTo(&m_host, m_close->rect().center());
    // If the alert lay over the button, the click would hit the alert and prove nothing about the
    // sheet beside it.
    ASSERT_FALSE(alert->geometry().contains(onClose));
    QWidget* under = m_host.childAt(onClose);
    QTest::mouseClick(under, Qt::LeftButton, Qt::NoModifier, under->mapFrom(&m_host, onClose));
    EXPECT_EQ(closeClicked.count(), 0);
    EXPECT_TRUE(m_host.isCovered(m_close));
    // Tab goes round the alert's two buttons.
    QWidget* start = QApplication::focusWidget();
    ASSERT_TRUE(alert->isAncestorOf(start) || start == alert);
    // Five steps over two buttons pass the end of the Tab order at least twice, so a focus that
    // escaped to the sheet would show.
    for (int index = 0; index < 5; ++index) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_TRUE(alert->isAncestorOf(QApplication::focusWidget()));
    }
    // Presses by title and runs the callback before returning. The pointer is used again below, so
    // an answer must not delete the alert on the spot.
    EXPECT_TRUE(alert->press(QStringLiteral("취소")));
    EXPECT_EQ(pressed, std::vector<QString>{QStringLiteral("취소")});
    // With the alert answered the sheet is on top again, so its button is reachable.
    EXPECT_FALSE(m_host.isCovered(m_close));
    EXPECT_FALSE(alert->press(QStringLiteral("지우기"))) << "an answered alert takes no second answer";
}

TEST_F(OverlayHostTest, AnAlertIsReadAsAnAlertWithItsMessage)
{
    std::vector<QString> pressed;
    Alert* alert = showAlert(&pressed);
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(alert);
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->role(), QAccessible::AlertMessage);
    EXPECT_EQ(reader->text(QAccessible::Name), QStringLiteral("책상을 지울까요?"));
    // The title is the name and the message the description, so a screen reader can tell them
    // apart.
    EXPECT_EQ(reader->text(QAccessible::Description), QStringLiteral("지운 책상은 되돌릴 수 없어요."));
    // Being the default does not give it the primary face: the destructive tone wins.
    EXPECT_EQ(alert->button(QStringLiteral("지우기"))->tone(), ActionButton::Tone::destructive);
    EXPECT_EQ(alert->button(QStringLiteral("취소"))->tone(), ActionButton::Tone::secondary);
}

// A syllable still being composed in the field counts when a button reads it, whether the
// button is clicked, pressed by Return or read directly.
class AlertComposition : public OverlayHostTest, public testing::WithParamInterface<const char*> {};

TEST_P(AlertComposition, CommitsThePendingTextBeforeTheButtonReadsTheField)
{
    // A string, so that the comparisons below look at the text and not at the pointers.
    const std::string how = GetParam();
    AlertSpec spec;
    spec.title = QStringLiteral("이름 바꾸기");
    spec.hasField = true;
    spec.fieldText = QStringLiteral("작업");
    QString seen;
    Alert* alert = nullptr;
    // The alert does not exist yet when this callback is built, so the pointer is captured by
    // reference and read only when the button is pressed.
    spec.buttons.push_back({QStringLiteral("저장"), AlertButton::Role::normal, [&] { seen = alert->fieldText(); }, true});
    spec.buttons.push_back({QStringLiteral("취소"), AlertButton::Role::cancel, {}, false});
    alert = m_host.showAlert(std::move(spec));
    QLineEdit* field = alert->field();
    ASSERT_TRUE(field->hasFocus());
    // The first argument is preedit text: the field displays it, but text() leaves it out until it
    // is committed.
    QInputMethodEvent composing(QStringLiteral("실"), {});
    QCoreApplication::sendEvent(field, &composing);
    ASSERT_EQ(field->text(), QStringLiteral("작업")) << "the pending syllable is not text yet";
    if (how == "click") {
        QTest::mouseClick(alert->button(QStringLiteral("저장")), Qt::LeftButton);
        // A click must not pull the focus out of the field, unless the alert has already closed.
        EXPECT_TRUE(field->hasFocus() || alert->isHidden());
    } else if (how == "return") {
        QTest::keyClick(field, Qt::Key_Return);
    } else {
        // Reading through the alert commits too; the field's own text() would still give the old
        // text.
        seen = alert->fieldText();
    }
    // The pending syllable lands after the two existing ones, and the check below shows that the
    // field itself was changed, not just the value returned.
    EXPECT_EQ(seen, QStringLiteral("작업실"));
    EXPECT_EQ(field->text(), QStringLiteral("작업실"));
}

INSTANTIATE_TEST_SUITE_P(Ways, AlertComposition, testing::Values("click", "return", "read"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

TEST_F(OverlayHostTest, AnAlertWithoutASheetGivesTheFocusBackToTheContent)
{
    // Not the button focused at the start, so the test tells a remembered focus from a fixed one.
    m_second->setFocus();
    std::vector<QString> pressed;
    showAlert(&pressed);
    EXPECT_FALSE(m_second->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(pressed, std::vector<QString>{QStringLiteral("취소")});
    EXPECT_TRUE(m_second->hasFocus());
}

} // namespace
