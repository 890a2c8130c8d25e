/*
 * Checks the page that renders the desk as a picture on other threads and then saves it as a PNG
 * or copies it to the clipboard. Showing the page starts the first render, and each change of
 * ratio starts another. Results come back as posted events, so tests run the event loop with
 * waitFor until a state flag changes and only then look at the picture, file or clipboard. The
 * thread pool is shared by the whole process, so the fixture closes its page and drains the pool
 * before the next test begins.
 */
#include "panels/DeskImagePage.h"

#include "desk/Localized.h"
#include "kit/Alert.h"
#include "kit/OverlayHost.h"
#include "kit/PanelPage.h"
#include "kit/PressButton.h"
#include "kit/SegmentedPicker.h"
#include "kit/ControlButton.h"
#include "scene/FrameClock.h"

#include "PanelFixture.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMimeData>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <QVBoxLayout>

#include <gmock/gmock.h>

#include <functional>
#include <memory>

namespace {

class DeskImagePageTest : public PanelFixture {
protected:
    ~DeskImagePageTest() override
    {
        // The page goes first, so renders that finish during the wait below no longer have a page
        // to update.
        m_host.reset();
        // No render of this test may post into the next one.
        QThreadPool::globalInstance()->waitForDone();
        // Waiting only finishes the work; results already posted would otherwise be delivered in
        // the next test's event loop.
        QCoreApplication::processEvents();
    }

    void open(const QString& deskName = QString())
    {
        m_game = makeSaving();
        // The suggested file name is built from the desk's name, so the rename comes before the
        // page is made.
        if (!deskName.isEmpty())
            m_game->renameCurrentDesk(deskName);
        m_game->setPanel(Panel::share);
        m_page = showScrolling<DeskImagePage>(QSize(440, 640));
        // Qt's own dialog is made of widgets that a test can find and type into; a native one
        // would offer none of them.
        m_page->setUsesNativeDialog(false);
    }

