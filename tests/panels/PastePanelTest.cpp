/*
 * Drives the paste panel with synthetic mouse events, button clicks and accessibility actions, and
 * checks the drawing, its undo history, the cues and what mounting writes to the desk. open() puts
 * a workbench in the wanted state before reopen() builds the panel on it. Strokes go from
 * cellPoint() through send() to the chip surface with timestamps the fixture counts itself, so the
 * cue throttle can be tested to the millisecond. The drawing stays in the panel until the mount
 * button is pressed, and a refused mount leaves it there.
 */
#include "panels/PastePanel.h"

#include "desk/Hardware.h"
#include "desk/Localized.h"
#include "kit/ActionButton.h"
#include "kit/ControlButton.h"
#include "panels/ChipSurface.h"
#include "panels/PasteTint.h"
#include "scene/ArtCaches.h"
#include "scene/FrameClock.h"
#include "scene/Palette.h"
#include "scene/ResourceBundle.h"

#include "workbench/WorkbenchFixture.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QCoreApplication>
#include <QDir>
#include <QMouseEvent>
#include <QTest>
#include <QVBoxLayout>

#include <gmock/gmock.h>

#include <memory>

using testing::ElementsAre;

namespace {

class PastePanelTest : public WorkbenchFixture {
protected:
    // A desk with every part but the cooler, on the cooler's step with the first cooler
    // chosen and the paste panel open, as the stage's chip leaves it.
    static Desk beforeCooler()
    {
        // The cooler is the eighth part in build order, so keeping the first seven components
        // removes it and nothing else.
        Desk desk = Desk::starter();
        desk.components.resize(7);
        desk.powered = false;
        return desk;
    }

    // The cooler is chosen before the panel is built, so the panel finds the selection in place
    // from the start. With choose false the paste panel opens with no cooler chosen, the state in
    // which mounting is refused.
    void open(const Desk& desk = beforeCooler(), bool choose = true)
    {
        m_game = make(std::nullopt, desk);
        if (choose) {
            m_game->goToPart(Part::fan);
            m_game->chooseCard(0);
        }
        m_game->setPanel(Panel::paste);
        reopen();
    }
    // The page in a window of the sheet's size, with the margins the sheet gives it.
    void reopen()
    {
        m_window = std::make_unique<QWidget>();
        QPalette background = m_window->palette();
        background.setColor(QPalette::Window, Palette::cream);
        m_window->setPalette(background);
        // A plain widget does not paint its palette's window colour unless asked to; the saved
        // pictures need the cream behind the page.
        m_window->setAutoFillBackground(true);
        auto* margins = new QVBoxLayout(m_window.get());
        margins->setContentsMargins(21, 0, 21, 14);
        // The window owns the panel as its Qt parent, so m_panel is valid until m_window is
        // replaced.
        m_panel = new PastePanel(services(), m_window.get());
        margins->addWidget(m_panel);
        m_window->resize(440, 580);
        m_window->show();
        // Lets the show and layout events run, because cellPoint() reads the surface's side and
        // origin and needs their final values.
        QCoreApplication::processEvents();
        cues();
    }
    ViewServices services() { return {m_game.get(), &m_clock, &m_frames, &m_random, nullptr, &m_art}; }

