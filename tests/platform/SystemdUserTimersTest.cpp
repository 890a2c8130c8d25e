/*
 * Checks how notices are handed to systemd user timers, using shell scripts in a temporary folder
 * instead of the real programs. The scripts append their arguments to a log, which the tests read
 * back to see which commands were started and in what order. The first tests drive
 * SystemdUserTimers directly. The later ones go through FreedesktopNotifications with a fake
 * notification server on the session bus, so they see both the notices shown by the program and
 * the timers started and stopped for them. Commands run in other processes, so the tests wait
 * before they read the log.
 */
#include "platform/SystemdUserTimers.h"

#include "EventLoopWait.h"
#include "FakeNotificationServer.h"
#include "platform/FreedesktopNotifications.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// Stand-ins for systemd-run, systemctl and busctl that write down how they were called,
// one call a line: the stand-in's name, then the arguments, separated by tabs.
class StandInPrograms {
public:
    // Lays out what options() points at: a runtime folder holding systemd/private, and the three
    // scripts. A plain empty file takes the place of the manager's socket, and the availability
    // test expects that to be enough.
    StandInPrograms()
    {
        QDir(m_folder.path()).mkpath(QStringLiteral("runtime/systemd"));
        QFile socket(m_folder.filePath(QStringLiteral("runtime/systemd/private")));
        socket.open(QIODevice::WriteOnly);
        for (const char* name : {"systemd-run", "systemctl", "busctl"})
            write(QString::fromLatin1(name));
    }

    // Points the class under test at the scripts and the made-up runtime folder. A notice due
    // sooner than shortestHandOverMs is not handed over, so tests with very short delays pass 0.
    SystemdUserTimers::Options options(qint64 shortestHandOverMs = 5000) const
    {
        SystemdUserTimers::Options options;
        options.run = m_folder.filePath(QStringLiteral("systemd-run"));
        options.control = m_folder.filePath(QStringLiteral("systemctl"));
        options.bus = m_folder.filePath(QStringLiteral("busctl"));
        options.runtimeFolder = m_folder.filePath(QStringLiteral("runtime"));
        options.shortestHandOverMs = shortestHandOverMs;
        return options;
    }

    // Every call so far, each as its program's name and its arguments.
    std::vector<QStringList> calls() const
    {
        // The log is created by the first script that runs, so a missing file means that nothing
        // has been called yet and gives an empty list.
        QFile log(m_folder.filePath(QStringLiteral("calls.log")));
        std::vector<QStringList> calls;
        if (!log.open(QIODevice::ReadOnly))
            return calls;
        // Each call ends in a newline, so the split leaves an empty last piece, which is skipped.
        for (const QByteArray& line : log.readAll().split('\n')) {
            if (!line.isEmpty())
                calls.push_back(QString::fromUtf8(line).split(u'\t'));
        }
        return calls;
    }

    // Returns once at least this many calls are logged, so it can't show that no more will follow.
    // Tests that need an exact number spin a little longer before counting.
    bool waitForCalls(std::size_t count) const
    {
        return waitUntil([&] { return calls().size() >= count; });
    }

    QString path(const QString& name) const { return m_folder.filePath(name); }

private:
    // Writes one script, with %1 as its own name and %2 as the log's path. The quoted "$@" keeps
    // an argument with spaces in one piece, and the tab before each argument lets calls() split
    // the line again. ASSERT_TRUE has to return from a void function, so it can stand here but not
    // in the constructor.
    void write(const QString& name)
    {
        QFile script(m_folder.filePath(name));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(QStringLiteral("#!/bin/sh\n"
                                    "{ printf '%s' '%1'; for a in \"$@\"; do printf '\\t%s' \"$a\"; done; echo; } >> '%2'\n")
                         .arg(name, m_folder.filePath(QStringLiteral("calls.log")))
                         .toUtf8());
        // Closing flushes the buffered text and gives up the write handle. Linux can refuse to run
        // a file that is still open for writing.
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // Deletes the scripts and the log when destroyed, so this object has to outlive the timers
    // that run them. The tests therefore declare it before their SystemdUserTimers, or hold it in
    // the fixture.
    QTemporaryDir m_folder;
};

qint64 now() { return QDateTime::currentMSecsSinceEpoch(); }

} // namespace

