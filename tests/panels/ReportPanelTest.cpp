/*
 * Checks the report page against BuildReport, which the tests evaluate for the same desk to get
 * the expected figures. open() makes a game for a desk and reopen() puts a new page on that same
 * game; choose() then clicks a resolution, and the tests compare texts before and after. Frame
 * figures roll on the fake clock, so a test advances the clock and delivers a frame to move them.
 * The later parts check which scene the monitor picture falls back to, and that the sentence about
 * the limiting part carries the right Korean particle for each model's name.
 */
#include "panels/ReportPanel.h"

#include "desk/Hardware.h"
#include "desk/Localized.h"
#include "kit/ControlButton.h"
#include "kit/PanelPage.h"
#include "kit/SegmentedPicker.h"
#include "kit/WrappedLabel.h"
#include "panels/FrameFigures.h"
#include "panels/SummaryRow.h"
#include "scene/ArtCaches.h"
#include "scene/FrameClock.h"
#include "scene/ResourceBundle.h"

#include "workbench/WorkbenchFixture.h"
#include "workbench/WorkbenchProbe.h"

#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <gmock/gmock.h>

#include <map>
#include <memory>

using testing::ElementsAre;
using testing::UnorderedElementsAre;

namespace {

class ReportPanelTest : public WorkbenchFixture {
protected:
    void open(const Desk& desk)
    {
        m_game = make(std::nullopt, desk);
        reopen();
    }
    // A new page for the current desk, as the sheet makes one each time it opens.
    void reopen()
    {
        // The old page goes first, so two pages never follow the same game at once. m_panel is
        // dangling from here until the new panel is stored.
        m_page.reset();
        m_page = std::make_unique<PanelPage>();
        m_panel = new ReportPanel(services(), m_page->content());
        m_page->column()->addWidget(m_panel);
        m_page->resize(440, 580);
        m_page->show();
        // Drops what sounded while opening, which lets a test check that its own click is silent.
        cues();
    }
    // Everything but the null entry points into this fixture, so a page must not outlive it.
    ViewServices services() { return {m_game.get(), &m_clock, &m_frames, &m_random, nullptr, &m_art}; }

