#include "platform/SingleInstance.h"

#include "EventLoopWait.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <utime.h>

namespace {

QString socketIn(const QString& folder)
{
    return QDir(folder).filePath(QStringLiteral("hearthnook-test.socket"));
}

// In a folder that does not exist yet, as on a first launch.
QString lockIn(const QString& folder)
{
    return QDir(folder).filePath(QStringLiteral("data/Hearthnook/hearthnook.lock"));
}

using Outcome = SingleInstance::Outcome;

} // namespace

// Names the outcome in failure messages.
void PrintTo(Outcome outcome, std::ostream* out)
{
    switch (outcome) {
    case Outcome::running: *out << "running"; return;
    case Outcome::runningWithoutShelf: *out << "runningWithoutShelf"; return;
    case Outcome::handedOver: *out << "handedOver"; return;
    }
}

namespace {

// Binds a socket at the path and closes it, as a copy that died leaves it.
void leaveSocketBehind(const QString& name)
{
    const QByteArray path = QFile::encodeName(name);
    const int leftover = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(leftover, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(static_cast<size_t>(path.size()), sizeof address.sun_path);
    memcpy(address.sun_path, path.constData(), static_cast<size_t>(path.size()));
    ASSERT_EQ(bind(leftover, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    close(leftover);
    ASSERT_TRUE(QFileInfo::exists(name));
}

class SingleInstanceTest : public testing::Test {
protected:
    SingleInstance& first()
    {
        if (!m_first) {
            m_first = std::make_unique<SingleInstance>(socketIn(m_folder.path()), m_lockFile);
            QObject::connect(m_first.get(), &SingleInstance::showStudioRequested, [this] { ++m_requests; });
        }
        return *m_first;
    }

    Outcome launchAgain() const { return launchAgainWith(m_lockFile); }

    Outcome launchAgainWith(const QString& lockFile) const
    {
        SingleInstance later(socketIn(m_folder.path()), lockFile);
        return later.tryBecomePrimary();
    }

    // A lock file that no user, root included, can make: its folder would have to be
    // made inside a plain file.
    QString unmakableLock()
    {
        QFile plain(m_folder.filePath(QStringLiteral("plain")));
        EXPECT_TRUE(plain.open(QIODevice::WriteOnly));
        return QDir(plain.fileName()).filePath(QStringLiteral("Hearthnook/hearthnook.lock"));
    }

    // Sends the bytes the way any program could, then hangs up. Whether all of a flood
    // gets through is up to the copy listening.
    void sendRaw(const QByteArray& bytes) const
    {
        QLocalSocket client;
        client.connectToServer(socketIn(m_folder.path()));
        ASSERT_TRUE(client.waitForConnected(1000));
        client.write(bytes);
        client.waitForBytesWritten(1000);
        client.disconnectFromServer();
    }

    QTemporaryDir m_folder;
    QString m_lockFile = lockIn(m_folder.path());
    std::unique_ptr<SingleInstance> m_first;
    int m_requests = 0;
};

TEST_F(SingleInstanceTest, aLaterLaunchIsRefusedAndAsksTheRunningCopyForTheStudio)
{
    ASSERT_EQ(first().tryBecomePrimary(), Outcome::running);
    EXPECT_TRUE(first().isListening());
    EXPECT_EQ(launchAgain(), Outcome::handedOver);
    EXPECT_EQ(launchAgain(), Outcome::handedOver);
    EXPECT_TRUE(waitUntil([&] { return m_requests == 2; }));
    spinFor(100);
    EXPECT_EQ(m_requests, 2);
}

TEST_F(SingleInstanceTest, theSocketIsTheUsersAlone)
{
    ASSERT_EQ(first().tryBecomePrimary(), Outcome::running);
    struct stat status{};
    ASSERT_EQ(stat(QFile::encodeName(socketIn(m_folder.path())).constData(), &status), 0);
    EXPECT_TRUE(S_ISSOCK(status.st_mode));
    EXPECT_EQ(status.st_mode & (S_IRWXG | S_IRWXO), 0u);
    EXPECT_EQ(status.st_uid, geteuid());
}

TEST_F(SingleInstanceTest, theNextLaunchBecomesTheRunningCopyOnceTheFirstHasQuit)
{
    ASSERT_EQ(first().tryBecomePrimary(), Outcome::running);
    m_first.reset();
    EXPECT_FALSE(QFileInfo::exists(socketIn(m_folder.path()))) << "a copy that quits takes its socket along";
    SingleInstance next(socketIn(m_folder.path()), lockIn(m_folder.path()));
    EXPECT_EQ(next.tryBecomePrimary(), Outcome::running);
    EXPECT_TRUE(next.isListening());
}

TEST_F(SingleInstanceTest, aRunningCopyKeepsItsPlaceLongAfterItsLockWasWritten)
{
    ASSERT_EQ(first().tryBecomePrimary(), Outcome::running);
    // The running copy never touches its lock again; a day-old lock is still its own.
    const time_t dayAgo = time(nullptr) - 24 * 60 * 60;
    const utimbuf times{dayAgo, dayAgo};
    ASSERT_EQ(utime(QFile::encodeName(lockIn(m_folder.path())).constData(), &times), 0);
    EXPECT_EQ(launchAgain(), Outcome::handedOver);
}

TEST_F(SingleInstanceTest, aSocketLeftBehindWithNobodyListeningIsReplaced)
{
    ASSERT_NO_FATAL_FAILURE(leaveSocketBehind(socketIn(m_folder.path())));

    ASSERT_EQ(first().tryBecomePrimary(), Outcome::running);
    EXPECT_TRUE(first().isListening());
    EXPECT_EQ(launchAgain(), Outcome::handedOver);
    EXPECT_TRUE(waitUntil([&] { return m_requests == 1; }));
}

TEST_F(SingleInstanceTest, withoutALockTheSecondLaunchStillFindsTheFirstThroughTheSocket)
{
    m_lockFile = unmakableLock();
    ASSERT_EQ(first().tryBecomePrimary(), Outcome::running);
    EXPECT_TRUE(first().isListening());
    EXPECT_EQ(launchAgain(), Outcome::handedOver);
    EXPECT_TRUE(waitUntil([&] { return m_requests == 1; }));
    // A launch that does get the lock (the folder works again) finds the running copy
    // too, rather than replacing its socket and writing the shelf beside it.
    EXPECT_EQ(launchAgainWith(lockIn(m_folder.path())), Outcome::handedOver);
    EXPECT_TRUE(waitUntil([&] { return m_requests == 2; }));
    EXPECT_TRUE(first().isListening());
    EXPECT_EQ(launchAgain(), Outcome::handedOver);
    EXPECT_TRUE(waitUntil([&] { return m_requests == 3; }));
}

TEST_F(SingleInstanceTest, withNeitherLockNorSocketALaunchRunsWithoutTheShelf)
{
    m_lockFile = unmakableLock();
    // Without the lock, a socket nobody answers on may be a copy that is still setting
    // up: it is left alone.
    ASSERT_NO_FATAL_FAILURE(leaveSocketBehind(socketIn(m_folder.path())));
    EXPECT_EQ(first().tryBecomePrimary(), Outcome::runningWithoutShelf);
    EXPECT_FALSE(first().isListening());
    EXPECT_TRUE(QFileInfo::exists(socketIn(m_folder.path())));

    // Nor when the socket cannot be made at all.
    SingleInstance nowhere(QDir(m_folder.path()).filePath(QStringLiteral("missing/hearthnook.socket")), m_lockFile);
    EXPECT_EQ(nowhere.tryBecomePrimary(), Outcome::runningWithoutShelf);
    EXPECT_FALSE(nowhere.isListening());
}

struct RequestRow {
    const char* name;
    QByteArray bytes;
    bool shows;
};

// Names the row in test listings instead of dumping its bytes.
void PrintTo(const RequestRow& row, std::ostream* out)
{
    *out << row.name;
}


class SingleInstanceRequestTest : public SingleInstanceTest, public testing::WithParamInterface<RequestRow> {};

TEST_P(SingleInstanceRequestTest, onlyTheExactRequestShowsTheStudio)
{
    ASSERT_EQ(first().tryBecomePrimary(), Outcome::running);
    sendRaw(GetParam().bytes);
    if (GetParam().shows) {
        EXPECT_TRUE(waitUntil([&] { return m_requests == 1; }));
    }
    spinFor(200);
    EXPECT_EQ(m_requests, GetParam().shows ? 1 : 0);
    // A client that was turned away leaves the copy listening for the next.
    EXPECT_EQ(launchAgain(), Outcome::handedOver);
    EXPECT_TRUE(waitUntil([&] { return m_requests == (GetParam().shows ? 2 : 1); }));
}

INSTANTIATE_TEST_SUITE_P(Requests, SingleInstanceRequestTest,
                         testing::Values(RequestRow{"theRequest", "show-studio\n", true},
                                         RequestRow{"withoutItsEnd", "show-studio", false},
                                         RequestRow{"followedByMore", "show-studio\nquit\n", false},
                                         RequestRow{"inCapitals", "SHOW-STUDIO\n", false},
                                         RequestRow{"somethingElse", "open /etc/passwd\n", false},
                                         RequestRow{"nothing", "", false},
                                         RequestRow{"aFlood", QByteArray(100'000, 'x'), false}),
                         [](const testing::TestParamInfo<RequestRow>& info) { return std::string(info.param.name); });

TEST_F(SingleInstanceTest, aClientThatNeverHangsUpDoesNotHoldUpTheNextLaunch)
{
    ASSERT_EQ(first().tryBecomePrimary(), Outcome::running);
    QLocalSocket silent;
    silent.connectToServer(socketIn(m_folder.path()));
    ASSERT_TRUE(silent.waitForConnected(1000));
    silent.write("show-studio\n");
    ASSERT_TRUE(silent.waitForBytesWritten(1000));
    EXPECT_EQ(launchAgain(), Outcome::handedOver);
    EXPECT_TRUE(waitUntil([&] { return m_requests == 1; }));
    // Cut off after a while without counting what it sent.
    EXPECT_TRUE(waitUntil([&] { return silent.state() == QLocalSocket::UnconnectedState; }, 4000));
    spinFor(50);
    EXPECT_EQ(m_requests, 1);
}

TEST(SingleInstanceStandardPlacesTest, theSocketNamesTheUserAndLivesInTheRuntimeFolderWhenThereIsOne)
{
    const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
    const QString user = QString::number(geteuid());
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    const QString inRuntime = SingleInstance::standardSocketName();
    qunsetenv("XDG_RUNTIME_DIR");
    const QString withoutRuntime = SingleInstance::standardSocketName();
    if (!saved.isNull())
        qputenv("XDG_RUNTIME_DIR", saved);

    EXPECT_EQ(QFileInfo(inRuntime).absolutePath(), QDir(runtime.path()).absolutePath());
    EXPECT_TRUE(QFileInfo(inRuntime).fileName().contains(user));
    EXPECT_FALSE(withoutRuntime.contains(u'/'));
    EXPECT_TRUE(withoutRuntime.contains(user));
}

// The copy that crashes runs in a process of its own, started afresh, which finds the
// folder through the environment.
constexpr const char* kCrashFolder = "HEARTHNOOK_TEST_CRASHED_COPY_FOLDER";

[[noreturn]] void becomePrimaryAndCrash(const QString& folder)
{
    SingleInstance copy(socketIn(folder), lockIn(folder));
    std::_Exit(copy.tryBecomePrimary() == Outcome::running && copy.isListening() ? 0 : 1);
}

TEST(SingleInstanceCrashTest, aCopyThatCrashedLeavesNothingInTheWayOfTheNext)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    std::unique_ptr<QTemporaryDir> folder;
    QString path = qEnvironmentVariable(kCrashFolder);
    if (path.isEmpty()) {
        folder = std::make_unique<QTemporaryDir>();
        path = folder->path();
        qputenv(kCrashFolder, QFile::encodeName(path));
    }
    EXPECT_EXIT(becomePrimaryAndCrash(path), testing::ExitedWithCode(0), "");
    qunsetenv(kCrashFolder);
    ASSERT_TRUE(QFileInfo::exists(lockIn(path)));
    ASSERT_TRUE(QFileInfo::exists(socketIn(path)));

    SingleInstance next(socketIn(path), lockIn(path));
    int requests = 0;
    QObject::connect(&next, &SingleInstance::showStudioRequested, [&] { ++requests; });
    ASSERT_EQ(next.tryBecomePrimary(), Outcome::running);
    EXPECT_TRUE(next.isListening());
    SingleInstance later(socketIn(path), lockIn(path));
    EXPECT_EQ(later.tryBecomePrimary(), Outcome::handedOver);
    EXPECT_TRUE(waitUntil([&] { return requests == 1; }));
}

} // namespace
