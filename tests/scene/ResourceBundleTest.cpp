/*
 * Checks that the list of candidate folders starts with the one named by the environment variable,
 * and that the bundle chosen is the first listed folder holding a Sounds or an Art folder.
 */
#include "scene/ResourceBundle.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(ResourceBundle, TheEnvironmentComesFirst)
{
    const QByteArray before = qgetenv(ResourceBundle::kEnvironmentVariable);
    qputenv(ResourceBundle::kEnvironmentVariable, "/tmp/elsewhere");
    const QStringList candidates = ResourceBundle::candidates();
    // The variable is restored before the first assertion, because a failed ASSERT leaves the test
    // at once. A null array means it was not set at all, which differs from an empty value.
    if (before.isNull())
        qunsetenv(ResourceBundle::kEnvironmentVariable);
    else
        qputenv(ResourceBundle::kEnvironmentVariable, before);
    ASSERT_FALSE(candidates.isEmpty());
    EXPECT_EQ(candidates.first(), QStringLiteral("/tmp/elsewhere"));
    // The compiled-in build and install folders follow as fallbacks.
    EXPECT_GE(candidates.size(), 3);
}

TEST(ResourceBundle, TakesTheFirstFolderThatHoldsResources)
{
    QTemporaryDir empty;
    QTemporaryDir sounds;
    QTemporaryDir art;
    ASSERT_TRUE(empty.isValid() && sounds.isValid() && art.isValid());
    ASSERT_TRUE(QDir(sounds.path()).mkpath(QStringLiteral("Sounds")));
    ASSERT_TRUE(QDir(art.path()).mkpath(QStringLiteral("Art")));

    // Art stands before sounds here and after it in the next check, so the order of the list must
    // decide.
    EXPECT_EQ(ResourceBundle::firstBundle({QStringLiteral("/nonexistent/share/hearthnook"), empty.path(), art.path(), sounds.path()}),
              QDir(art.path()).absolutePath());
    EXPECT_EQ(ResourceBundle::firstBundle({sounds.path(), art.path()}), QDir(sounds.path()).absolutePath());
    EXPECT_TRUE(ResourceBundle::firstBundle({empty.path()}).isEmpty());
    EXPECT_TRUE(ResourceBundle::firstBundle({}).isEmpty());
}

} // namespace
