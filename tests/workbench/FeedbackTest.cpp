/*
 * Tests the player for sound cues, music and haptic taps against recording fakes that log output
 * calls as text such as "play bead 0.83". Three switches are read from the preferences at creation
 * and written back when set. setActive only notes whether a window is visible; syncAudio, which
 * setting sound or music also triggers, turns that and the switches into one of "music on", "music
 * off" or "stop all". Taps depend on the haptics switch alone, not on sound or on a visible
 * window. takeCalls and takeTaps empty their record, so each check covers only what came after the
 * previous one.
 */
#include "workbench/Feedback.h"

#include "fakes/FakePreferences.h"
#include "fakes/RecordingHaptics.h"
#include "fakes/RecordingSoundOutput.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class FeedbackTest : public testing::Test {
protected:
    // Feedback gets plain pointers to the fixture's fakes. They outlive it, because each test
    // holds its Feedback in a local variable. Passing null for defaults stands for having no
    // preferences.
    std::unique_ptr<Feedback> make(Preferences* defaults)
    {
        return std::make_unique<Feedback>(defaults, &m_output, &m_haptics);
    }

    // A feedback player whose window is visible and whose audio has been brought in line.
    std::unique_ptr<Feedback> makeHeard()
    {
        auto feedback = make(&m_defaults);
        // The order matters: a sync made before the window counts as visible would leave cues
        // unheard.
        feedback->setActive(true);
        feedback->syncAudio();
        // Drops the call made by the sync, so tests begin with an empty record.
        m_output.takeCalls();
        return feedback;
    }

    FakePreferences m_defaults;
    RecordingSoundOutput m_output;
    RecordingHaptics m_haptics;
};

// ---- switches at creation ----

enum class Stored { nothing, yes, no, otherReadingTrue, otherReadingFalse };

// One switch at creation: what the store holds under key, and the value the switch must then have.
// The key also decides which getter the test reads.
struct StartRow {
    const char* key;
    Stored stored;
    bool expected;
};

// GoogleTest finds this overload by the type of its argument and uses it to describe a row in
// failure messages.
void PrintTo(const StartRow& row, std::ostream* out)
{
    // Indexed by the enum's value, so the texts must stay in the order in which Stored declares
    // its members.
    const char* stored[] = {"nothing", "true", "false", "a non-Bool read as true", "a non-Bool read as false"};
    *out << row.key << " holding " << stored[static_cast<int>(row.stored)];
}

class FeedbackStartTest : public FeedbackTest, public testing::WithParamInterface<StartRow> {};

TEST_P(FeedbackStartTest, readsEachSwitchByItsOwnRule)
{
    const StartRow row = GetParam();
    const QString key = QString::fromLatin1(row.key);
    switch (row.stored) {
    // The key stays unset, which leaves the switch at its default.
    case Stored::nothing: break;
    case Stored::yes: m_defaults.setBool(key, true); break;
    case Stored::no: m_defaults.setBool(key, false); break;
    case Stored::otherReadingTrue: m_defaults.storeNonBool(key, true); break;
    case Stored::otherReadingFalse: m_defaults.storeNonBool(key, false); break;
    }
    // Created only after the store is filled, because the switches are read at creation.
    const auto feedback = make(&m_defaults);
    // A key that is neither sound nor music falls through to haptics, so a row for a fourth switch
    // would need a branch here.
    const bool value = key == QLatin1String(Feedback::kSoundKey)   ? feedback->sound()
                     : key == QLatin1String(Feedback::kMusicKey)   ? feedback->music()
                                                                   : feedback->haptics();
    EXPECT_EQ(value, row.expected);
}

// Sound and haptics start on unless a real Bool false is stored, so a non-Bool that reads as false
// still gives true. Music starts off and follows the store's reading, so the same non-Bool gives
// false.
INSTANTIATE_TEST_SUITE_P(Switches, FeedbackStartTest,
                         testing::Values(StartRow{Feedback::kSoundKey, Stored::nothing, true},
                                         StartRow{Feedback::kSoundKey, Stored::no, false},
                                         StartRow{Feedback::kSoundKey, Stored::yes, true},
                                         // Not a Bool: sound stays at its default, whatever the store makes of it.
                                         StartRow{Feedback::kSoundKey, Stored::otherReadingFalse, true},
                                         StartRow{Feedback::kHapticsKey, Stored::nothing, true},
                                         StartRow{Feedback::kHapticsKey, Stored::no, false},
                                         StartRow{Feedback::kHapticsKey, Stored::otherReadingFalse, true},
                                         StartRow{Feedback::kMusicKey, Stored::nothing, false},
                                         StartRow{Feedback::kMusicKey, Stored::yes, true},
                                         // Music takes the store's reading of whatever is there.
                                         StartRow{Feedback::kMusicKey, Stored::otherReadingTrue, true},
                                         StartRow{Feedback::kMusicKey, Stored::otherReadingFalse, false}));