// Starts from a setup that counts as available and breaks one condition at a time: first the
// runtime folder, then the path of the program that starts timers.
TEST(SystemdUserTimers, NeedsARunningUserManagerAndItsPrograms)
{
    StandInPrograms programs;
    EXPECT_TRUE(SystemdUserTimers(programs.options()).isAvailable());

    SystemdUserTimers::Options noManager = programs.options();
    noManager.runtimeFolder = programs.path(QStringLiteral("elsewhere"));
    EXPECT_FALSE(SystemdUserTimers(noManager).isAvailable());

    SystemdUserTimers::Options noProgram = programs.options();
    noProgram.run = programs.path(QStringLiteral("no-such-program"));
    EXPECT_FALSE(SystemdUserTimers(noProgram).isAvailable());
}

TEST(SystemdUserTimers, UnitNamesKeepOnlyLettersDigitsAndHyphens)
{
    // The dot, the semicolon and the space each become a hyphen and capitals become small letters.
    // The hyphen before "rf" stays, so together with the replaced space it gives "rm--rf". The due
    // time in milliseconds ends the name, so a new due time for the same id gives a new unit.
    EXPECT_EQ(SystemdUserTimers::unitName(QStringLiteral("focus.ABC-12;rm -rf"), 1700000000123),
              QStringLiteral("hearthnook-focus-abc-12-rm--rf-1700000000123"));
}

TEST(SystemdUserTimers, StartsATimerThatSendsTheSameNoticeAfterTheGrace)
{
    StandInPrograms programs;
    SystemdUserTimers timers(programs.options());
    const qint64 due = QDateTime(QDate(2027, 1, 2), QTime(3, 4, 5, 500), Qt::UTC).toMSecsSinceEpoch();
    // The third argument stands for the current time. Setting it a minute before the due time puts
    // the notice well past the 5000 ms limit, whatever the real clock says.
    timers.start(QStringLiteral("focus.A"), due, due - 60'000, QStringLiteral("다락별"), QStringLiteral("집중 시간이 끝났어요"),
                 QStringLiteral("수고했어요. 잠시 쉬어 갈까요?"));
    ASSERT_TRUE(programs.waitForCalls(1));
    const QStringList call = programs.calls().front();
    const QString unit = SystemdUserTimers::unitName(QStringLiteral("focus.A"), due);
    // The unit is remembered under the notice's id, which is how a later stop can find it.
    EXPECT_EQ(timers.unitOf(QStringLiteral("focus.A")), unit);
    // 03:04:05.5 plus two seconds, rounded up to the second.
    EXPECT_EQ(call.mid(0, 8),
              (QStringList{QStringLiteral("systemd-run"), QStringLiteral("--user"), QStringLiteral("--quiet"),
                           QStringLiteral("--collect"), QStringLiteral("--unit=") + unit,
                           QStringLiteral("--on-calendar=2027-01-02 03:04:08 UTC"),
                           QStringLiteral("--timer-property=AccuracySec=1s"), QStringLiteral("--")}));
    // Every text stays one argument of its own: the title with its space, the body with
    // its punctuation.
    EXPECT_EQ(call.mid(8, 10), (QStringList{programs.path(QStringLiteral("busctl")), QStringLiteral("--user"),
                                            QStringLiteral("call"), QStringLiteral("org.freedesktop.Notifications"),
                                            QStringLiteral("/org/freedesktop/Notifications"),
                                            QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"),
                                            QStringLiteral("susssasa{sv}i"), QStringLiteral("다락별"), QStringLiteral("0")}));
    // Positions 0 to 7 are systemd-run and its options, and 8 to 17 are the busctl call up to the
    // replaced id 0. Position 18 therefore starts the rest of Notify's arguments: icon, summary
    // and body.
    EXPECT_EQ(call.mid(18, 3), (QStringList{QStringLiteral("hearthnook"), QStringLiteral("집중 시간이 끝났어요"),
                                            QStringLiteral("수고했어요. 잠시 쉬어 갈까요?")}));
    EXPECT_THAT(call, Contains(QStringLiteral("desktop-entry")));
}

// A notice due in 4000 ms is under the 5000 ms limit, so no timer is started. Stopping it must not
// run systemctl either, since there is no unit to stop.
TEST(SystemdUserTimers, KeepsNoticesDueSoonToTheProgram)
{
    StandInPrograms programs;
    SystemdUserTimers timers(programs.options());
    timers.start(QStringLiteral("focus.A"), now() + 4000, now(), QStringLiteral("다락별"), QStringLiteral("t"), QStringLiteral("b"));
    timers.stop(QStringLiteral("focus.A"));
    // Gives a wrongly started process time to write its line. Without the wait, the log could be
    // empty just because it was read too early.
    spinFor(300);
    EXPECT_THAT(programs.calls(), IsEmpty());
}

