/*
 * Drives OpenAlSoundOutput against WAV files generated in a temporary folder and judges it by the
 * State that settledState() returns, not by ear. A test writes the files it needs, gives the
 * folder to an output, issues play, setMusic or stopAll calls, and only then reads the state,
 * which has to reflect the calls made before it. Cue and music names map to files called name.wav,
 * so leaving a file out is how a missing sound is staged. Tone lengths matter because playback is
 * in real time: long tones are still sounding when the state is read, short ones may have ended.
 */
#include "platform/OpenAlSoundOutput.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <cmath>
#include <thread>

#include <dlfcn.h>

// OpenAL runs on its output-less device here (see main.cpp): sources play in real time
// without a sound card.

namespace {

// A 16-bit PCM WAV file holding a quiet tone.
void writeTone(const QString& path, double seconds, int channels = 1)
{
    // The frame count is cut to a whole number: 0.05 s at 22050 Hz gives 1102 frames, so 2204 data
    // bytes in mono.
    constexpr int kRate = 22050;
    const auto frames = static_cast<quint32>(seconds * kRate);
    const quint32 dataBytes = frames * static_cast<quint32>(channels) * 2;
    QFile file(path);
    // A failure here returns from this helper only; the calling test carries on without the file.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    QDataStream out(&file);
    // WAV numbers are little-endian, while QDataStream writes big-endian by default.
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 44 header bytes minus 8, plus the data, so
    // 2240 for 2204 data bytes.
    out << quint32(36 + dataBytes);
    out.writeRawData("WAVEfmt ", 8);
    // The casts fix the width of each header field, since QDataStream writes as many bytes as the
    // type has.
    out << quint32(16) << quint16(1) << quint16(channels) << quint32(kRate)
        << quint32(kRate * channels * 2) << quint16(channels * 2) << quint16(16);
    out.writeRawData("data", 4);
    out << dataBytes;
    for (quint32 frame = 0; frame < frames; ++frame) {
        const auto sample = static_cast<qint16>(2000 * std::sin(frame * 0.05));
        for (int channel = 0; channel < channels; ++channel)
            out << sample;
    }
}

// Every cue the program plays, each with a rate it is played at.
const std::vector<std::pair<QString, float>>& everyCue()
{
    static const std::vector<std::pair<QString, float>> cues = [] {
        std::vector<std::pair<QString, float>> list = {
            {QStringLiteral("select"), 1.0f}, {QStringLiteral("select"), 0.76f}, {QStringLiteral("bead"), 0.83f},
            {QStringLiteral("bead"), 1.3f},   {QStringLiteral("boot"), 1.0f},    {QStringLiteral("cup"), 1.0f},
            {QStringLiteral("pet"), 1.27f},   {QStringLiteral("snap2"), 1.12f},
        };
        // Adds 16 entries to the 8 above, 24 in all, with the tones rising from rate 1.0 to 1.7.
        for (int i = 0; i < 8; ++i) {
            list.emplace_back(QStringLiteral("snap%1").arg(i), 1.0f);
            list.emplace_back(QStringLiteral("tone%1").arg(i), 1.0f + 0.1f * static_cast<float>(i));
        }
        return list;
    }();
    return cues;
}

class OpenAlSoundOutputTest : public testing::Test {
protected:
    QString sound(const QString& name) const { return m_folder.filePath(name + QStringLiteral(".wav")); }

    void writeEveryCue(double seconds)
    {
        // Cues listed at two rates are simply written twice; opening with WriteOnly replaces the
        // earlier file.
        for (const auto& [cue, rate] : everyCue())
            writeTone(sound(cue), seconds);
    }

