/*
 * Checks how the reduced-motion setting is worked out from an override, the desktop's settings
 * portal and KDE's settings files. A recognised override settles it alone; otherwise the portal's
 * values count, and the files supply the KDE factor when the portal has none. The fixture writes
 * the files into a temporary folder, runs a fake portal on the session bus and collects reported
 * changes in m_changes. startPortal() has to come before readDesktop(), which waits for a read
 * only when a portal exists.
 */
#include "platform/DesktopReduceMotion.h"

#include "EventLoopWait.h"
#include "FakeBusService.h"
#include "FakePortalSettings.h"

#include <QFile>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

// The portal tests run under dbus-run-session; nothing on that bus is started on demand,
// so the only portal is the fake one.

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// Settings groups of the portal. Their keys point in different directions: reduced-motion asks for
// less motion with 1, enable-animations with false, and AnimationDurationFactor with 0.
const QString kAppearance = QStringLiteral("org.freedesktop.appearance");
const QString kGnome = QStringLiteral("org.gnome.desktop.interface");
const QString kKde = QStringLiteral("org.kde.kdeglobals.KDE");

class DesktopReduceMotionTest : public testing::Test {
protected:
    // A kdeglobals file with this text; the name tells the files of one test apart.
    QString kdeGlobals(const QByteArray& text, const QString& name = QStringLiteral("kdeglobals")) const
    {
        const QString path = m_folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // The write is buffered; the QFile closes as the function returns, so the text is on disk
        // before a caller uses the path.
        file.write(text);
        return path;
    }

    // Makes the setting with no override, waiting for its first answer from the portal.
    std::unique_ptr<DesktopReduceMotion> readDesktop(const QStringList& kdeFiles = {})
    {
        // The null override passed here leaves the decision to the desktop.
        auto motion = std::make_unique<DesktopReduceMotion>(QDBusConnection::sessionBus(), QString(), kdeFiles);
        // Set before the event loop runs again, so a change brought by the portal's first answer
        // is recorded too.
        motion->setChangeHandler([this](bool reduced) { m_changes.push_back(reduced); });
        if (m_portal) {
            EXPECT_TRUE(waitUntil([&] { return m_portal->reads() == 1; }));
        }
        // The read count shows that the request reached the portal, not that the reply came back;
        // this gives the reply time to arrive.
        spinFor(50);
        return motion;
    }

    void startPortal(FakePortalSettings::Groups groups)
    {
        // A failed ASSERT leaves this helper but not the test that called it, and m_portal then
        // stays null.
        ASSERT_TRUE(m_bus.own(FakePortalSettings::kService));
        m_portal = std::make_unique<FakePortalSettings>(m_bus, std::move(groups));
    }

    QTemporaryDir m_folder;
    // Declared before m_portal, which is built on it, so it is destroyed after it.
    FakeBusService m_bus;
    std::unique_ptr<FakePortalSettings> m_portal;
    // Values passed to the change handler, oldest first. The handlers capture the fixture, which
    // outlives the settings made inside a test.
    std::vector<bool> m_changes;
};

struct OverrideRow {
    const char* name;
    QString value;
    bool reduced;
};

// Names the row in test listings instead of dumping its bytes.
void PrintTo(const OverrideRow& row, std::ostream* out)
{
    *out << row.name;
}


class DesktopReduceMotionOverrideTest : public DesktopReduceMotionTest,
                                        public testing::WithParamInterface<OverrideRow> {};

TEST_P(DesktopReduceMotionOverrideTest, decidesAloneAndStaysPut)
{
    // The desktop says the opposite of the override, now and later.
    const bool desktop = !GetParam().reduced;
    // For the override "1" the desktop must say no: reduced-motion is 0, the KDE factor is 1 and
    // the later change turns animations on. For "0" all three are the other way round.
    startPortal({{kAppearance, {{QStringLiteral("reduced-motion"), desktop ? 1u : 0u}}}});
    const QString kde = kdeGlobals(desktop ? "[KDE]\nAnimationDurationFactor=0\n" : "[KDE]\nAnimationDurationFactor=1\n");
    DesktopReduceMotion motion(QDBusConnection::sessionBus(), GetParam().value, {kde});
    motion.setChangeHandler([this](bool reduced) { m_changes.push_back(reduced); });
    m_portal->change(kGnome, QStringLiteral("enable-animations"), !desktop);
    // Long enough for the announced change to arrive, if anything were listening.
    spinFor(200);
    EXPECT_EQ(motion.isReduced(), GetParam().reduced);
    EXPECT_THAT(m_changes, IsEmpty());
    // With a valid override the portal isn't even asked.
    EXPECT_EQ(m_portal->reads(), 0);
}