    // Runs the event loop until the condition holds; the work runs on other threads, so
    // this waits for their results to be posted rather than for a time.
    static bool waitFor(const std::function<bool()>& done)
    {
        // The minute only bounds a hang; a passing test leaves the loop as soon as its condition
        // holds.
        QDeadlineTimer deadline(60'000);
        while (!done() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 100);
        // Asks once more rather than assuming success: after the deadline this is false, unless
        // the last turn of the loop brought the result.
        return done();
    }
    // Waits, despite its name, and gives false on a timeout. Tests assert it before reading the
    // picture.
    bool rendered() const
    {
        return waitFor([this] { return !m_page->isRendering(); });
    }

    // Segment 0 is the square picture and segment 1 the wallpaper.
    SegmentedPicker* picker() const { return control<SegmentedPicker>("ratio"); }

    // Belongs to the host, so it dangles once m_host is reset.
    DeskImagePage* m_page = nullptr;
};

TEST_F(DeskImagePageTest, ShowingRendersTheSquarePictureOnceAndFillsThePreviewWhenReady)
{
    open();
    // The count rises when a render starts, not when it ends: it is already 1 here while the
    // picture is still being made.
    EXPECT_EQ(m_page->renderCount(), 1);
    EXPECT_FALSE(m_page->portrait());
    // The sheet is up before the picture: the preview holds its place, the controls wait.
    EXPECT_TRUE(m_page->isRendering());
    EXPECT_FALSE(control("savePNG")->isEnabled());
    ASSERT_TRUE(rendered());
    EXPECT_EQ(m_page->renderCount(), 1);
    EXPECT_EQ(m_page->postcard().size(), QSize(1620, 1620));
    EXPECT_TRUE(control<QWidget>("preview")->isVisible());
    // The picture is 1620 pixels high, so the preview has to show it scaled down; 30 pixels above
    // the nominal height are tolerated.
    EXPECT_LE(control<QWidget>("preview")->height(), DeskImagePage::kPreviewHeight + 30);
    EXPECT_FALSE(control<QWidget>("renderFailure")->isVisible());
    EXPECT_TRUE(control("savePNG")->isEnabled());
    EXPECT_EQ(control("savePNG")->accessibleName(), localized("파일로 저장"));
    EXPECT_EQ(control("exportImage")->accessibleName(), localized("이미지 복사"));
    EXPECT_EQ(picker()->accessibleName(), localized("이미지 비율"));
    EXPECT_EQ(picker()->segments(), QStringList({localized("정사각형"), localized("배경화면")}));
    picture(QStringLiteral("desk-image-square"));
}

TEST_F(DeskImagePageTest, SquareWallpaperSquareRendersThreeTimesAndStartsTheControlsAfresh)
{
    open();
    ASSERT_TRUE(rendered());
    QTemporaryDir folder;
    // Saves straight to a path without the dialog. The writing still happens in the background, so
    // the wait must end before saved() is read and before the temporary folder is removed.
    m_page->saveTo(folder.filePath(QStringLiteral("first.png")));
    ASSERT_TRUE(waitFor([this] { return !m_page->isSaving(); }));
    ASSERT_TRUE(m_page->saved());

    picker()->setCurrent(1);
    EXPECT_EQ(m_page->renderCount(), 2);
    EXPECT_TRUE(m_page->portrait());
    // Saved is cleared as soon as the ratio changes, before the new picture is ready; otherwise
    // the button would claim that the wallpaper had been saved.
    EXPECT_FALSE(m_page->saved());
    EXPECT_EQ(control("savePNG")->accessibleName(), localized("파일로 저장"));
    ASSERT_TRUE(rendered());
    EXPECT_EQ(m_page->postcard().size(), QSize(1290, 2796));
    EXPECT_LE(control<QWidget>("preview")->height(), DeskImagePage::kPreviewHeight + 30);
    picture(QStringLiteral("desk-image-wallpaper"));

    picker()->setCurrent(0);
    // Going back to the square renders it again instead of reusing the first picture.
    EXPECT_EQ(m_page->renderCount(), 3);
    ASSERT_TRUE(rendered());
    EXPECT_EQ(m_page->postcard().size(), QSize(1620, 1620));
    EXPECT_FALSE(m_page->saved());
}

TEST_F(DeskImagePageTest, OnlyTheLastOfQuickChangesShows)
{
    open();
    picker()->setCurrent(1);
    picker()->setCurrent(0);
    picker()->setCurrent(1);
    ASSERT_TRUE(rendered());
    // The earlier renders finish too, later or sooner; none may replace the wallpaper.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    // One render from opening plus three from the changes makes four: a render that is already
    // outdated still counts.
    EXPECT_EQ(m_page->renderCount(), 4);
    EXPECT_EQ(m_page->postcard().size(), QSize(1290, 2796));
}

TEST_F(DeskImagePageTest, APageClosedWhileRenderingDropsThePicture)
{
    open();
    ASSERT_TRUE(m_page->isRendering());
    // A QPointer becomes null when its object is destroyed, which shows that closing the host
    // deletes the page even in the middle of a render.
    QPointer<DeskImagePage> page(m_page);
    m_host.reset();
    EXPECT_TRUE(page.isNull());
    // Lets the orphaned render finish and delivers what it posted; the test passes if nothing then
    // touches the deleted page.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
}

struct SaveCase {
    const char* caseName;
    QString deskName;
    // The suggestion carries no suffix; the written name is the same with .png added.
    QString suggested;
    QString written;
};

// The fixture is already a gtest test class, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class DeskImageSaveTest : public DeskImagePageTest, public testing::WithParamInterface<SaveCase> {};

TEST_P(DeskImageSaveTest, TheDialogSuggestsTheNameAndTheFileIsAPNGOfThePicturesSize)
{
    const SaveCase& row = GetParam();
    open(row.deskName);
    ASSERT_TRUE(rendered());
    QTest::mouseClick(control("savePNG"), Qt::LeftButton);
    // The click returns with the dialog still open, so the test can go on to inspect and fill it.
    QFileDialog* dialog = m_page->saveDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(dialog->defaultSuffix(), QStringLiteral("png"));
    ASSERT_EQ(dialog->nameFilters().size(), 1);
    EXPECT_TRUE(dialog->nameFilters().front().endsWith(QStringLiteral("(*.png)")));
    // This is the object name Qt gives the name field inside its own dialog.
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), row.suggested);
    // It opens in the pictures folder, or the home folder without one, never wherever
    // the program was started from.
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    EXPECT_EQ(dialog->directory().absolutePath(),
              QDir(QFileInfo(pictures).isDir() ? pictures : QDir::homePath()).absolutePath());