    ChipSurface* surface() const { return m_panel->findChild<ChipSurface*>(QStringLiteral("chipSurface")); }
    template <typename T = ControlButton>
    T* control(const char* name) const
    {
        T* found = m_panel->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // The middle of a cell, in the surface widget's coordinates.
    QPointF cellPoint(int row, int column) const
    {
        const double a = surface()->side() / ThermalPattern::kSide;
        return surface()->origin() + QPointF((column + 0.5) * a, (row + 0.5) * a);
    }

    // Mouse events carry their own timestamps, in milliseconds.
    void send(QEvent::Type type, QPointF at, Qt::MouseButtons buttons)
    {
        // Qt expects a move to name no button as its cause, while the held buttons are passed
        // apart: left during a drag, none once released.
        QMouseEvent event(type, at, surface()->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          buttons, Qt::NoModifier);
        // The throttle follows this time, not the test's real running time.
        event.setTimestamp(m_time);
        QCoreApplication::sendEvent(surface(), &event);
    }
    // The time advances before the event is sent, so milliseconds is the gap since the previous
    // event. The first press of a test, with the default gap, happens at 1010.
    void press(QPointF at, int milliseconds = 10)
    {
        m_time += milliseconds;
        send(QEvent::MouseButtonPress, at, Qt::LeftButton);
    }
    void move(QPointF at, int milliseconds = 10)
    {
        m_time += milliseconds;
        send(QEvent::MouseMove, at, Qt::LeftButton);
    }
    void release(QPointF at, int milliseconds = 10)
    {
        m_time += milliseconds;
        send(QEvent::MouseButtonRelease, at, Qt::NoButton);
    }
    // Takes 20 ms of event time, 10 for the press and 10 for the release.
    void click(int row, int column)
    {
        press(cellPoint(row, column));
        release(cellPoint(row, column));
    }

    // Cells are stored row by row: (4, 7) is 4 * 13 + 7 = 59.
    static int index(int row, int column) { return row * ThermalPattern::kSide + column; }
    // Zero means unpainted. The result is in ascending order, so expected lists must name their
    // cells row by row, whatever order they were painted in.
    std::vector<int> paintedCells() const
    {
        std::vector<int> painted;
        const auto& cells = m_panel->pattern().cells;
        for (std::size_t cell = 0; cell < cells.size(); ++cell) {
            if (cells[cell] != 0)
                painted.push_back(static_cast<int>(cell));
        }
        return painted;
    }
    // Three significant digits, so a rate of 1.6875 is expected as "bead 1.69" and 1.0 as "bead
    // 1".
    static QString bead(float rate) { return QStringLiteral("bead ") + QString::number(rate, 'g', 3); }
    QString accessibleValue() const
    {
        return QAccessible::queryAccessibleInterface(surface())->text(QAccessible::Value);
    }

    // Creates the folder with its missing parents when needed; a picture that cannot be written
    // fails the test.
    void picture(const QString& name) const
    {
        const QString folder = QStringLiteral(HEARTHNOOK_PANEL_PICTURES);
        QDir().mkpath(folder);
        EXPECT_TRUE(m_window->grab().save(folder + u'/' + name + QStringLiteral(".png")));
    }

    // The window is declared after the workbench, frame clock and art, so it and its panel are
    // destroyed before the things they point to.
    ArtCaches m_art{ResourceBundle::artDirectory()};
    FrameClock m_frames{m_clock};
    std::unique_ptr<Workbench> m_game;
    std::unique_ptr<QWidget> m_window;
    PastePanel* m_panel = nullptr;
    quint64 m_time = 1000;
};

TEST_F(PastePanelTest, ClickPaintsOneCellWithOneSnapshotAndOneCue)
{
    open();
    // A copy to compare with at the end; together with the signal count it shows that painting
    // neither changes the shelf nor announces a change.
    const Shelf before = m_game->shelf();
    SignalCount shelfChanges(m_game.get(), &Workbench::shelfChanged);
    click(4, 7);
    EXPECT_THAT(paintedCells(), ElementsAre(index(4, 7)));
    EXPECT_EQ(m_panel->pattern().cells[static_cast<std::size_t>(index(4, 7))], PastePanel::kInitialTint);
    // A snapshot holds the pattern as it was before the stroke, here the empty one. The size is
    // asserted first because front() needs an element.
    ASSERT_EQ(m_panel->history().size(), 1u);
    EXPECT_EQ(m_panel->history().front(), ThermalPattern{});
    // Column 7 lies in the third fifth of the columns.
    EXPECT_THAT(cues(), ElementsAre(bead(1.25f)));
    // The release ends the stroke, so no cell is left for a later move to draw a line from.
    EXPECT_EQ(m_panel->lastCell(), std::nullopt);
    EXPECT_EQ(accessibleValue(), localized("%1$@칸", 1));
    // Painting is the page's own: the shelf is written only by mounting.
    EXPECT_EQ(m_game->shelf(), before);
    EXPECT_EQ(shelfChanges.take(), 0);
}

TEST_F(PastePanelTest, DragFillsTheLineAndThrottlesTheCueByEventTime)
{
    open();
    press(cellPoint(0, 0));
    move(cellPoint(12, 12), 20);
    // The drag jumps from corner to corner in one move, so the panel has to fill in the 11 cells
    // between them itself.
    std::vector<int> diagonal;
    for (int step = 0; step < ThermalPattern::kSide; ++step)
        diagonal.push_back(index(step, step));
    EXPECT_EQ(paintedCells(), diagonal);
    // 20 ms after the first cell: no second cue.
    EXPECT_THAT(cues(), ElementsAre(bead(1.0f)));
    // Moving within the same cell paints nothing new.
    move(cellPoint(12, 12) + QPointF(1, 1), 200);
    // The time is now 1230, 220 ms after the only cue, so the silence comes from the cell being
    // unchanged and not from the throttle.
    EXPECT_TRUE(cues().isEmpty());
    // More than 0.068 s of event time after the last cue, the next cell sounds at its pitch.
    move(cellPoint(12, 0), 69);
    EXPECT_THAT(cues(), ElementsAre(bead(1.0f)));
    // The last cue was at 1299. This move comes at 1366, 67 ms later, and is silent; the next, at
    // 1368, is 69 ms later and sounds at the pitch of column 12.
    move(cellPoint(11, 12), 67);
    EXPECT_TRUE(cues().isEmpty());
    move(cellPoint(10, 12), 2);
    EXPECT_THAT(cues(), ElementsAre(bead(1.6875f)));
    release(cellPoint(10, 12));
    // The whole drag is one undo step, however many moves and cells it had.
    EXPECT_EQ(m_panel->history().size(), 1u);
}

TEST_F(PastePanelTest, LeavingAndReenteringStartsANewStroke)
{
    open();
    press(cellPoint(2, 2));
    // The point lies outside the surface while the button is still held; the stroke ends without a
    // release.
    move(QPointF(-4, -4));
    EXPECT_EQ(m_panel->lastCell(), std::nullopt);
    // Back in at once: a new snapshot and a cue, and no line from the cell before.
    move(cellPoint(2, 10), 5);
    release(cellPoint(2, 10));
    EXPECT_THAT(paintedCells(), ElementsAre(index(2, 2), index(2, 10)));
    ASSERT_EQ(m_panel->history().size(), 2u);
    EXPECT_THAT(paintedCells(), testing::SizeIs(2));
    // The second cue comes 15 ms after the first, inside the throttle's gap, so a new stroke
    // sounds regardless of it.
    EXPECT_EQ(cues().size(), 2);
    // The second snapshot must be the pattern between the two strokes: the first cell alone.
    ThermalPattern first;
    first.cells[static_cast<std::size_t>(index(2, 2))] = PastePanel::kInitialTint;
    EXPECT_EQ(m_panel->history().back(), first);
}

TEST_F(PastePanelTest, HeartOnAnEmptyPatternPaintsSeventyTwoCells)
{
    open();
    QAccessibleInterface* chip = QAccessible::queryAccessibleInterface(surface());
    ASSERT_NE(chip, nullptr);
    EXPECT_EQ(chip->text(QAccessible::Name), localized("프로세서에 칠하기"));
    // The chip is one accessible element with a value and actions; its 169 cells are not offered
    // as children.
    EXPECT_EQ(chip->childCount(), 0);
    QAccessibleActionInterface* actions = chip->actionInterface();
    ASSERT_NE(actions, nullptr);
    EXPECT_TRUE(actions->actionNames().contains(localized("하트 찍기")));

    // Actions are looked up by name, so the localized text serves as the key here and must match
    // the one the surface lists.
    actions->doAction(localized("하트 찍기"));
    EXPECT_EQ(paintedCells().size(), 72u);
    EXPECT_EQ(accessibleValue(), QStringLiteral("72칸"));
    EXPECT_THAT(cues(), ElementsAre(QStringLiteral("pet 1")));
    // The rows of the heart as drawn: two lobes, then a point.
    QStringList rows;
    for (int row = 0; row < ThermalPattern::kSide; ++row) {
        QString line;
        for (int column = 0; column < ThermalPattern::kSide; ++column)
            line += m_panel->pattern().cells[static_cast<std::size_t>(index(row, column))] ? u'#' : u'.';
        rows << line;
    }
    // Rows 2 to 11 are compared. Their counts, 6 + 8 + 11 + 11 + 11 + 9 + 7 + 5 + 3 + 1, make up
    // the 72 cells, so rows 0, 1 and 12 must be empty.
    EXPECT_EQ(rows.mid(2, 10), (QStringList{"..###...###..", ".####...####.", ".###########.", ".###########.",
                                            ".###########.", "..#########..", "...#######...", "....#####....",
                                            ".....###.....", "......#......"}));
    picture(QStringLiteral("paste-heart"));

    // The heart button does the same, in the chosen tint, over what is there.
    QTest::mouseClick(control("paste-3"), Qt::LeftButton);
    QTest::mouseClick(control("stampHeart"), Qt::LeftButton);
    // Cell (11, 6) is the heart's point. It was already painted in the first tint, so a 3 here
    // shows that the stamp overwrites.
    EXPECT_EQ(m_panel->pattern().cells[static_cast<std::size_t>(index(11, 6))], 3);
    EXPECT_EQ(m_panel->history().size(), 2u);
}

TEST_F(PastePanelTest, HistoryKeepsTheLatestFortyEightSnapshots)
{
    open();
    // Each click paints a new cell, from (0, 0) to (3, 9), so the 49 snapshots hold 0 to 48
    // painted cells. The limit of 48 drops the first, leaving those with 1 to 48.
    for (int stroke = 0; stroke < 49; ++stroke)
        click(stroke / ThermalPattern::kSide, stroke % ThermalPattern::kSide);
    ASSERT_EQ(m_panel->history().size(), PastePanel::kHistoryLimit);
    // The empty pattern, the oldest snapshot, is gone.
    EXPECT_EQ(ChipSurface::paintedCells(m_panel->history().front()), 1);

    auto* undo = control("undoStroke");
    // Undoing everything kept leads back to the oldest snapshot, with one cell, and not to the
    // empty chip.
    for (std::size_t step = 0; step < PastePanel::kHistoryLimit; ++step)
        QTest::mouseClick(undo, Qt::LeftButton);
    EXPECT_THAT(paintedCells(), ElementsAre(index(0, 0)));
    EXPECT_TRUE(m_panel->history().empty());
    EXPECT_FALSE(undo->isEnabled());
    // One press more than the history holds must change nothing.
    QTest::mouseClick(undo, Qt::LeftButton);
    EXPECT_THAT(paintedCells(), ElementsAre(index(0, 0)));
}

TEST_F(PastePanelTest, UndoAndWipeAreDisabledWithNothingToDo)
{
    open();
    auto* undo = control("undoStroke");
    auto* wipe = control("wipe");
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_FALSE(wipe->isEnabled());
    EXPECT_EQ(undo->accessibleName(), localized("한 번 되돌리기"));
    EXPECT_EQ(wipe->accessibleName(), localized("모두 지우기"));
    click(6, 6);
    EXPECT_TRUE(undo->isEnabled());
    EXPECT_TRUE(wipe->isEnabled());
    // Drops the cue of the painted cell, leaving the wipe's own to be checked.
    cues();
    QTest::mouseClick(wipe, Qt::LeftButton);
    EXPECT_TRUE(paintedCells().empty());
    EXPECT_FALSE(wipe->isEnabled());
    EXPECT_THAT(cues(), ElementsAre(QStringLiteral("select 0.8")));
    // A wipe takes a snapshot as a stroke does, so undo brings the drawing back.
    QTest::mouseClick(undo, Qt::LeftButton);
    EXPECT_THAT(paintedCells(), ElementsAre(index(6, 6)));
    EXPECT_THAT(cues(), ElementsAre(QStringLiteral("select 1")));
}

TEST_F(PastePanelTest, TintChipsChooseThePaintAndSoundTheirPitch)
{
    open();
    // Tints count from 1 because 0 marks an unpainted cell, so "paste-1" goes with entry 0 of
    // PasteTint::all().
    std::vector<ControlButton*> chips{control("paste-1"), control("paste-2"), control("paste-3")};
    EXPECT_FALSE(chips[0]->isAccessibleSelected());
    EXPECT_TRUE(chips[1]->isAccessibleSelected());
    for (std::size_t index = 0; index < chips.size(); ++index)
        EXPECT_EQ(chips[index]->accessibleName(), PasteTint::all()[index].name);
    QTest::mouseClick(chips[0], Qt::LeftButton);
    EXPECT_EQ(m_panel->tint(), 1);
    EXPECT_TRUE(chips[0]->isAccessibleSelected());
    EXPECT_FALSE(chips[1]->isAccessibleSelected());
    EXPECT_THAT(cues(), ElementsAre(bead(0.98f)));
    // Choosing a tint is proved by what the next stroke writes, not just by the chip's selected
    // state.
    click(0, 12);
    EXPECT_EQ(m_panel->pattern().cells[static_cast<std::size_t>(index(0, 12))], 1);
}

TEST_F(PastePanelTest, MountingStoresThePatternAndInstallsTheCooler)
{
    open();
    click(5, 5);
    // Copied before the click, so the desk is compared with what was drawn and not with whatever
    // the panel holds after mounting.
    const ThermalPattern drawn = m_panel->pattern();
    auto* mount = control<ActionButton>("mountCooler");
    EXPECT_EQ(mount->title(), localized("%1$@ 장착하기", Hardware::items(Part::fan)[0].name));
    QTest::mouseClick(mount, Qt::LeftButton);
    EXPECT_EQ(m_game->currentDesk().paste, drawn);
    EXPECT_EQ(m_game->currentDesk().installedOption(Part::fan), 0);
    EXPECT_EQ(m_game->panel(), std::nullopt);
}

TEST_F(PastePanelTest, AnAllEmptyPatternIsStoredAsNone)
{
    Desk desk = beforeCooler();
    // Stored on the desk before the panel is built, so that the wipe has something to remove and
    // an empty result cannot come from a desk that never had paste.
    ThermalPattern stored;
    stored.cells[static_cast<std::size_t>(index(3, 3))] = 1;
    desk.paste = stored;
    open(desk);
    // The page starts from the stored paste.
    EXPECT_THAT(paintedCells(), ElementsAre(index(3, 3)));
    QTest::mouseClick(control("wipe"), Qt::LeftButton);
    QTest::mouseClick(control<ActionButton>("mountCooler"), Qt::LeftButton);
    // The desk holds no pattern at all rather than one full of zeros, and the cooler is installed
    // all the same.
    EXPECT_EQ(m_game->currentDesk().paste, std::nullopt);
    EXPECT_EQ(m_game->currentDesk().installedOption(Part::fan), 0);
}

TEST_F(PastePanelTest, RefusedMountKeepsTheDrawing)
{
    // The paste panel is open but no cooler is chosen: the workbench refuses.
    open(beforeCooler(), false);
    click(1, 1);
    QTest::mouseClick(control<ActionButton>("mountCooler"), Qt::LeftButton);
    // A refusal leaves three things as they were: the desk without paste, the panel open and the
    // painted cell in place.
    EXPECT_EQ(m_game->currentDesk().paste, std::nullopt);
    EXPECT_EQ(m_game->panel(), Panel::paste);
    EXPECT_THAT(paintedCells(), ElementsAre(index(1, 1)));
}

// One combination of installed and chosen cooler. installed picks the desk, selection is the
// option to choose or none, mounted is the expected answer of isMounted(), and name becomes part
// of the test's name, so it must be unique and alphanumeric.
struct MountTitleCase {
    const char* name;
    bool installed;
    std::optional<int> selection;
    bool mounted;
};

class PasteMountTitleTest : public PastePanelTest, public testing::WithParamInterface<MountTitleCase> {};

TEST_P(PasteMountTitleTest, NamesTheCoolerOrKeepsTheDrawing)
{
    const MountTitleCase& entry = GetParam();
    Desk desk = entry.installed ? Desk::starter() : beforeCooler();
    open(desk, false);
    // The choice is made after the panel was built, unlike in open(), so the title has to follow
    // the workbench while the panel exists.
    if (entry.selection) {
        m_game->goToPart(Part::fan);
        m_game->chooseCard(*entry.selection);
        m_game->setPanel(Panel::paste);
    }
    EXPECT_EQ(m_panel->isMounted(), entry.mounted);
    // With nothing chosen the title falls back to the general word for a cooler.
    const QString name = entry.selection ? Hardware::items(Part::fan)[static_cast<std::size_t>(*entry.selection)].name
                                         : localized("쿨러");
    EXPECT_EQ(control<ActionButton>("mountCooler")->title(),
              entry.mounted ? localized("그림 보관하기") : localized("%1$@ 장착하기", name));
}

// The expected answer is true when choice and installation agree, which includes none and none,
// and false when one is missing.
INSTANTIATE_TEST_SUITE_P(Coolers, PasteMountTitleTest,
                         testing::Values(MountTitleCase{"NoneChosenNoneInstalled", false, std::nullopt, true},
                                         MountTitleCase{"NoneChosenOneInstalled", true, std::nullopt, false},
                                         MountTitleCase{"ChosenNotInstalled", false, 0, false},
                                         MountTitleCase{"ChosenIsInstalled", true, 0, true}),
                         [](const testing::TestParamInfo<MountTitleCase>& info) { return std::string(info.param.name); });

TEST_F(PastePanelTest, PictureOfAPaintedChip)
{
    open();
    // Eleven cells across row 6 and eleven down column 6 share (6, 6), which gives the 21 cells
    // expected below.
    for (int column = 1; column < 12; ++column)
        click(6, column);
    QTest::mouseClick(control("paste-3"), Qt::LeftButton);
    press(cellPoint(1, 6));
    move(cellPoint(11, 6));
    release(cellPoint(11, 6));
    picture(QStringLiteral("paste-strokes"));
    EXPECT_EQ(accessibleValue(), localized("%1$@칸", 21));
    // The square fits the page: at most 388 points and 61 % of it is the chip.
    EXPECT_LE(surface()->side(), PastePanel::kLargestSide * PastePanel::kSurfaceScale + 1e-9);
    // A lower bound as well, since a surface squeezed to nothing by the layout would meet the
    // upper one.
    EXPECT_GT(surface()->side(), 100);
}

} // namespace