// "True" and " off " show that letter case and surrounding spaces don't matter.
INSTANTIATE_TEST_SUITE_P(Values, DesktopReduceMotionOverrideTest,
                         testing::Values(OverrideRow{"one", QStringLiteral("1"), true},
                                         OverrideRow{"zero", QStringLiteral("0"), false},
                                         OverrideRow{"trueWord", QStringLiteral("True"), true},
                                         OverrideRow{"offWord", QStringLiteral(" off "), false}),
                         [](const testing::TestParamInfo<OverrideRow>& info) { return std::string(info.param.name); });

TEST_F(DesktopReduceMotionTest, theOverrideIsReadFromTheEnvironment)
{
    // Null when the variable is unset, which differs from set but empty; the restore below depends
    // on that.
    const QByteArray saved = qgetenv("HEARTHNOOK_REDUCE_MOTION");
    // No connection of this name was opened, so it is a disconnected one and no portal can answer.
    const QDBusConnection noBus(QStringLiteral("no-bus"));
    qputenv("HEARTHNOOK_REDUCE_MOTION", "1");
    // The override isn't passed here, so it comes from the environment. A new object is made after
    // each change of the variable.
    EXPECT_TRUE(DesktopReduceMotion(noBus).isReduced());
    qputenv("HEARTHNOOK_REDUCE_MOTION", "0");
    EXPECT_FALSE(DesktopReduceMotion(noBus).isReduced());
    if (saved.isNull())
        qunsetenv("HEARTHNOOK_REDUCE_MOTION");
    else
        qputenv("HEARTHNOOK_REDUCE_MOTION", saved);
}

TEST_F(DesktopReduceMotionTest, anOverrideThatIsNeitherYesNorNoLeavesItToTheDesktop)
{
    // The factor 0 asks for less motion, so a value wrongly taken as a no would show up as false.
    const QString kde = kdeGlobals("[KDE]\nAnimationDurationFactor=0\n");
    for (const char* value : {"", "2", "sometimes"})
        EXPECT_TRUE(DesktopReduceMotion(QDBusConnection(QStringLiteral("no-bus")), QString::fromLatin1(value), {kde}).isReduced())
            << value;
}

struct KdeFileRow {
    const char* name;
    QByteArray text;
    bool reduced;
};

void PrintTo(const KdeFileRow& row, std::ostream* out)
{
    *out << row.name;
}


class DesktopReduceMotionKdeFileTest : public DesktopReduceMotionTest,
                                       public testing::WithParamInterface<KdeFileRow> {};

TEST_P(DesktopReduceMotionKdeFileTest, readsTheAnimationFactorOfTheKdeGroup)
{
    // Without a bus, as on a desktop without a portal.
    DesktopReduceMotion motion(QDBusConnection(QStringLiteral("no-bus")), QString(), {kdeGlobals(GetParam().text)});
    EXPECT_EQ(motion.isReduced(), GetParam().reduced);
}