TEST_F(FeedbackTest, withoutPreferencesStartsWithSoundAndHapticsOnAndMusicOff)
{
    // The stored false would switch sound off if it were read; with a null store it must have no
    // effect.
    m_defaults.setBool(QString::fromLatin1(Feedback::kSoundKey), false);
    const auto feedback = make(nullptr);
    EXPECT_TRUE(feedback->sound());
    EXPECT_FALSE(feedback->music());
    EXPECT_TRUE(feedback->haptics());
}

TEST_F(FeedbackTest, creationStartsNoAudio)
{
    // With music stored as on and sound on by default, only the missing sync keeps the output
    // silent.
    m_defaults.setBool(QString::fromLatin1(Feedback::kMusicKey), true);
    const auto feedback = make(&m_defaults);
    EXPECT_THAT(m_output.takeCalls(), IsEmpty());
}

// ---- writing the switches ----

TEST_F(FeedbackTest, everyWriteIsRememberedAndSyncedButOnlyAChangeNotifies)
{
    const auto feedback = makeHeard();
    int soundSignals = 0;
    QObject::connect(feedback.get(), &Feedback::soundChanged, [&] { ++soundSignals; });
    const QString key = QString::fromLatin1(Feedback::kSoundKey);

    // Sound is on already, so no signal is sent, yet the value is stored and the audio synced
    // again. The sync reports "music off" because music is off by default.
    feedback->setSound(true);
    EXPECT_EQ(soundSignals, 0);
    EXPECT_EQ(m_defaults.writes(key), 1);
    EXPECT_THAT(m_output.takeCalls(), ElementsAre("music off"));

    feedback->setSound(false);
    EXPECT_EQ(soundSignals, 1);
    EXPECT_EQ(m_defaults.writes(key), 2);
    EXPECT_EQ(m_defaults.storedBool(key), false);
    EXPECT_THAT(m_output.takeCalls(), ElementsAre("stop all"));
}

TEST_F(FeedbackTest, switchingHapticsIsRememberedWithoutTouchingAudio)
{
    const auto feedback = makeHeard();
    int hapticsSignals = 0;
    QObject::connect(feedback.get(), &Feedback::hapticsChanged, [&] { ++hapticsSignals; });

    feedback->setHaptics(false);
    // The repeated value is written a second time but sends no second signal: two writes, one
    // notification.
    feedback->setHaptics(false);
    EXPECT_EQ(hapticsSignals, 1);
    EXPECT_EQ(m_defaults.writes(QString::fromLatin1(Feedback::kHapticsKey)), 2);
    EXPECT_THAT(m_output.takeCalls(), IsEmpty());
}

// ---- cues and taps ----

TEST_F(FeedbackTest, withNoWindowVisibleACueStillTapsButIsNotHeard)
{
    // setActive is not called, so the player still takes the windows to be hidden.
    const auto feedback = make(&m_defaults);
    feedback->syncAudio();
    m_output.takeCalls();

    feedback->play(Cue::select);
    EXPECT_THAT(m_haptics.takeTaps(), ElementsAre(HapticPattern::generic));
    EXPECT_THAT(m_output.takeCalls(), IsEmpty());
}

TEST_F(FeedbackTest, aWindowShownIsHeardOnlyAfterTheAudioIsSynced)
{
    const auto feedback = make(&m_defaults);
    feedback->syncAudio();
    m_output.takeCalls();

    feedback->setActive(true);
    feedback->play(Cue::bead, 0.83f);
    // The window is active, but the last sync found it hidden, and that result holds until the
    // next one.
    EXPECT_THAT(m_output.takeCalls(), IsEmpty());

    feedback->syncAudio();
    feedback->play(Cue::bead, 0.83f);
    // The cue played before the sync is not made up for: one "play" is logged for two calls to
    // play.
    EXPECT_THAT(m_output.takeCalls(), ElementsAre("music off", "play bead 0.83"));
}

TEST_F(FeedbackTest, hidingTheWindowsSilencesCuesAndMusic)
{
    m_defaults.setBool(QString::fromLatin1(Feedback::kMusicKey), true);
    const auto feedback = makeHeard();
    feedback->setActive(false);
    feedback->syncAudio();
    feedback->play(Cue::tone3);
    // A single entry shows both effects: the sync stopped everything, and the cue after it never
    // reached the output.
    EXPECT_THAT(m_output.takeCalls(), ElementsAre("stop all"));
}

// Every cue whose sound file's name begins with "snap" (compared exactly, so "snap2" counts)
// gives the alignment tap; every other cue the generic one.
class FeedbackTapTest : public FeedbackTest, public testing::WithParamInterface<Cue> {};