// On a private bus under dbus-run-session, with a fake notification server.
class HandedOverNotices : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_server.start()); }

    // The calls of one program, by its stand-in's name.
    std::vector<QStringList> callsOf(const QString& name) const
    {
        std::vector<QStringList> calls;
        for (const QStringList& call : m_programs.calls()) {
            if (call.front() == name)
                calls.push_back(call);
        }
        return calls;
    }

    FakeNotificationServer m_server;
    // Fixture members outlive the locals of the test body, so the scripts still exist while the
    // timers and the notification center are destroyed.
    StandInPrograms m_programs;
};

// Delays of 600 and 300 seconds are far over the 5000 ms limit, so both requests are handed over.
// Four calls are expected: a start and a stop for each of the two units.
TEST_F(HandedOverNotices, StopWhenTheRequestIsRemovedOrReplaced)
{
    SystemdUserTimers timers(m_programs.options());
    FreedesktopNotifications center(QStringLiteral("다락별"), QDBusConnection::sessionBus(), &timers);
    center.add(NotificationRequest{QStringLiteral("focus.A"), QStringLiteral("t"), QStringLiteral("b"), 600}, [] {});
    const QString first = timers.unitOf(QStringLiteral("focus.A"));
    ASSERT_FALSE(first.isEmpty());
    // A new end for the same desk replaces the timer.
    center.add(NotificationRequest{QStringLiteral("focus.A"), QStringLiteral("t"), QStringLiteral("b"), 300}, [] {});
    const QString second = timers.unitOf(QStringLiteral("focus.A"));
    EXPECT_NE(second, first);
    center.remove({QStringLiteral("focus.A")});
    EXPECT_TRUE(timers.unitOf(QStringLiteral("focus.A")).isEmpty());
    ASSERT_TRUE(m_programs.waitForCalls(4));
    // Lets a surplus call arrive, so that the exact counts below mean something.
    spinFor(100);
    EXPECT_EQ(callsOf(QStringLiteral("systemd-run")).size(), 2u);
    const auto stops = callsOf(QStringLiteral("systemctl"));
    ASSERT_EQ(stops.size(), 2u);
    EXPECT_EQ(stops[0].last(), first + QStringLiteral(".timer"));
    EXPECT_EQ(stops[1].last(), second + QStringLiteral(".timer"));
    EXPECT_THAT(m_server.notices(), IsEmpty());
}

// With a limit of 0, even a notice due in 0.2 seconds gets a timer. The timer is set at least two
// seconds after the due time, which leaves the running program time to show the notice itself and
// then stop the unit, so the user doesn't see it twice.
TEST_F(HandedOverNotices, ShownByTheRunningProgramStopsItsTimer)
{
    SystemdUserTimers timers(m_programs.options(0));
    FreedesktopNotifications center(QStringLiteral("다락별"), QDBusConnection::sessionBus(), &timers);
    center.add(NotificationRequest{QStringLiteral("focus.A"), QStringLiteral("t"), QStringLiteral("b"), 0.2}, [] {});
    const QString unit = timers.unitOf(QStringLiteral("focus.A"));
    ASSERT_FALSE(unit.isEmpty());
    ASSERT_TRUE(waitUntil([&] { return !m_server.notices().empty(); }));
    ASSERT_TRUE(m_programs.waitForCalls(2));
    const auto stops = callsOf(QStringLiteral("systemctl"));
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops[0].last(), unit + QStringLiteral(".timer"));
}

// The limit is 0 here too, so the short delay can't be what keeps the timer from starting. The
// missing runtime folder is the only difference from the test above, and the notice must still
// reach the server.
TEST_F(HandedOverNotices, WithoutAUserManagerStayInTheProgram)
{
    SystemdUserTimers::Options options = m_programs.options(0);
    options.runtimeFolder = m_programs.path(QStringLiteral("elsewhere"));
    SystemdUserTimers timers(options);
    FreedesktopNotifications center(QStringLiteral("다락별"), QDBusConnection::sessionBus(), &timers);
    center.add(NotificationRequest{QStringLiteral("focus.A"), QStringLiteral("t"), QStringLiteral("b"), 0.2}, [] {});
    ASSERT_TRUE(waitUntil([&] { return !m_server.notices().empty(); }));
    spinFor(200);
    EXPECT_THAT(m_programs.calls(), IsEmpty());
}