// Only a factor of zero in the KDE group reduces motion; 0.25 is faster but still animated. The
// [$i] mark, KDE's sign for a locked entry or group, must not hide the name before it, while
// [KDE][Sub] is a different group. "none" must not pass as zero, which is what a failed Qt number
// conversion returns.
INSTANTIATE_TEST_SUITE_P(
    Files, DesktopReduceMotionKdeFileTest,
    testing::Values(
        KdeFileRow{"factorZero", "[General]\nColorScheme=Breeze\n\n[KDE]\nAnimationDurationFactor=0\n", true},
        KdeFileRow{"factorSlower", "[KDE]\nAnimationDurationFactor=2\n", false},
        KdeFileRow{"factorFaster", "[KDE]\nAnimationDurationFactor=0.25\n", false},
        KdeFileRow{"spacedAndLockedEntry", "[KDE]\n  AnimationDurationFactor[$i] = 0.0\n", true},
        KdeFileRow{"lockedGroup", "[KDE][$i]\nAnimationDurationFactor=0\n", true},
        KdeFileRow{"otherGroup", "[General]\nAnimationDurationFactor=0\n[KDE]\nSingleClick=false\n", false},
        KdeFileRow{"nestedGroup", "[KDE][Sub]\nAnimationDurationFactor=0\n", false},
        KdeFileRow{"commentedOut", "[KDE]\n#AnimationDurationFactor=0\n", false},
        KdeFileRow{"notANumber", "[KDE]\nAnimationDurationFactor=none\n", false},
        KdeFileRow{"empty", "", false}),
    [](const testing::TestParamInfo<KdeFileRow>& info) { return std::string(info.param.name); });

TEST_F(DesktopReduceMotionTest, theUsersKdeFileComesBeforeTheSystemsAndAMissingFileIsSkipped)
{
    const QString missing = m_folder.filePath(QStringLiteral("absent"));
    const QString userFaster = kdeGlobals("[KDE]\nAnimationDurationFactor=0.5\n", QStringLiteral("user"));
    const QString userSilent = kdeGlobals("[KDE]\nSingleClick=true\n", QStringLiteral("userSilent"));
    const QString system = kdeGlobals("[KDE]\nAnimationDurationFactor=0\n", QStringLiteral("system"));
    const QDBusConnection noBus(QStringLiteral("no-bus"));
    // The missing file is skipped and the user's 0.5 decides, so the system's 0 isn't reached.
    EXPECT_FALSE(DesktopReduceMotion(noBus, QString(), {missing, userFaster, system}).isReduced());
    // The user's file has a KDE group but no factor, so the search goes on to the system's 0.
    EXPECT_TRUE(DesktopReduceMotion(noBus, QString(), {missing, userSilent, system}).isReduced());
    // With no source left, motion is not reduced.
    EXPECT_FALSE(DesktopReduceMotion(noBus, QString(), {missing}).isReduced());
}

// What the portal holds, what the KDE file says and the expected result. An empty kdeFile means
// that no file is passed at all.
struct PortalRow {
    const char* name;
    FakePortalSettings::Groups groups;
    QByteArray kdeFile;
    bool reduced;
};

void PrintTo(const PortalRow& row, std::ostream* out)
{
    *out << row.name;
}


class DesktopReduceMotionPortalTest : public DesktopReduceMotionTest, public testing::WithParamInterface<PortalRow> {};

TEST_P(DesktopReduceMotionPortalTest, followsThePortalsSettings)
{
    startPortal(GetParam().groups);
    QStringList files;
    if (!GetParam().kdeFile.isEmpty())
        files << kdeGlobals(GetParam().kdeFile);
    const auto motion = readDesktop(files);
    EXPECT_EQ(motion->isReduced(), GetParam().reduced);
}

