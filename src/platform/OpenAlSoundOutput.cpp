#include "platform/OpenAlSoundOutput.h"

#include "platform/VoiceList.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <sndfile.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <optional>
#include <vector>

namespace {

using SteadyClock = std::chrono::steady_clock;

// How often the music's volume moves while it fades in.
constexpr auto kFadeStep = std::chrono::milliseconds(15);

// Longer files are refused rather than decoded into memory: ten minutes of 48 kHz audio.
constexpr sf_count_t kLongestFrames = sf_count_t{48000} * 60 * 10;

const QLatin1String kMusicName("WarmLight");

// A cue name is a file name in the sounds folder, never a path out of it.
bool isPlainName(const QString& name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
        && !name.startsWith(QLatin1Char('.'));
}

struct Voice {
    ALuint source = 0;
    ALuint buffer = 0;
};

using SetThreadContext = ALCboolean(ALC_APIENTRY*)(ALCcontext*);

} // namespace

// Everything that touches OpenAL; it lives and dies on the worker thread.
class OpenAlSoundOutput::Player {
public:
    Player(QString folder, QByteArray deviceName)
        : m_folder(std::move(folder))
        , m_deviceName(std::move(deviceName))
    {
    }

    ~Player()
    {
        if (!m_context)
            return;
        for (const Voice& voice : m_voices.takeAll())
            release(voice);
        if (m_loop)
            release(*m_loop);
        makeCurrent(nullptr);
        alcDestroyContext(m_context);
        alcCloseDevice(m_device);
    }

    void play(const QString& cue, float rate)
    {
        if (!isPlainName(cue))
            return;
        const QString path = QDir(m_folder).filePath(cue + QLatin1String(".wav"));
        // A cue without a file changes nothing, not even the voice list.
        if (!QFileInfo::exists(path) || !openDevice())
            return;
        for (const Voice& voice : m_voices.makeRoom([this](const Voice& voice) { return isPlaying(voice.source); }))
            release(voice);

        const std::optional<ALuint> buffer = loadBuffer(path);
        if (!buffer)
            return;
        ALuint source = 0;
        alGenSources(1, &source);
        if (!check()) {
            alDeleteBuffers(1, &*buffer);
            return;
        }
        alSourcei(source, AL_BUFFER, static_cast<ALint>(*buffer));
        // OpenAL refuses a pitch that is not positive; such a cue plays at normal speed.
        if (std::isfinite(rate) && rate > 0)
            alSourcef(source, AL_PITCH, rate);
        alSourcef(source, AL_GAIN, kCueGain);
        alSourcePlay(source);
        check();
        m_voices.add(Voice{source, *buffer});
    }

    void setMusic(bool playing)
    {
        if (!playing) {
            pauseMusic();
            return;
        }
        if (!m_loop && !loadMusic())
            return;
        // Already playing (and perhaps still fading in): nothing changes.
        if (isPlaying(m_loop->source))
            return;
        alSourcef(m_loop->source, AL_GAIN, 0);
        alSourcePlay(m_loop->source);
        check();
        m_fadeStart = SteadyClock::now();
    }

    void stopAll()
    {
        if (!m_context)
            return;
        for (const Voice& voice : m_voices.voices())
            alSourceStop(voice.source);
        pauseMusic();
        check();
    }

    bool isFading() const { return m_fadeStart.has_value(); }

    void advanceFade()
    {
        if (!m_fadeStart || !m_loop)
            return;
        const double progress =
            std::chrono::duration<double>(SteadyClock::now() - *m_fadeStart).count() / kMusicFadeSeconds;
        alSourcef(m_loop->source, AL_GAIN, kMusicGain * static_cast<float>(std::min(progress, 1.0)));
        check();
        if (progress >= 1)
            m_fadeStart.reset();
    }

