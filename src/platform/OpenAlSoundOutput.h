#pragma once

#include "workbench/SoundOutput.h"

#include <QByteArray>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

// Plays the cues "<cue>.wav" and the music loop "WarmLight.wav" from a sounds folder
// through OpenAL Soft. All audio work happens on a worker thread that takes the calls in
// order, so the caller never waits for the audio device; without a device everything
// stays silent.
class OpenAlSoundOutput final : public SoundOutput {
public:
    static constexpr float kCueGain = 0.72f;
    static constexpr float kMusicGain = 0.32f;
    static constexpr double kMusicFadeSeconds = 1.3;

    // What the player holds once the calls made so far have run.
    struct State {
        bool deviceOpen = false;
        // Cue voices still listed, and how many of them are sounding.
        int voices = 0;
        int soundingVoices = 0;
        bool musicLoaded = false;
        bool musicPlaying = false;
        float musicGain = 0;
        double musicSeconds = 0;
        // The audio library reported an error since the output was made.
        bool audioError = false;
    };

    // How long closing waits for the audio thread to let go of the device.
    static constexpr std::chrono::milliseconds kCloseLimit{1000};

    // Opens the named output device (the system's default when empty) on the first sound,
    // not here.
    explicit OpenAlSoundOutput(QString soundsFolder, QByteArray deviceName = {});
    // Closes within kCloseLimit, as close() does.
    ~OpenAlSoundOutput() override;

    OpenAlSoundOutput(const OpenAlSoundOutput&) = delete;
    OpenAlSoundOutput& operator=(const OpenAlSoundOutput&) = delete;

    void play(const QString& cue, float rate) override;
    void setMusic(bool playing) override;
    void stopAll() override;

    // Waits until every call made so far has run and reports the state after them. It
    // blocks, so it is for tests and diagnostics, never for the running program.
    State settledState();

    // Runs what was already asked, then releases the device, waiting at most the limit.
    // True when the audio thread has ended; false when it is still busy (an audio
    // library stuck while letting go of its device): it is left to itself then, holding
    // nothing of this object, and later calls play nothing. Only the first call waits.
    bool close(std::chrono::milliseconds limit = kCloseLimit);

    // Runs a task on the audio thread in turn with the calls; for tests that need that
    // thread busy.
    void runOnAudioThread(std::function<void()> task);

private:
    class Player;
    // What the caller and the audio thread share; the thread keeps it alive, so that a
    // thread left behind by close() never reaches into a destroyed output.
    struct Channel;

    void post(std::function<void(Player&)> command);
    static void run(const std::shared_ptr<Channel>& channel, const QString& soundsFolder,
                    const QByteArray& deviceName);

    std::shared_ptr<Channel> m_channel;
    std::thread m_worker;
    std::optional<bool> m_closed;
};