// One source asking is enough: GNOME's animations off win over a standard key of 0. Of the
// standard key's values just 1 reduces, so 7 counts as no preference. The KDE factor may come as
// text or as a number. A portal factor of 1.0 beats a file's 0, but a portal with no KDE factor
// leaves the file in charge. The right key in a foreign group is ignored.
INSTANTIATE_TEST_SUITE_P(
    Settings, DesktopReduceMotionPortalTest,
    testing::Values(
        PortalRow{"nothingSet", {}, {}, false},
        PortalRow{"standardKeyReduced", {{kAppearance, {{QStringLiteral("reduced-motion"), 1u}}}}, {}, true},
        PortalRow{"standardKeyNoPreference", {{kAppearance, {{QStringLiteral("reduced-motion"), 0u}}}}, {}, false},
        PortalRow{"standardKeyUnknownValue", {{kAppearance, {{QStringLiteral("reduced-motion"), 7u}}}}, {}, false},
        PortalRow{"gnomeAnimationsOff", {{kGnome, {{QStringLiteral("enable-animations"), false}}}}, {}, true},
        PortalRow{"gnomeAnimationsOn", {{kGnome, {{QStringLiteral("enable-animations"), true}}}}, {}, false},
        PortalRow{"gnomeOffDespiteTheStandardKey",
                  {{kAppearance, {{QStringLiteral("reduced-motion"), 0u}}},
                   {kGnome, {{QStringLiteral("enable-animations"), false}}}},
                  {},
                  true},
        PortalRow{"kdeFactorAsText", {{kKde, {{QStringLiteral("AnimationDurationFactor"), QStringLiteral("0")}}}}, {}, true},
        PortalRow{"kdeFactorAsNumber", {{kKde, {{QStringLiteral("AnimationDurationFactor"), 0.0}}}}, {}, true},
        PortalRow{"kdePortalOverTheFile", {{kKde, {{QStringLiteral("AnimationDurationFactor"), 1.0}}}},
                  "[KDE]\nAnimationDurationFactor=0\n", false},
        PortalRow{"kdeFileWhereThePortalIsSilent", {{kGnome, {{QStringLiteral("enable-animations"), true}}}},
                  "[KDE]\nAnimationDurationFactor=0\n", true},
        PortalRow{"groupsNotAskedFor", {{QStringLiteral("org.example"), {{QStringLiteral("reduced-motion"), 1u}}}}, {},
                  false}),
    [](const testing::TestParamInfo<PortalRow>& info) { return std::string(info.param.name); });

TEST_F(DesktopReduceMotionTest, reportsEachChangeThePortalAnnouncesOnce)
{
    startPortal({{kGnome, {{QStringLiteral("enable-animations"), true}}}});
    const auto motion = readDesktop();
    EXPECT_FALSE(motion->isReduced());

    m_portal->change(kGnome, QStringLiteral("enable-animations"), false);
    // Waits for the first change to be taken in before the next ones are sent.
    ASSERT_TRUE(waitUntil([&] { return motion->isReduced(); }));
    // Still reduced while either asks for it.
    m_portal->change(kAppearance, QStringLiteral("reduced-motion"), 1u);
    // Sent after the standard key went to 1, so one source asks for less motion throughout. In the
    // opposite order the setting would drop to false and return, adding two reports.
    m_portal->change(kGnome, QStringLiteral("enable-animations"), true);
    m_portal->change(QStringLiteral("org.freedesktop.appearance"), QStringLiteral("color-scheme"), 1u);
    spinFor(150);
    EXPECT_TRUE(motion->isReduced());
    m_portal->change(kAppearance, QStringLiteral("reduced-motion"), 0u);
    ASSERT_TRUE(waitUntil([&] { return !motion->isReduced(); }));
    // Leaves time for a surplus report to arrive before the list is compared.
    spinFor(50);
    // Five announcements, but the combined result changed twice.
    EXPECT_THAT(m_changes, ElementsAre(true, false));
}

TEST_F(DesktopReduceMotionTest, aPortalAnswerThatReducesMotionIsReportedAsAChange)
{
    startPortal({{kAppearance, {{QStringLiteral("reduced-motion"), 1u}}}});
    const auto motion = readDesktop();
    EXPECT_TRUE(motion->isReduced());
    // The setting starts as not reduced and learns better from the portal's reply, so the handler
    // hears of it once.
    EXPECT_THAT(m_changes, ElementsAre(true));
}

TEST_F(DesktopReduceMotionTest, withoutAPortalTheKdeFileDecidesAndNothingChanges)
{
    // No portal was started, so readDesktop() skips its wait for a read.
    const auto motion = readDesktop({kdeGlobals("[KDE]\nAnimationDurationFactor=0\n")});
    spinFor(200);
    EXPECT_TRUE(motion->isReduced());
    // The file's answer was in place before the handler was set, so it is not a change, and the
    // absent portal must not undo it.
    EXPECT_THAT(m_changes, IsEmpty());
}

} // namespace