    QTemporaryDir m_folder;
};

TEST_F(OpenAlSoundOutputTest, playsEveryCueAtItsRateWithoutAnAudioError)
{
    writeEveryCue(0.05);
    OpenAlSoundOutput output(m_folder.path());
    for (const auto& [cue, rate] : everyCue())
        output.play(cue, rate);
    const OpenAlSoundOutput::State state = output.settledState();
    EXPECT_TRUE(state.deviceOpen);
    EXPECT_FALSE(state.audioError);
    // Only a range can be checked: 24 cues of 0.05 s are started, and timing decides how many have
    // ended and been cleared. The last one started stays listed even once it has ended.
    EXPECT_GE(state.voices, 1);
    EXPECT_LE(state.voices, 6);
}

// Whether the named library is in this process already; it is not loaded by asking.
bool isLoaded(const char* library)
{
    void* handle = dlopen(library, RTLD_NOW | RTLD_NOLOAD);
    // A successful dlopen adds a reference even with RTLD_NOLOAD, so it is given back; otherwise
    // asking would keep the library loaded.
    if (handle)
        dlclose(handle);
    return handle != nullptr;
}

TEST_F(OpenAlSoundOutputTest, theAudioLibrariesAreOpenedByTheFirstSoundAndNotBefore)
{
    // Loaded libraries belong to the whole process, so this test can only observe the first load
    // when neither is present yet.
    if (isLoaded("libopenal.so.1") || isLoaded("libsndfile.so.1"))
        GTEST_SKIP() << "an earlier test in this process opened the audio libraries";
    writeTone(sound(QStringLiteral("cup")), 0.05);
    OpenAlSoundOutput output(m_folder.path());
    // Silence asked for and a cue without a file open nothing.
    output.stopAll();
    output.setMusic(false);
    output.play(QStringLiteral("nothing"), 1);
    // The state is read before the library checks so that the three calls have been dealt with;
    // checking sooner could pass merely because nothing had run yet.
    EXPECT_FALSE(output.settledState().deviceOpen);
    EXPECT_FALSE(isLoaded("libopenal.so.1"));
    EXPECT_FALSE(isLoaded("libsndfile.so.1"));

    output.play(QStringLiteral("cup"), 1);
    const OpenAlSoundOutput::State state = output.settledState();
    EXPECT_TRUE(state.deviceOpen);
    EXPECT_EQ(state.voices, 1);
    EXPECT_FALSE(state.audioError);
    EXPECT_TRUE(isLoaded("libopenal.so.1"));
    EXPECT_TRUE(isLoaded("libsndfile.so.1"));
}

TEST_F(OpenAlSoundOutputTest, sevenQuickCuesLeaveSixSounding)
{
    // Five seconds keeps the early cues sounding until the seventh starts, so one has to give way
    // to the limit rather than end by itself.
    writeTone(sound(QStringLiteral("bead")), 5);
    OpenAlSoundOutput output(m_folder.path());
    for (int i = 0; i < 7; ++i)
        output.play(QStringLiteral("bead"), 1);
    const OpenAlSoundOutput::State state = output.settledState();
    EXPECT_EQ(state.voices, 6);
    EXPECT_EQ(state.soundingVoices, 6);
    EXPECT_FALSE(state.audioError);
}

TEST_F(OpenAlSoundOutputTest, aCueWithoutAFileLeavesTheVoicesAlone)
{
    writeTone(sound(QStringLiteral("cup")), 5);
    writeTone(sound(QStringLiteral("broken")), 0);
    // Zero seconds gives a bare 44-byte header; 20 bytes keep "RIFF", its size, "WAVEfmt " and the
    // chunk length, but none of the format fields.
    QFile(sound(QStringLiteral("broken"))).resize(20);
    OpenAlSoundOutput output(m_folder.path());
    output.play(QStringLiteral("cup"), 1);
    output.play(QStringLiteral("cup"), 1);
    output.stopAll();
    // Stopped voices stay listed until a cue that really plays makes room.
    output.play(QStringLiteral("nothing"), 1);
    output.play(QStringLiteral("../cup"), 1);
    // Had either cue played, the two stopped voices would have been cleared for it and the count
    // would be 1.
    EXPECT_EQ(output.settledState().voices, 2);

    // An unreadable file still makes room, then plays nothing.
    output.play(QStringLiteral("broken"), 1);
    const OpenAlSoundOutput::State state = output.settledState();
    EXPECT_EQ(state.voices, 0);
    EXPECT_FALSE(state.audioError);
}

TEST_F(OpenAlSoundOutputTest, stoppingPausesTheMusicWhichResumesWhereItWasWithAFreshFade)
{
    writeTone(sound(QStringLiteral("WarmLight")), 20, 2);
    writeTone(sound(QStringLiteral("boot")), 5);
    OpenAlSoundOutput output(m_folder.path());
    output.setMusic(true);
    output.play(QStringLiteral("boot"), 1);
    OpenAlSoundOutput::State state = output.settledState();
    ASSERT_TRUE(state.musicPlaying);
    EXPECT_LT(state.musicGain, OpenAlSoundOutput::kMusicGain);

    // The extra 0.2 s puts the next reading past the end of the fade. The whole sleep must stay
    // shorter than the 5 s boot cue, or finding no sounding voices after stopAll would prove
    // nothing.
    std::this_thread::sleep_for(std::chrono::duration<double>(OpenAlSoundOutput::kMusicFadeSeconds + 0.2));
    // Asking again while it plays changes nothing: no second fade.
    output.setMusic(true);
    state = output.settledState();
    EXPECT_TRUE(state.musicPlaying);
    // A restarted fade would show here as a gain below the full value.
    EXPECT_FLOAT_EQ(state.musicGain, OpenAlSoundOutput::kMusicGain);

    output.stopAll();
    state = output.settledState();
    EXPECT_FALSE(state.musicPlaying);
    EXPECT_EQ(state.soundingVoices, 0);
    const double pausedAt = state.musicSeconds;
    EXPECT_GT(pausedAt, 1.0);

    output.setMusic(true);
    state = output.settledState();
    EXPECT_TRUE(state.musicPlaying);
    // Music moves on between resuming and reading, hence at least the paused position; a restart
    // from the beginning would read close to zero.
    EXPECT_GE(state.musicSeconds, pausedAt);
    // Resuming at full gain would fail this; half leaves room for the fade to have advanced a
    // little.
    EXPECT_LT(state.musicGain, OpenAlSoundOutput::kMusicGain / 2);
    EXPECT_FALSE(state.audioError);
}

TEST_F(OpenAlSoundOutputTest, musicThatIsMissingIsLookedForAgainNextTime)
{
    OpenAlSoundOutput output(m_folder.path());
    output.setMusic(true);
    EXPECT_FALSE(output.settledState().musicLoaded);

    writeTone(sound(QStringLiteral("WarmLight")), 2);
    // The same output is asked again, so the earlier failure must not be remembered as final.
    output.setMusic(true);
    const OpenAlSoundOutput::State state = output.settledState();
    EXPECT_TRUE(state.musicLoaded);
    EXPECT_TRUE(state.musicPlaying);
}

TEST_F(OpenAlSoundOutputTest, withoutADeviceEverythingStaysSilent)
{
    // The files all exist, so the silence can only come from the device that fails to open.
    writeEveryCue(0.05);
    writeTone(sound(QStringLiteral("WarmLight")), 1);
    // The clock starts before the inner scope and is read after it, so the limit covers the
    // destructor too.
    const auto started = std::chrono::steady_clock::now();
    {
        OpenAlSoundOutput output(m_folder.path(), "Hearthnook test: no such device");
        for (const auto& [cue, rate] : everyCue())
            output.play(cue, rate);
        output.setMusic(true);
        output.stopAll();
        output.setMusic(true);
        const OpenAlSoundOutput::State state = output.settledState();
        EXPECT_FALSE(state.deviceOpen);
        EXPECT_EQ(state.voices, 0);
        EXPECT_FALSE(state.musicLoaded);
    }
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
}

TEST_F(OpenAlSoundOutputTest, closingLetsGoOfTheDeviceAndEndsTheThread)
{
    writeEveryCue(0.05);
    OpenAlSoundOutput output(m_folder.path());
    output.play(QStringLiteral("select"), 1);
    EXPECT_TRUE(output.settledState().deviceOpen);
    EXPECT_TRUE(output.close());
    // Closed for good: later calls are dropped, and a second close does not wait again.
    output.play(QStringLiteral("bead"), 1);
    // The bead file exists, so a play that was not dropped could have opened the device again.
    EXPECT_FALSE(output.settledState().deviceOpen);
    EXPECT_TRUE(output.close());
}

// An audio library stuck while letting go of its device must not hold up quitting: the
// wait ends at its limit, and the output can go while its thread is still stuck.
TEST_F(OpenAlSoundOutputTest, closingGivesUpOnAStuckAudioThreadAtItsLimit)
{
    writeEveryCue(0.05);
    auto stuck = std::make_shared<std::promise<void>>();
    const std::shared_future<void> letGo = stuck->get_future().share();
    // The counter and the promise are shared with the tasks by value, because the audio thread can
    // outlive the output and this scope.
    auto ran = std::make_shared<std::atomic<int>>(0);
    auto lastAsked = std::make_shared<std::promise<void>>();
    std::future<void> lastRan = lastAsked->get_future();
    const auto started = std::chrono::steady_clock::now();
    {
        OpenAlSoundOutput output(m_folder.path());
        output.play(QStringLiteral("select"), 1);
        // Holds the audio thread until stuck is fulfilled, so the second task has to wait in line
        // behind it.
        output.runOnAudioThread([letGo, ran] {
            ++*ran;
            letGo.wait();
        });
        output.runOnAudioThread([ran, lastAsked] {
            ++*ran;
            lastAsked->set_value();
        });
        EXPECT_FALSE(output.close(std::chrono::milliseconds(100)));
        output.play(QStringLiteral("bead"), 1);
        // Adds 10 rather than 1, so that a run of this late task cannot be mistaken for one of the
        // two earlier steps.
        output.runOnAudioThread([ran] { ran->fetch_add(10); });
        EXPECT_FALSE(output.close());
    }
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
    // Once free, the thread runs what was asked before closing, nothing after, and ends
    // on its own without the output it came from.
    stuck->set_value();
    ASSERT_EQ(lastRan.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    // The second task counts before it fulfils lastAsked, so both steps are in by the time the
    // wait above ends.
    EXPECT_EQ(ran->load(), 2);
}

} // namespace