    template <typename T>
    T* find(const char* name) const
    {
        T* found = m_panel->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    FrameFigures* figures() const { return find<FrameFigures>("gameFPS"); }
    QString rowValue(const char* name) const { return find<SummaryRow>(name)->value(); }
    QString text(const char* name) const { return find<WrappedLabel>(name)->text(); }

    void choose(GameResolution resolution)
    {
        // The raw value of a resolution is also its place in the picker, counted from the left.
        QTest::mouseClick(find<SegmentedPicker>("resolution")->segment(rawValue(resolution)), Qt::LeftButton);
    }

    // Every text the page shows, by the name of the widget that shows it.
    std::map<QString, QString> shownTexts() const
    {
        std::map<QString, QString> texts;
        // Widgets without a name get "#0", "#1" and so on in the order they are found, and the
        // count runs on through all the loops. Two looks can be compared only while the page keeps
        // the same widgets in the same order.
        int unnamed = 0;
        const auto key = [&unnamed](const QObject* object) {
            return object->objectName().isEmpty() ? QStringLiteral("#") + QString::number(unnamed++) : object->objectName();
        };
        // A name used twice would leave only the later text in the map, so widgets to be told
        // apart need names of their own.
        for (const QLabel* label : m_panel->findChildren<QLabel*>())
            texts[key(label)] = label->text();
        for (const WrappedLabel* label : m_panel->findChildren<WrappedLabel*>())
            texts[key(label)] = label->text();
        for (const SummaryRow* row : m_panel->findChildren<SummaryRow*>())
            texts[key(row)] = row->accessibleName();
        // Spoken text, number and dimensions go into one string, so a change in one of them marks
        // the figures as changed.
        for (const FrameFigures* shown : m_panel->findChildren<FrameFigures*>())
            texts[key(shown)] = shown->accessibleName() + u'|' + shown->number() + u'|' + shown->dimensions();
        for (const QProgressBar* bar : m_panel->findChildren<QProgressBar*>())
            texts[key(bar)] = QStringLiteral("%1/%2").arg(bar->value()).arg(bar->maximum());
        return texts;
    }

    // The names whose texts differ between two looks at the page.
    static std::vector<QString> changed(const std::map<QString, QString>& before, const std::map<QString, QString>& after)
    {
        std::vector<QString> names;
        // Walks the later look only. A name that is new there counts as changed, and one that has
        // disappeared is not reported.
        for (const auto& [name, value] : after) {
            const auto found = before.find(name);
            if (found == before.end() || found->second != value)
                names.push_back(name);
        }
        return names;
    }

    void picture(const QString& name) const
    {
        const QString folder = QStringLiteral(HEARTHNOOK_PANEL_PICTURES);
        QDir().mkpath(folder);
        EXPECT_TRUE(m_page->grab().save(folder + u'/' + name + QStringLiteral(".png")));
    }

    // A finished, powered build with these options, screen and decor of the starter desk.
    static Desk build(std::map<Part, std::int64_t> options)
    {
        Desk desk = Desk::starter();
        // Options are stored by build position and not by the value of Part, so each one goes
        // through buildPosition(). Parts that are not named keep the starter desk's option.
        for (const auto& [part, option] : options)
            desk.components[static_cast<std::size_t>(buildPosition(part))] = option;
        return desk;
    }

    // A build whose limiting part at QHD is not the one at 4K.
    static std::optional<Desk> buildLimitedDifferently()
    {
        // Tries up to 36 pairs of processor and graphics card and returns the first that fits, so
        // the tests don't depend on particular models in the catalogue.
        for (std::int64_t cpu = 0; cpu < 6; ++cpu) {
            for (std::int64_t gpu = 0; gpu < 6; ++gpu) {
                const Desk desk = build({{Part::cpu, cpu}, {Part::gpu, gpu}});
                // A desk may have no report; such a pair is passed over.
                const std::optional<BuildReport> report = BuildReport::evaluate(desk);
                if (report
                    && report->bottleneckText(GameResolution::quadHD) != report->bottleneckText(GameResolution::ultraHD))
                    return desk;
            }
        }
        return std::nullopt;
    }

    // Destruction runs from the last member to the first, so the page is gone before the game,
    // frame clock and art it uses. m_panel is a plain pointer and frees nothing.
    ArtCaches m_art{ResourceBundle::artDirectory()};
    FrameClock m_frames{m_clock};
    std::unique_ptr<Workbench> m_game;
    std::unique_ptr<PanelPage> m_page;
    ReportPanel* m_panel = nullptr;
};

TEST_F(ReportPanelTest, OpensAtQuadHDEveryTime)
{
    // With the same sentence at both resolutions, a page that opened at 4K could still show the
    // expected text.
    const std::optional<Desk> desk = buildLimitedDifferently();
    ASSERT_TRUE(desk) << "no build in the catalogue changes its limiting part between QHD and 4K";
    open(*desk);
    // Safe to dereference, because the search returns only desks that have a report.
    const BuildReport report = *BuildReport::evaluate(*desk);
    picture(QStringLiteral("report-qhd"));

    EXPECT_EQ(m_panel->mode(), GameResolution::quadHD);
    EXPECT_EQ(find<SegmentedPicker>("resolution")->current(), rawValue(GameResolution::quadHD));
    EXPECT_EQ(find<SegmentedPicker>("resolution")->segments(), (QStringList{"FHD", "QHD", "4K"}));
    EXPECT_EQ(find<SegmentedPicker>("resolution")->accessibleName(), localized("화면 해상도"));
    EXPECT_EQ(figures()->number(), QString::number(report.fps(GameResolution::quadHD)));
    EXPECT_EQ(figures()->dimensions(), QStringLiteral("2560 × 1440"));
    EXPECT_EQ(figures()->accessibleName(), localized("%1$@ 예상 %2$@ FPS", "QHD", report.fps(GameResolution::quadHD)));
    EXPECT_EQ(text("bottleneck"), report.bottleneckText(GameResolution::quadHD));

    // Scrolled down for the picture; the checks after it look at the height and the scroll range.
    m_page->verticalScrollBar()->setValue(m_page->verticalScrollBar()->maximum());
    picture(QStringLiteral("report-end"));
    // The scroll content is as tall as the page's text needs, no taller.
    QWidget* content = m_page->content();
    EXPECT_LE(content->height(), std::max(m_page->viewport()->height(), content->layout()->heightForWidth(content->width())));
    // A range above zero means that the content is taller than the viewport, so the bound above
    // really is the height the layout asks for.
    EXPECT_GT(m_page->verticalScrollBar()->maximum(), 0);

    choose(GameResolution::ultraHD);
    EXPECT_EQ(m_panel->mode(), GameResolution::ultraHD);
    // The game stays the same, so a choice remembered there would show up here. Only the page
    // holds it.
    reopen();
    EXPECT_EQ(m_panel->mode(), GameResolution::quadHD);
    EXPECT_EQ(figures()->dimensions(), QStringLiteral("2560 × 1440"));
}

TEST_F(ReportPanelTest, FourKChangesOnlyTheFrameFiguresAndTheSentence)
{
    const std::optional<Desk> desk = buildLimitedDifferently();
    ASSERT_TRUE(desk);
    open(*desk);
    const BuildReport report = *BuildReport::evaluate(*desk);
    // Taken while the page is still at QHD, before the click.
    const auto before = shownTexts();

    choose(GameResolution::ultraHD);
    // One full roll, so that the comparison and the picture see the figures at rest.
    m_clock.advance(FrameFigures::kRollDuration);
    m_frames.deliver();
    picture(QStringLiteral("report-4k"));
    // Fails on a third changed text as well as on a missing one. Power, drive and memory don't
    // depend on the resolution and have to stay as they were.
    EXPECT_THAT(changed(before, shownTexts()), UnorderedElementsAre(QStringLiteral("bottleneck"), QStringLiteral("gameFPS")));
    EXPECT_EQ(figures()->number(), QString::number(report.fps(GameResolution::ultraHD)));
    EXPECT_EQ(figures()->dimensions(), QStringLiteral("3840 × 2160"));
    EXPECT_EQ(figures()->accessibleName(), localized("%1$@ 예상 %2$@ FPS", "4K", report.fps(GameResolution::ultraHD)));
    EXPECT_EQ(text("bottleneck"), report.bottleneckText(GameResolution::ultraHD));
    // Guards the check above: the two sentences differ for this build, so a page that kept the old
    // one can't pass.
    EXPECT_NE(text("bottleneck"), report.bottleneckText(GameResolution::quadHD));

    choose(GameResolution::fullHD);
    EXPECT_EQ(figures()->dimensions(), QStringLiteral("1920 × 1080"));
    EXPECT_EQ(figures()->number(), QString::number(report.fps(GameResolution::fullHD)));
}

TEST_F(ReportPanelTest, NewFrameRateRollsInUnlessMotionIsReduced)
{
    open(Desk::starter());
    const BuildReport report = *BuildReport::evaluate(Desk::starter());
    // With equal rates, the check of the new number could not tell it from the old one.
    ASSERT_NE(report.fps(GameResolution::quadHD), report.fps(GameResolution::ultraHD));
    choose(GameResolution::ultraHD);
    // The figures already tell the new number; only the drawing is on its way.
    EXPECT_EQ(figures()->number(), QString::number(report.fps(GameResolution::ultraHD)));
    EXPECT_LT(figures()->rollProgress(), 1);
    EXPECT_TRUE(m_frames.isRunning());
    // Halfway through, the progress must lie strictly between 0 and 1.
    m_clock.advance(FrameFigures::kRollDuration / 2);
    m_frames.deliver();
    picture(QStringLiteral("report-rolling"));
    EXPECT_GT(figures()->rollProgress(), 0);
    EXPECT_LT(figures()->rollProgress(), 1);
    // One and a half durations have passed by now. The progress must stop at exactly 1 instead of
    // running past it, and the frame clock must stop with it.
    m_clock.advance(FrameFigures::kRollDuration);
    m_frames.deliver();
    EXPECT_EQ(figures()->rollProgress(), 1);
    EXPECT_FALSE(m_frames.isRunning());

    // Set on the open page, so the setting has to be read when the next roll would begin.
    m_frames.setReducesMotion(true);
    choose(GameResolution::quadHD);
    // The clock has not moved since the click, so a progress of 1 means that there was no roll at
    // all.
    EXPECT_EQ(figures()->rollProgress(), 1);
    EXPECT_FALSE(m_frames.isRunning());
}

TEST_F(ReportPanelTest, PowerCardShowsLoadRatingBarAndHeadroom)
{
    open(Desk::starter());
    const BuildReport report = *BuildReport::evaluate(Desk::starter());
    EXPECT_EQ(find<QLabel>("loadValue")->text(), QString::number(report.load) + QStringLiteral(" W"));
    EXPECT_EQ(find<QLabel>("powerValue")->text(), QStringLiteral("/ ") + QString::number(report.power) + QStringLiteral(" W"));
    auto* bar = find<QProgressBar>("powerBar");
    // The bar counts in watts, with the rating as its full length.
    EXPECT_EQ(bar->value(), report.load);
    EXPECT_EQ(bar->maximum(), report.power);
    EXPECT_EQ(bar->accessibleName(), localized("예상 전력 사용량"));
    // What the supply has left over. A load of 400 W on a 650 W supply would name 250 W.
    EXPECT_EQ(text("wattMargin"), localized("모든 부품을 바쁘게 돌려도 약 %1$@ W의 여유가 있어요.", report.power - report.load));
}

TEST_F(ReportPanelTest, FastDriveOnAGenFourBoardReadsItsSlotSpeed)
{
    const auto& drives = Hardware::Drive::catalog();
    const auto& boards = Hardware::Mainboard::catalog();
    // The capacity is fixed along with the generation because the row's expected text below spells
    // out 2 TB.
    const auto drive = std::ranges::find_if(drives, [](const auto& row) {
        return row.generation == 5 && row.capacity == QStringLiteral("2 TB");
    });
    const auto board = std::ranges::find_if(boards, [](const auto& row) { return row.m2Generation == 4; });
    ASSERT_NE(drive, drives.end());
    ASSERT_NE(board, boards.end());
    // A distance from the start of the catalogue is the option number the desk stores.
    const Desk desk = build({{Part::ssd, drive - drives.begin()}, {Part::board, board - boards.begin()}});
    open(desk);
    const BuildReport report = *BuildReport::evaluate(desk);

    // The drive is Gen5 but the board's slot is Gen4, and the row must tell the speed of the slot.
    EXPECT_EQ(rowValue("driveRow"), QStringLiteral("2 TB · PCIe 4.0"));
    EXPECT_EQ(find<SummaryRow>("driveRow")->accessibleName(), QStringLiteral("SSD 2 TB · PCIe 4.0"));
    EXPECT_EQ(text("busNote"), report.speedNotes());
    // Checked apart from the report's own text, so an empty note on both sides would not pass.
    EXPECT_TRUE(text("busNote").contains(QStringLiteral("Gen5 SSD"))) << text("busNote").toStdString();
    // Figures of four and more digits stand without grouping.
    EXPECT_GE(report.read, 1000);
    EXPECT_EQ(rowValue("readRow"), QString::number(report.read) + QStringLiteral(" MB/s"));
    EXPECT_EQ(rowValue("writeRow"), QString::number(report.write) + QStringLiteral(" MB/s"));
    EXPECT_EQ(rowValue("memoryRow"), QStringLiteral("%1 GB · %2 MT/s").arg(report.memoryGB).arg(report.memoryRate));
    EXPECT_EQ(rowValue("bandwidthRow"), report.bandwidthText());
    EXPECT_EQ(rowValue("cardSpaceRow"), QString::number(report.cardSpace) + QStringLiteral(" mm"));
    EXPECT_EQ(rowValue("coolerRow"), QString::number(report.coolerMargin) + QStringLiteral(" W"));
    // Covers every text on the page. The drive's speed has at least four digits, so digit grouping
    // would put a comma into it.
    for (const auto& [name, value] : shownTexts())
        EXPECT_FALSE(value.contains(u',')) << name.toStdString() << ": " << value.toStdString();
}

TEST_F(ReportPanelTest, PartsButtonOpensThePartsListSilently)
{
    open(Desk::starter());
    // Set after opening, so the move to the parts list is a real change of panel.
    m_game->setPanel(Panel::report);
    auto* parts = find<ControlButton>("reportParts");
    EXPECT_EQ(parts->accessibleName(), localized("부품 목록 보기"));
    QTest::mouseClick(parts, Qt::LeftButton);
    EXPECT_EQ(m_game->panel(), Panel::steps);
    EXPECT_TRUE(cues().isEmpty());
}

TEST_F(ReportPanelTest, FollowsTheDeskWhileOpen)
{
    open(Desk::starter());
    const auto& drives = Hardware::Drive::catalog();
    const auto gen5 = std::ranges::find_if(drives, [](const auto& row) { return row.generation == 5; });
    ASSERT_NE(gen5, drives.end());
    // A change of the desk while the page is open shows at once, and keeps the resolution.
    choose(GameResolution::fullHD);
    // The commit goes through the game and the test never refreshes the page, so the page has to
    // notice the change by itself.
    WorkbenchProbe::commit(*m_game, [&](Shelf& shelf) {
        Desk desk = shelf.current();
        desk.components[static_cast<std::size_t>(buildPosition(Part::ssd))] = gen5 - drives.begin();
        shelf.updateCurrent(desk);
    });
    // Evaluated from the game's desk after the commit, so the expected figures belong to the new
    // drive.
    const BuildReport report = *BuildReport::evaluate(m_game->currentDesk());
    EXPECT_EQ(rowValue("readRow"), QString::number(report.read) + QStringLiteral(" MB/s"));
    EXPECT_EQ(m_panel->mode(), GameResolution::fullHD);
}

// ---- the monitor picture ----

struct PreviewCase {
    const char* name;
    Desk desk;
    MonitorScene expected;
};

Desk showing(std::optional<QString> choice)
{
    Desk desk = Desk::starter();
    desk.displayChoice = choice;
    return desk;
}

// A scene the starter build does not unlock.
MonitorScene lockedOnStarter()
{
    for (const MonitorScene scene : kAllMonitorScenes) {
        if (!isUnlocked(scene, Desk::starter()))
            return scene;
    }
    // Reached only if the starter build unlocks every scene. The ASSERT in the preview test then
    // stops it, as the locked case would mean nothing.
    return MonitorScene::orbit;
}

std::vector<PreviewCase> previewCases()
{
    // The cases without a screen or power start from the sunset that the first case shows, so only
    // the one thing changed can bring up the meadow.
    Desk withoutScreen = showing(rawValue(MonitorScene::sunset));
    withoutScreen.decor.erase(rawValue(Decor::screen));
    Desk unpowered = showing(rawValue(MonitorScene::sunset));
    unpowered.powered = false;
    return {
        {"SceneOfThePoweredDesk", showing(rawValue(MonitorScene::sunset)), MonitorScene::sunset},
        {"NoScreenOnTheDesk", withoutScreen, MonitorScene::meadow},
        {"Unpowered", unpowered, MonitorScene::meadow},
        {"MonitorOff", showing(QStringLiteral("off")), MonitorScene::meadow},
        {"LockedScene", showing(rawValue(lockedOnStarter())), MonitorScene::meadow},
    };
}

class ReportPreviewTest : public ReportPanelTest, public testing::WithParamInterface<PreviewCase> {};

TEST_P(ReportPreviewTest, ShowsTheDesksSceneOrTheMeadow)
{
    ASSERT_FALSE(isUnlocked(lockedOnStarter(), Desk::starter()));
    open(GetParam().desk);
    EXPECT_EQ(m_panel->shownPreview(), GetParam().expected);
    // The static function must agree with the page, so the fallback is checked with and without a
    // widget.
    EXPECT_EQ(ReportPanel::previewScene(GetParam().desk), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Desks, ReportPreviewTest, testing::ValuesIn(previewCases()),
                         [](const testing::TestParamInfo<PreviewCase>& info) { return std::string(info.param.name); });

// ---- the limiting part's particle ----

// Every model that can limit the frame rate, with how the end of its name ("로지 60",
// "구름 7X") is read aloud and the subject particle that reading takes. Written out by
// hand, not derived from the name.
struct LimitingName {
    Part part;
    const char* model;
    const char* reading;
    const char* particle;
};

// Built once and shared by the parameterised test and the test that looks for gaps in this table.
const std::vector<LimitingName>& limitingNames()
{
    static const std::vector<LimitingName> names{
        {Part::gpu, "R60", "육십", "이"},   {Part::gpu, "N70", "칠십", "이"},     {Part::gpu, "L80", "팔십", "이"},
        {Part::gpu, "F50", "오십", "이"},   {Part::gpu, "O70S", "칠십에스", "가"}, {Part::gpu, "A90", "구십", "이"},
        {Part::cpu, "S5-640", "오", "가"},   {Part::cpu, "C7-870", "칠", "이"},    {Part::cpu, "N9-120", "구", "가"},
        {Part::cpu, "D3-420", "삼", "이"},   {Part::cpu, "C7-880X", "엑스", "가"}, {Part::cpu, "D9-160P", "피", "가"},
    };
    return names;
}

// Whether a Hangul syllable has a final consonant, from its code point alone.
bool hasFinalConsonant(QChar syllable) { return (syllable.unicode() - 0xAC00) % 28 != 0; }

const Item* catalogueItem(const LimitingName& entry)
{
    for (const Item& item : Hardware::items(entry.part)) {
        // Items without a product have no model to compare and are passed over. The null at the
        // end stands for a model the catalogue doesn't have.
        if (item.product && item.product->model == QString::fromLatin1(entry.model))
            return &item;
    }
    return nullptr;
}

class LimitingParticleTest : public testing::TestWithParam<LimitingName> {};

TEST_P(LimitingParticleTest, SentenceFitsTheParticleToTheName)
{
    const LimitingName& entry = GetParam();
    const Item* item = catalogueItem(entry);
    ASSERT_NE(item, nullptr) << entry.model;
    // The hand-written particle agrees with the hand-written reading.
    const QString reading = QString::fromUtf8(entry.reading);
    // Only the last syllable decides. Hangul syllables come in blocks of 28, one for each ending,
    // and the first has none. 십 is 5869 past 0xAC00 and leaves 17, so it takes 이; 오 is 6692 past
    // it and leaves 0, so it takes 가.
    EXPECT_EQ(QString::fromUtf8(entry.particle), hasFinalConsonant(reading.back()) ? QStringLiteral("이") : QStringLiteral("가"));

    if (entry.part == Part::gpu) {
        // The template is written with 이 for every card. For a name read as ending in a vowel,
        // such as the O70S, localized() has to turn it into 가.
        EXPECT_EQ(localized("%1$@이 화면을 그리는 속도가 프레임을 결정해요.", item->name),
                  item->name + QString::fromUtf8(entry.particle) + QStringLiteral(" 화면을 그리는 속도가 프레임을 결정해요."));
    } else {
        // The processor's sentence takes 의, which never changes.
        EXPECT_EQ(localized("이 해상도에서는 %1$@의 장면 계산 속도가 프레임을 결정해요.", item->name),
                  QStringLiteral("이 해상도에서는 ") + item->name + QStringLiteral("의 장면 계산 속도가 프레임을 결정해요."));
    }
}

INSTANTIATE_TEST_SUITE_P(Catalogue, LimitingParticleTest, testing::ValuesIn(limitingNames()),
                         [](const testing::TestParamInfo<LimitingName>& info) {
                             std::string name = info.param.model;
                             // GoogleTest allows only letters, digits and underscores in a
                             // parameter's name, so "S5-640" becomes "S5_640".
                             std::ranges::replace(name, '-', '_');
                             return name;
                         });

// Looks from the catalogue to the table, while the parameterised test looks from the table to the
// catalogue. Together they fail when a processor or card is added or renamed on one side only.
TEST(LimitingParticleCatalogueTest, EveryProcessorAndCardHasAnExpectation)
{
    for (const Part part : {Part::cpu, Part::gpu}) {
        for (const Item& item : Hardware::items(part)) {
            // Has to hold before the model is read through the product below.
            ASSERT_TRUE(item.product);
            const bool listed = std::ranges::any_of(limitingNames(), [&](const LimitingName& entry) {
                return entry.part == part && item.product->model == QString::fromLatin1(entry.model);
            });
            EXPECT_TRUE(listed) << item.name.toStdString();
        }
    }
}

TEST(LimitingParticleCatalogueTest, ReportNamesTheCardWithItsParticle)
{
    // A card whose name ends in a vowel sound, limiting the frame rate at 4K.
    const auto& cards = Hardware::Graphics::catalog();
    // The letter S is read 에스, which ends in a vowel, so the first such card must take 가.
    const auto orchid = std::ranges::find_if(cards, [](const auto& card) { return card.item.name.endsWith(u'S'); });
    ASSERT_NE(orchid, cards.end());
    Desk desk = Desk::starter();
    desk.components[static_cast<std::size_t>(buildPosition(Part::gpu))] = orchid - cards.begin();
    // Processors are tried from option 5 down to 0 until one is faster than the card at 4K. Only
    // then does the sentence name the card.
    for (std::int64_t cpu = 5; cpu >= 0; --cpu) {
        desk.components[static_cast<std::size_t>(buildPosition(Part::cpu))] = cpu;
        const std::optional<BuildReport> report = BuildReport::evaluate(desk);
        ASSERT_TRUE(report);
        if (report->graphicsFPS(GameResolution::ultraHD) < report->processorFPS()) {
            // The space after 가 is part of the check, so the particle must stand alone right after
            // the name.
            EXPECT_TRUE(report->bottleneckText(GameResolution::ultraHD).startsWith(orchid->item.name + QStringLiteral("가 ")))
                << report->bottleneckText(GameResolution::ultraHD).toStdString();
            // Leaves the test at the first match; the failure after the loop is reached only when
            // no processor fits.
            return;
        }
    }
    FAIL() << "the card never limits the frame rate at 4K";
}

} // namespace