    State state()
    {
        State state;
        state.deviceOpen = m_context != nullptr;
        state.voices = static_cast<int>(m_voices.voices().size());
        if (m_context) {
            for (const Voice& voice : m_voices.voices())
                state.soundingVoices += isPlaying(voice.source) ? 1 : 0;
        }
        if (m_loop) {
            state.musicLoaded = true;
            state.musicPlaying = isPlaying(m_loop->source);
            alGetSourcef(m_loop->source, AL_GAIN, &state.musicGain);
            ALfloat seconds = 0;
            alGetSourcef(m_loop->source, AL_SEC_OFFSET, &seconds);
            state.musicSeconds = seconds;
            check();
        }
        state.audioError = m_error;
        return state;
    }

private:
    // Tries the device once; a machine without one stays silent for the whole run.
    bool openDevice()
    {
        if (m_triedDevice)
            return m_context != nullptr;
        m_triedDevice = true;
        m_device = alcOpenDevice(m_deviceName.isEmpty() ? nullptr : m_deviceName.constData());
        if (!m_device)
            return false;
        // A context current for this thread only, where the library offers it, so that
        // two outputs in one process do not take each other's context.
        if (alcIsExtensionPresent(m_device, "ALC_EXT_thread_local_context"))
            m_setThreadContext = reinterpret_cast<SetThreadContext>(alcGetProcAddress(m_device, "alcSetThreadContext"));
        m_context = alcCreateContext(m_device, nullptr);
        if (!m_context || !makeCurrent(m_context)) {
            if (m_context)
                alcDestroyContext(m_context);
            alcCloseDevice(m_device);
            m_context = nullptr;
            m_device = nullptr;
            return false;
        }
        alGetError();
        return true;
    }

    bool makeCurrent(ALCcontext* context)
    {
        if (m_setThreadContext)
            return m_setThreadContext(context) == ALC_TRUE;
        return alcMakeContextCurrent(context) == ALC_TRUE;
    }

    bool loadMusic()
    {
        const QString path = QDir(m_folder).filePath(kMusicName + QLatin1String(".wav"));
        if (!QFileInfo::exists(path) || !openDevice())
            return false;
        const std::optional<ALuint> buffer = loadBuffer(path);
        if (!buffer)
            return false;
        ALuint source = 0;
        alGenSources(1, &source);
        if (!check()) {
            alDeleteBuffers(1, &*buffer);
            return false;
        }
        alSourcei(source, AL_BUFFER, static_cast<ALint>(*buffer));
        alSourcei(source, AL_LOOPING, AL_TRUE);
        check();
        m_loop = Voice{source, *buffer};
        return true;
    }

    void pauseMusic()
    {
        m_fadeStart.reset();
        if (m_loop && isPlaying(m_loop->source)) {
            alSourcePause(m_loop->source);
            check();
        }
    }

    // Decodes a whole mono or stereo file into a buffer; nothing for anything unreadable.
    std::optional<ALuint> loadBuffer(const QString& path)
    {
        SF_INFO info{};
        SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_READ, &info);
        if (!file)
            return std::nullopt;
        std::vector<short> samples;
        sf_count_t frames = 0;
        if ((info.channels == 1 || info.channels == 2) && info.samplerate > 0 && info.frames > 0
            && info.frames <= kLongestFrames) {
            samples.resize(static_cast<std::size_t>(info.frames * info.channels));
            frames = sf_readf_short(file, samples.data(), info.frames);
        }
        sf_close(file);
        if (frames <= 0)
            return std::nullopt;

        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        if (!check())
            return std::nullopt;
        alBufferData(buffer, info.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, samples.data(),
                     static_cast<ALsizei>(frames * info.channels * static_cast<sf_count_t>(sizeof(short))),
                     info.samplerate);
        if (!check()) {
            alDeleteBuffers(1, &buffer);
            return std::nullopt;
        }
        return buffer;
    }

    bool isPlaying(ALuint source) const
    {
        ALint state = AL_STOPPED;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        return state == AL_PLAYING;
    }

    void release(const Voice& voice)
    {
        alSourceStop(voice.source);
        alDeleteSources(1, &voice.source);
        alDeleteBuffers(1, &voice.buffer);
        check();
    }

    // Notes an error of the audio library; sound failures are never shown to the user.
    bool check()
    {
        if (alGetError() == AL_NO_ERROR)
            return true;
        m_error = true;
        return false;
    }

    const QString m_folder;
    const QByteArray m_deviceName;
    bool m_triedDevice = false;
    ALCdevice* m_device = nullptr;
    ALCcontext* m_context = nullptr;
    SetThreadContext m_setThreadContext = nullptr;
    VoiceList<Voice> m_voices;
    std::optional<Voice> m_loop;
    std::optional<SteadyClock::time_point> m_fadeStart;
    bool m_error = false;
};

