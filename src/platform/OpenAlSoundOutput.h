#pragma once

#include "workbench/SoundOutput.h"

#include <QByteArray>
#include <QString>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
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

    // Opens the named output device (the system's default when empty) on the first sound,
    // not here.
    explicit OpenAlSoundOutput(QString soundsFolder, QByteArray deviceName = {});
    // Runs what was already asked, then releases the device.
    ~OpenAlSoundOutput() override;

    OpenAlSoundOutput(const OpenAlSoundOutput&) = delete;
    OpenAlSoundOutput& operator=(const OpenAlSoundOutput&) = delete;

    void play(const QString& cue, float rate) override;
    void setMusic(bool playing) override;
    void stopAll() override;

    // Waits until every call made so far has run and reports the state after them. It
    // blocks, so it is for tests and diagnostics, never for the running program.
    State settledState();

private:
    class Player;

    void post(std::function<void(Player&)> command);
    void run();

    const QString m_soundsFolder;
    const QByteArray m_deviceName;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void(Player&)>> m_queue;
    bool m_stopping = false;
    std::thread m_worker;
};