TEST_P(FeedbackTapTest, snapCuesGiveTheAlignmentTap)
{
    const auto feedback = makeHeard();
    feedback->play(GetParam());
    // The snap cues are listed by hand, so the expectation does not lean on the name rule it is
    // checking.
    static constexpr Cue kSnaps[] = {Cue::snap0, Cue::snap1, Cue::snap2, Cue::snap3,
                                     Cue::snap4, Cue::snap5, Cue::snap6, Cue::snap7};
    const bool snap = std::ranges::find(kSnaps, GetParam()) != std::end(kSnaps);
    const QString name = rawValue(GetParam());
    EXPECT_THAT(m_haptics.takeTaps(), ElementsAre(snap ? HapticPattern::alignment : HapticPattern::generic));
    // The trailing 1 is the second argument of play when a test leaves it out.
    EXPECT_THAT(m_output.takeCalls(), ElementsAre("play " + name + " 1"));
}

// Runs once for each entry of kAllCues, so a cue added there is tested without a change here. Its
// raw value becomes the test name and has to be unique and valid as one.
INSTANTIATE_TEST_SUITE_P(Cues, FeedbackTapTest, testing::ValuesIn(kAllCues),
                         [](const testing::TestParamInfo<Cue>& info) { return rawValue(info.param).toStdString(); });

TEST_F(FeedbackTest, theSnapCuesAreTheEightSeatingsInBuildOrder)
{
    const auto feedback = makeHeard();
    for (Part part : kAllParts) {
        feedback->play(snapCue(part));
        EXPECT_THAT(m_haptics.takeTaps(), ElementsAre(HapticPattern::alignment)) << rawValue(part).toStdString();
        // arg replaces only the %1 marker: a part at build position 3 must give "play snap3 1".
        // Both records are emptied on each pass, so every part is checked on its own.
        EXPECT_THAT(m_output.takeCalls(), ElementsAre(QStringLiteral("play snap%1 1").arg(buildPosition(part))));
    }
}

TEST_F(FeedbackTest, hapticsOffTapsNothingAndTheCueIsStillHeard)
{
    const auto feedback = makeHeard();
    feedback->setHaptics(false);
    feedback->play(Cue::snap4);
    EXPECT_THAT(m_haptics.takeTaps(), IsEmpty());
    EXPECT_THAT(m_output.takeCalls(), ElementsAre("play snap4 1"));
}

TEST_F(FeedbackTest, soundOffStillTaps)
{
    const auto feedback = makeHeard();
    feedback->setSound(false);
    // Switching sound off logs "stop all"; it is dropped here so that the empty check below is
    // about the cue.
    m_output.takeCalls();
    feedback->play(Cue::snap2, 1.12f);
    EXPECT_THAT(m_haptics.takeTaps(), ElementsAre(HapticPattern::alignment));
    EXPECT_THAT(m_output.takeCalls(), IsEmpty());
}

// ---- music ----

TEST_F(FeedbackTest, soundOffPausesTheMusicAndStopsCuesAndSoundOnBringsTheMusicBack)
{
    m_defaults.setBool(QString::fromLatin1(Feedback::kMusicKey), true);
    // Built without makeHeard, which would have thrown away the "music on" that this test expects.
    auto feedback = make(&m_defaults);
    feedback->setActive(true);
    feedback->syncAudio();
    feedback->play(Cue::boot);
    EXPECT_THAT(m_output.takeCalls(), ElementsAre("music on", "play boot 1"));

    feedback->setSound(false);
    feedback->play(Cue::boot);
    // Only the switch logs a call; the boot cue after it adds nothing.
    EXPECT_THAT(m_output.takeCalls(), ElementsAre("stop all"));

    feedback->setSound(true);
    // The music switch stayed on while sound was off, so turning sound on is enough to resume it.
    EXPECT_THAT(m_output.takeCalls(), ElementsAre("music on"));
}

TEST_F(FeedbackTest, musicNeedsSound)
{
    m_defaults.setBool(QString::fromLatin1(Feedback::kSoundKey), false);
    const auto feedback = makeHeard();
    feedback->setMusic(true);
    // Setting music still syncs, but with sound off the result is "stop all" and not "music on".
    EXPECT_THAT(m_output.takeCalls(), ElementsAre("stop all"));
}

TEST_F(FeedbackTest, musicOffWhileHeardPausesOnlyTheMusic)
{
    const auto feedback = makeHeard();
    feedback->setMusic(true);
    feedback->setMusic(false);
    // The second call is "music off" and not "stop all", so cues still playing are not cut short.
    EXPECT_THAT(m_output.takeCalls(), ElementsAre("music on", "music off"));
}

TEST_F(FeedbackTest, withoutAnOutputOrPerformerNothingBreaks)
{
    // Without an output or a haptics performer the calls have nowhere to go, but the switches must
    // still change.
    Feedback feedback(&m_defaults, nullptr, nullptr);
    feedback.setActive(true);
    feedback.syncAudio();
    feedback.setMusic(true);
    feedback.play(Cue::select);
    EXPECT_TRUE(feedback.music());
}

} // namespace
