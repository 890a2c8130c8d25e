/*
 * Checks that the shelf file survives a writer killed at a random moment. Each trial forks a child
 * that commits credits in a loop, kills it after up to 4 milliseconds, and loads the file in the
 * parent. The desks must be unchanged and the candy count must not fall from one trial to the
 * next.
 */
#include "desk/Storage.h"
#include "workbench/Workbench.h"

#include "fakes/FakeClock.h"
#include "fakes/FakeNotificationCenter.h"
#include "fakes/FakePreferences.h"
#include "fakes/FakeRandomSource.h"
#include "fakes/FakeScheduler.h"
#include "workbench/WorkbenchProbe.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Commits a credit of one candy after another until killed.
[[noreturn]] void commitForever(const Storage& storage)
{
    FakeClock clock;
    FakeScheduler scheduler(&clock);
    FakePreferences preferences;
    FakeNotificationCenter notifications;
    FakeRandomSource random;
    Workbench workbench(storage, Desk::starter(), {&clock, &scheduler, &preferences, nullptr, nullptr, &notifications, &random});
    // Leaving by _exit skips the exit handlers inherited from the parent. The parent sees a normal
    // exit instead of a signal and stops the test.
    if (workbench.readError())
        ::_exit(3);
    for (;;)
        WorkbenchProbe::commitForegroundCredit(workbench, 60);
}

int trialCount()
{
    const char* text = std::getenv("HEARTHNOOK_CRASH_TRIALS");
    // Text that is no number gives 0, which is raised to one trial.
    return text ? std::max(1, std::atoi(text)) : 2000;
}

} // namespace

// A save killed at any moment leaves the file holding a shelf that was committed: the
// one before or the one being written, never a part of either.
TEST(ShelfCrash, AKilledWriterLeavesACommittedShelf)
{
    QTemporaryDir folder;
    const Storage storage{folder.filePath(QStringLiteral("desk-shelf-v1.json"))};
    Shelf first = Shelf::withDesk(Desk::starter());
    for (int i = 0; i < 20; ++i)
        first.addDesk(QStringLiteral("책상 %1").arg(i)); // a file of a few kilobytes
    ASSERT_FALSE(storage.save(first));

    std::mt19937 chance(20261221);
    std::uniform_int_distribution<int> delay(0, 4000);
    std::int64_t stars = 0;
    const int trials = trialCount();
    for (int trial = 0; trial < trials; ++trial) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0)
            commitForever(storage);
        ::usleep(static_cast<useconds_t>(delay(chance)));
        ::kill(child, SIGKILL);
        // Waiting ensures that the child is gone before the file is read.
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself, status " << status;

        const auto loaded = storage.load();
        ASSERT_EQ(loaded.status, Storage::Loaded::Status::loaded) << "trial " << trial << ": " << loaded.error.toStdString();
        const Shelf& shelf = *loaded.shelf;
        ASSERT_EQ(shelf.desks, first.desks) << "trial " << trial;
        const std::int64_t now = shelf.prizeBook().stars;
        // Equal counts are fine, since the child may die before its first commit.
        ASSERT_GE(now, stars) << "trial " << trial << ": a committed credit was lost";
        stars = now;
    }
    EXPECT_GT(stars, 0) << "some commits went through";
    RecordProperty("trials", trials);
    // Each commit adds one candy, so the final count is the number of commits that survived.
    RecordProperty("commits", static_cast<int>(stars));
}
