/*
 * Checks which voices VoiceList gives up when a new cue starts, with plain numbers as voices.
 * Finished voices go first, and the oldest one still playing goes only if six would otherwise
 * remain.
 */
#include "platform/VoiceList.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// Voices are numbered in the order they started; the ones in `silent` no longer play.
struct Voices {
    VoiceList<int> list;
    std::set<int> silent;

    std::vector<int> start(int voice)
    {
        // Room is made before the new voice is added, so the new one can't be among those dropped.
        std::vector<int> dropped = list.makeRoom([this](const int& v) { return !silent.contains(v); });
        list.add(voice);
        return dropped;
    }
};

TEST(VoiceListTest, sevenQuickCuesStopTheFirstAndLeaveSixSounding)
{
    Voices voices;
    for (int voice = 1; voice <= 6; ++voice)
        EXPECT_THAT(voices.start(voice), IsEmpty());
    EXPECT_THAT(voices.start(7), ElementsAre(1));
    EXPECT_THAT(voices.list.voices(), ElementsAre(2, 3, 4, 5, 6, 7));
}

TEST(VoiceListTest, finishedVoicesAreDroppedFirstKeepingTheOrderOfTheRest)
{
    Voices voices;
    for (int voice = 1; voice <= 6; ++voice)
        voices.start(voice);
    // Dropping 2 and 5 leaves four voices, so the seventh cue stops none that still plays.
    voices.silent = {2, 5};
    EXPECT_THAT(voices.start(7), ElementsAre(2, 5));
    EXPECT_THAT(voices.list.voices(), ElementsAre(1, 3, 4, 6, 7));
}

TEST(VoiceListTest, stoppedVoicesStayListedUntilTheNextCue)
{
    Voices voices;
    voices.start(1);
    voices.start(2);
    voices.silent = {1, 2};
    EXPECT_THAT(voices.list.voices(), ElementsAre(1, 2));
    EXPECT_THAT(voices.start(3), ElementsAre(1, 2));
    EXPECT_THAT(voices.list.voices(), ElementsAre(3));
}

} // namespace