struct OpenAlSoundOutput::Channel {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::function<void(Player&)>> queue;
    bool stopping = false;
    // Set by the audio thread as its very last step, once the device is released.
    std::promise<void> ended;
};

OpenAlSoundOutput::OpenAlSoundOutput(QString soundsFolder, QByteArray deviceName)
    : m_channel(std::make_shared<Channel>())
{
    m_worker = std::thread([channel = m_channel, soundsFolder = std::move(soundsFolder),
                            deviceName = std::move(deviceName)] { run(channel, soundsFolder, deviceName); });
}

OpenAlSoundOutput::~OpenAlSoundOutput()
{
    close();
}

bool OpenAlSoundOutput::close(std::chrono::milliseconds limit)
{
    if (m_closed)
        return *m_closed;
    std::future<void> ended = m_channel->ended.get_future();
    {
        std::lock_guard lock(m_channel->mutex);
        m_channel->stopping = true;
    }
    m_channel->wake.notify_one();
    m_closed = ended.wait_for(limit) == std::future_status::ready;
    if (*m_closed)
        m_worker.join();
    else
        m_worker.detach();
    return *m_closed;
}

void OpenAlSoundOutput::play(const QString& cue, float rate)
{
    post([cue, rate](Player& player) { player.play(cue, rate); });
}

void OpenAlSoundOutput::setMusic(bool playing)
{
    post([playing](Player& player) { player.setMusic(playing); });
}

void OpenAlSoundOutput::stopAll()
{
    post([](Player& player) { player.stopAll(); });
}

void OpenAlSoundOutput::runOnAudioThread(std::function<void()> task)
{
    post([task = std::move(task)](Player&) { task(); });
}

OpenAlSoundOutput::State OpenAlSoundOutput::settledState()
{
    // After close() nothing runs any more: the state is that of an output without a device.
    if (m_closed)
        return {};
    std::promise<State> settled;
    std::future<State> state = settled.get_future();
    post([&settled](Player& player) { settled.set_value(player.state()); });
    return state.get();
}

void OpenAlSoundOutput::post(std::function<void(Player&)> command)
{
    {
        std::lock_guard lock(m_channel->mutex);
        // Once closing has begun, the thread takes nothing new.
        if (m_channel->stopping)
            return;
        m_channel->queue.push_back(std::move(command));
    }
    m_channel->wake.notify_one();
}

void OpenAlSoundOutput::run(const std::shared_ptr<Channel>& channel, const QString& soundsFolder,
                            const QByteArray& deviceName)
{
    {
        Player player(soundsFolder, deviceName);
        for (;;) {
            std::function<void(Player&)> command;
            {
                std::unique_lock lock(channel->mutex);
                const auto ready = [&channel] { return !channel->queue.empty() || channel->stopping; };
                if (player.isFading())
                    channel->wake.wait_for(lock, kFadeStep, ready);
                else
                    channel->wake.wait(lock, ready);
                if (!channel->queue.empty()) {
                    command = std::move(channel->queue.front());
                    channel->queue.pop_front();
                } else if (channel->stopping) {
                    break;
                }
            }
            if (command)
                command(player);
            player.advanceFade();
        }
    }
    channel->ended.set_value();
}