    QTemporaryDir folder;
    // Moves the dialog to a temporary folder once its starting folder has been checked, so nothing
    // is written among the user's pictures. The name is then set again, so the result does not
    // depend on what changing the folder does to the field.
    dialog->setDirectory(folder.path());
    name->setText(row.suggested);
    // Return in the name field presses the dialog's save button.
    QTest::keyClick(name, Qt::Key_Return);
    // Waiting for either outcome lets a failed save end the test at once instead of running into
    // the time limit.
    ASSERT_TRUE(waitFor([this] { return m_page->saved() || m_page->failed(); }));
    EXPECT_TRUE(m_page->saved());
    EXPECT_EQ(control("savePNG")->accessibleName(), localized("저장 완료"));
    const QImage written(folder.filePath(row.written), "PNG");
    // An unreadable or missing file gives a null image of size 0 by 0, so the size check covers
    // that too.
    EXPECT_EQ(written.size(), QSize(1620, 1620));
    // Exactly one file under the expected name rules out a second copy without the suffix or with
    // it doubled.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{row.written});

    // Pressing again opens the dialog again.
    QCoreApplication::processEvents();
    QTest::mouseClick(control("savePNG"), Qt::LeftButton);
    EXPECT_NE(m_page->saveDialog(), nullptr);
}

// Characters that could split a path become hyphens: a:b\c turns into a-b-c, which is then joined
// by hyphens to the fixed prefix and the name of the ratio.
INSTANTIATE_TEST_SUITE_P(
    Names, DeskImageSaveTest,
    testing::Values(SaveCase{"slashes", QStringLiteral("a:b\\c"), QStringLiteral("다락별-a-b-c-정사각형"),
                             QStringLiteral("다락별-a-b-c-정사각형.png")},
                    // The dot would pass for a suffix, and the dialog would add none.
                    SaveCase{"dotted", QStringLiteral("v1.2"), QStringLiteral("다락별-v1.2-정사각형"),
                             QStringLiteral("다락별-v1.2-정사각형.png")}),
    [](const testing::TestParamInfo<SaveCase>& info) { return std::string(info.param.caseName); });

TEST_F(DeskImagePageTest, AFailedSaveAfterASuccessfulOneAlertsAndKeepsSaved)
{
    open();
    ASSERT_TRUE(rendered());
    QTemporaryDir folder;
    m_page->saveTo(folder.filePath(QStringLiteral("ok.png")));
    ASSERT_TRUE(waitFor([this] { return !m_page->isSaving(); }));
    ASSERT_TRUE(m_page->saved());

    // Replaces the writer with one that reports a write failure, so the test needs no full disk or
    // locked folder.
    m_page->setWriter([](const DeskImage&, const QString&) {
        return std::optional<DeskImage::Failure>(DeskImage::Failure{DeskImage::Failure::Kind::write, std::nullopt});
    });
    m_page->saveTo(folder.filePath(QStringLiteral("fails.png")));
    ASSERT_TRUE(waitFor([this] { return !m_page->isSaving(); }));
    EXPECT_TRUE(m_page->failed());
    // Both flags hold at once: the failure concerns the second file, while the picture saved
    // before it still exists.
    EXPECT_TRUE(m_page->saved());
    EXPECT_EQ(control("savePNG")->accessibleName(), localized("저장 완료"));
    ASSERT_NE(alert(), nullptr);
    EXPECT_EQ(alert()->title(), localized("그림을 저장하지 못했어요"));
    EXPECT_EQ(alert()->spec().message, localized("저장 공간을 확인하거나 다른 폴더를 골라 주세요."));
    picture(QStringLiteral("desk-image-save-failed"));
    EXPECT_TRUE(alert()->pressCancel());
    // Dismissing the alert clears the failure, so the same alert does not stay up.
    EXPECT_FALSE(m_page->failed());
}

TEST_F(DeskImagePageTest, CopyingPutsThePNGOnTheClipboard)
{
    open();
    ASSERT_TRUE(rendered());
    // Emptied first, so a picture left by an earlier copy cannot make the test pass.
    QGuiApplication::clipboard()->clear();
    QTest::mouseClick(control("exportImage"), Qt::LeftButton);
    ASSERT_TRUE(waitFor([this] { return !m_page->isCopying(); }));
    EXPECT_TRUE(m_page->copied());
    EXPECT_EQ(control("exportImage")->accessibleName(), localized("복사 완료"));
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    ASSERT_TRUE(data->hasFormat(QString::fromLatin1(DeskImagePage::kPNGMimeType)));
    // Decodes the bytes stored under the PNG type itself, which shows that the clipboard holds an
    // encoded picture at full size, not the scaled preview.
    const QImage pasted = QImage::fromData(data->data(QString::fromLatin1(DeskImagePage::kPNGMimeType)), "PNG");
    EXPECT_EQ(pasted.size(), QSize(1620, 1620));
    // Copying and saving keep separate states, so the save button does not report a file that was
    // never written.
    EXPECT_FALSE(m_page->saved());
}

} // namespace
