/*
 * Plays short cue sounds and one looping piece of music on a worker thread that the constructor
 * starts. The public methods wrap their work in a command and post it to a queue in the Channel,
 * which is shared with the thread; run takes the commands out in order and hands them to a Player,
 * which lives only on that thread and makes the OpenAL calls. The libraries and the device are
 * opened by the first sound whose file exists, and a failure there leaves the output silent.
 * Between commands the same loop moves the music's fade. close lets the queue drain, then waits a
 * limited time for the Player to be gone.
 */
#include "platform/OpenAlSoundOutput.h"

#include "platform/VoiceList.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <sndfile.h>

#include <dlfcn.h>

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
    // The leading dot rules out "..", the one way to leave the folder without a slash, along with
    // hidden files; an empty name would otherwise ask for a file called just ".wav".
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
        && !name.startsWith(QLatin1Char('.'));
}

// An OpenAL source with the one buffer it plays. The pair is a plain copyable handle that frees
// nothing by itself: whoever takes a Voice out of use has to pass it to Player::release exactly
// once.
struct Voice {
    ALuint source = 0;
    ALuint buffer = 0;
};

using SetThreadContext = ALCboolean(ALC_APIENTRY*)(ALCcontext*);

// The audio library and the sound file reader, opened on the first sound rather than
// mapped with the program: a run that never makes a sound, as one kept in the tray,
// carries neither them nor the codecs and sound server clients they bring along.
class AudioLibrary {
public:
    AudioLibrary() = default;
    AudioLibrary(const AudioLibrary&) = delete;
    AudioLibrary& operator=(const AudioLibrary&) = delete;

    // Opens both libraries once; false when either is missing or incomplete, which
    // leaves the output silent.
    bool load()
    {
        if (m_tried)
            return m_loaded;
        // Set before the attempt, so a failed load is remembered as well and later sounds do not
        // search for the libraries again.
        m_tried = true;
        // RTLD_NOW makes a library with unresolved symbols fail here rather than at some later
        // call. RTLD_LOCAL keeps its names out of the program's global scope, so they are reached
        // only through the dlsym lookups below.
        m_openal = dlopen("libopenal.so.1", RTLD_NOW | RTLD_LOCAL);
        m_sndfile = dlopen("libsndfile.so.1", RTLD_NOW | RTLD_LOCAL);
        // The chain stops at the first missing function and leaves the pointers after it null, so
        // nothing here may be called unless load returned true.
        m_loaded = m_openal && m_sndfile
            && resolve(m_openal, "alBufferData", alBufferData)
            && resolve(m_openal, "alDeleteBuffers", alDeleteBuffers)
            && resolve(m_openal, "alDeleteSources", alDeleteSources)
            && resolve(m_openal, "alGenBuffers", alGenBuffers)
            && resolve(m_openal, "alGenSources", alGenSources)
            && resolve(m_openal, "alGetError", alGetError)
            && resolve(m_openal, "alGetSourcef", alGetSourcef)
            && resolve(m_openal, "alGetSourcei", alGetSourcei)
            && resolve(m_openal, "alSourcePause", alSourcePause)
            && resolve(m_openal, "alSourcePlay", alSourcePlay)
            && resolve(m_openal, "alSourceStop", alSourceStop)
            && resolve(m_openal, "alSourcef", alSourcef)
            && resolve(m_openal, "alSourcei", alSourcei)
            && resolve(m_openal, "alcCloseDevice", alcCloseDevice)
            && resolve(m_openal, "alcCreateContext", alcCreateContext)
            && resolve(m_openal, "alcDestroyContext", alcDestroyContext)
            && resolve(m_openal, "alcGetProcAddress", alcGetProcAddress)
            && resolve(m_openal, "alcIsExtensionPresent", alcIsExtensionPresent)
            && resolve(m_openal, "alcMakeContextCurrent", alcMakeContextCurrent)
            && resolve(m_openal, "alcOpenDevice", alcOpenDevice)
            && resolve(m_sndfile, "sf_close", sf_close)
            && resolve(m_sndfile, "sf_open", sf_open)
            && resolve(m_sndfile, "sf_readf_short", sf_readf_short);
        return m_loaded;
    }

    // One pointer per library function, under the function's own name. decltype takes just the
    // type from the header and makes no reference to the symbol, so the program needs no link to
    // either library. A new function needs a member here and a resolve line in load.
    decltype(&::alBufferData) alBufferData = nullptr;
    decltype(&::alDeleteBuffers) alDeleteBuffers = nullptr;
    decltype(&::alDeleteSources) alDeleteSources = nullptr;
    decltype(&::alGenBuffers) alGenBuffers = nullptr;
    decltype(&::alGenSources) alGenSources = nullptr;
    decltype(&::alGetError) alGetError = nullptr;
    decltype(&::alGetSourcef) alGetSourcef = nullptr;
    decltype(&::alGetSourcei) alGetSourcei = nullptr;
    decltype(&::alSourcePause) alSourcePause = nullptr;
    decltype(&::alSourcePlay) alSourcePlay = nullptr;
    decltype(&::alSourceStop) alSourceStop = nullptr;
    decltype(&::alSourcef) alSourcef = nullptr;
    decltype(&::alSourcei) alSourcei = nullptr;
    decltype(&::alcCloseDevice) alcCloseDevice = nullptr;
    decltype(&::alcCreateContext) alcCreateContext = nullptr;
    decltype(&::alcDestroyContext) alcDestroyContext = nullptr;
    decltype(&::alcGetProcAddress) alcGetProcAddress = nullptr;
    decltype(&::alcIsExtensionPresent) alcIsExtensionPresent = nullptr;
    decltype(&::alcMakeContextCurrent) alcMakeContextCurrent = nullptr;
    decltype(&::alcOpenDevice) alcOpenDevice = nullptr;
    decltype(&::sf_close) sf_close = nullptr;
    decltype(&::sf_open) sf_open = nullptr;
    decltype(&::sf_readf_short) sf_readf_short = nullptr;

private:
    // Deduces the pointer type from the member it fills, so a lookup cannot be given a signature
    // other than the header's.
    template <typename Function>
    static bool resolve(void* library, const char* name, Function& function)
    {
        function = reinterpret_cast<Function>(dlsym(library, name));
        return function != nullptr;
    }

    bool m_tried = false;
    bool m_loaded = false;
    void* m_openal = nullptr;
    void* m_sndfile = nullptr;
};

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
        // Without a context there are no voices and no music, and the library's pointers may still
        // be null.
        if (!m_context)
            return;
        for (const Voice& voice : m_voices.takeAll())
            release(voice);
        if (m_loop)
            release(*m_loop);
        // Sources and buffers have to go while the context is still current, the context must no
        // longer be current when it is destroyed, and the device can be closed only after its
        // context is gone.
        makeCurrent(nullptr);
        m_library.alcDestroyContext(m_context);
        m_library.alcCloseDevice(m_device);
    }

    void play(const QString& cue, float rate)
    {
        if (!isPlainName(cue))
            return;
        const QString path = QDir(m_folder).filePath(cue + QLatin1String(".wav"));
        // A cue without a file changes nothing, not even the voice list.
        if (!QFileInfo::exists(path) || !openDevice())
            return;
        // Room is made before the new cue is decoded. The test tells the list which voices still
        // sound; those it hands back are no longer its own and have to be released here.
        for (const Voice& voice : m_voices.makeRoom([this](const Voice& voice) { return isPlaying(voice.source); }))
            release(voice);

        const std::optional<ALuint> buffer = loadBuffer(path);
        if (!buffer)
            return;
        ALuint source = 0;
        m_library.alGenSources(1, &source);
        if (!check()) {
            // No source will ever own this buffer, so it is freed here.
            m_library.alDeleteBuffers(1, &*buffer);
            return;
        }
        m_library.alSourcei(source, AL_BUFFER, static_cast<ALint>(*buffer));
        // OpenAL refuses a pitch that is not positive; such a cue plays at normal speed.
        if (std::isfinite(rate) && rate > 0)
            m_library.alSourcef(source, AL_PITCH, rate);
        m_library.alSourcef(source, AL_GAIN, kCueGain);
        m_library.alSourcePlay(source);
        // OpenAL keeps an error until it is read, so one check covers the calls since the last
        // one. The voice is added whatever the outcome, because its source and buffer exist and
        // need a release later.
        check();
        m_voices.add(Voice{source, *buffer});
    }

    // Music is loaded on the first request and then kept, paused or playing, until the Player
    // ends. A request after a pause goes on from where the music stopped, but fades in again from
    // silence.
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
        // The gain drops to zero before playback starts; otherwise the music would be heard at its
        // former volume until the first fade step.
        m_library.alSourcef(m_loop->source, AL_GAIN, 0);
        m_library.alSourcePlay(m_loop->source);
        check();
        m_fadeStart = SteadyClock::now();
    }

    // Stopped voices stay in the list with their buffers until makeRoom hands them back or the
    // Player ends. The music is paused, not stopped, so it keeps its position.
    void stopAll()
    {
        if (!m_context)
            return;
        for (const Voice& voice : m_voices.voices())
            m_library.alSourceStop(voice.source);
        pauseMusic();
        check();
    }

    bool isFading() const { return m_fadeStart.has_value(); }

    // Called after each turn of the worker's loop. The gain follows the time elapsed, not the
    // number of steps, so a late turn does not lengthen the fade: halfway through
    // kMusicFadeSeconds, progress is 0.5 and the gain half of kMusicGain.
    void advanceFade()
    {
        if (!m_fadeStart || !m_loop)
            return;
        const double progress =
            std::chrono::duration<double>(SteadyClock::now() - *m_fadeStart).count() / kMusicFadeSeconds;
        // The last step usually comes a little late, with progress at 1.01 for example; the cap
        // keeps the gain from passing kMusicGain.
        m_library.alSourcef(m_loop->source, AL_GAIN, kMusicGain * static_cast<float>(std::min(progress, 1.0)));
        check();
        if (progress >= 1)
            m_fadeStart.reset();
    }

    State state()
    {
        State state;
        state.deviceOpen = m_context != nullptr;
        // Counts finished cues too while they wait in the list; soundingVoices counts only those
        // that OpenAL reports as playing.
        state.voices = static_cast<int>(m_voices.voices().size());
        if (m_context) {
            for (const Voice& voice : m_voices.voices())
                state.soundingVoices += isPlaying(voice.source) ? 1 : 0;
        }
        if (m_loop) {
            state.musicLoaded = true;
            state.musicPlaying = isPlaying(m_loop->source);
            m_library.alGetSourcef(m_loop->source, AL_GAIN, &state.musicGain);
            ALfloat seconds = 0;
            m_library.alGetSourcef(m_loop->source, AL_SEC_OFFSET, &seconds);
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
        // Set first, so that any failure below is final and later calls return at once.
        m_triedDevice = true;
        if (!m_library.load())
            return false;
        m_device = m_library.alcOpenDevice(m_deviceName.isEmpty() ? nullptr : m_deviceName.constData());
        if (!m_device)
            return false;
        // A context current for this thread only, where the library offers it, so that
        // two outputs in one process do not take each other's context.
        if (m_library.alcIsExtensionPresent(m_device, "ALC_EXT_thread_local_context"))
            m_setThreadContext = reinterpret_cast<SetThreadContext>(
                m_library.alcGetProcAddress(m_device, "alcSetThreadContext"));
        m_context = m_library.alcCreateContext(m_device, nullptr);
        if (!m_context || !makeCurrent(m_context)) {
            if (m_context)
                m_library.alcDestroyContext(m_context);
            m_library.alcCloseDevice(m_device);
            m_context = nullptr;
            m_device = nullptr;
            return false;
        }
        // Clears an error left over from the setup, so the first check after this reports only on
        // its own calls.
        m_library.alGetError();
        return true;
    }

    // Every change of context goes through here, so the one made current for this thread is also
    // cleared for this thread. Without the extension the pointer stays null and the context is the
    // whole process's.
    bool makeCurrent(ALCcontext* context)
    {
        if (m_setThreadContext)
            return m_setThreadContext(context) == ALC_TRUE;
        return m_library.alcMakeContextCurrent(context) == ALC_TRUE;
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
        m_library.alGenSources(1, &source);
        if (!check()) {
            m_library.alDeleteBuffers(1, &*buffer);
            return false;
        }
        m_library.alSourcei(source, AL_BUFFER, static_cast<ALint>(*buffer));
        m_library.alSourcei(source, AL_LOOPING, AL_TRUE);
        check();
        // Set only once the source is complete, so a filled m_loop also means that the device is
        // open and the library loaded; setMusic, pauseMusic and state rely on that.
        m_loop = Voice{source, *buffer};
        return true;
    }

    void pauseMusic()
    {
        // The fade ends even when nothing is playing; left running, it would keep waking the
        // worker and raising the gain of paused music.
        m_fadeStart.reset();
        if (m_loop && isPlaying(m_loop->source)) {
            m_library.alSourcePause(m_loop->source);
            check();
        }
    }

    // Decodes a whole mono or stereo file into a buffer; nothing for anything unreadable.
    std::optional<ALuint> loadBuffer(const QString& path)
    {
        SF_INFO info{};
        SNDFILE* file = m_library.sf_open(QFile::encodeName(path).constData(), SFM_READ, &info);
        if (!file)
            return std::nullopt;
        std::vector<short> samples;
        sf_count_t frames = 0;
        // Frames are checked before the samples are allocated. At the limit, 28,800,000 stereo
        // frames of 16 bits take 115,200,000 bytes, which still fits the int-sized byte count that
        // alBufferData takes.
        if ((info.channels == 1 || info.channels == 2) && info.samplerate > 0 && info.frames > 0
            && info.frames <= kLongestFrames) {
            samples.resize(static_cast<std::size_t>(info.frames * info.channels));
            frames = m_library.sf_readf_short(file, samples.data(), info.frames);
        }
        m_library.sf_close(file);
        if (frames <= 0)
            return std::nullopt;

        ALuint buffer = 0;
        m_library.alGenBuffers(1, &buffer);
        if (!check())
            return std::nullopt;
        // The size comes from the frames really read, which may be fewer than the header promised:
        // 48,000 stereo frames give 48,000 * 2 * 2 = 192,000 bytes. OpenAL copies the samples, so
        // the vector may go when this returns.
        m_library.alBufferData(buffer, info.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, samples.data(),
                     static_cast<ALsizei>(frames * info.channels * static_cast<sf_count_t>(sizeof(short))),
                     info.samplerate);
        if (!check()) {
            m_library.alDeleteBuffers(1, &buffer);
            return std::nullopt;
        }
        return buffer;
    }

    bool isPlaying(ALuint source) const
    {
        // Starts as stopped, so a query that fails and writes nothing counts as not playing.
        ALint state = AL_STOPPED;
        m_library.alGetSourcei(source, AL_SOURCE_STATE, &state);
        return state == AL_PLAYING;
    }

    void release(const Voice& voice)
    {
        // OpenAL refuses to delete a buffer that is still attached to a source, so the source goes
        // first.
        m_library.alSourceStop(voice.source);
        m_library.alDeleteSources(1, &voice.source);
        m_library.alDeleteBuffers(1, &voice.buffer);
        check();
    }

    // Notes an error of the audio library; sound failures are never shown to the user.
    bool check()
    {
        if (m_library.alGetError() == AL_NO_ERROR)
            return true;
        // Never cleared again: state reports whether any check has failed since the Player was
        // made.
        m_error = true;
        return false;
    }

    const QString m_folder;
    const QByteArray m_deviceName;
    bool m_triedDevice = false;
    ALCdevice* m_device = nullptr;
    ALCcontext* m_context = nullptr;
    SetThreadContext m_setThreadContext = nullptr;
    AudioLibrary m_library;
    VoiceList<Voice> m_voices;
    std::optional<Voice> m_loop;
    std::optional<SteadyClock::time_point> m_fadeStart;
    bool m_error = false;
};

// All that the two threads share. Both hold it through a shared_ptr, so it outlives the output
// when close gives up on a slow thread. The mutex guards queue and stopping.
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
    // The thread gets its own copies and no pointer to this object, since after a timed-out close
    // it may run on when the object is gone.
    m_worker = std::thread([channel = m_channel, soundsFolder = std::move(soundsFolder),
                            deviceName = std::move(deviceName)] { run(channel, soundsFolder, deviceName); });
}

OpenAlSoundOutput::~OpenAlSoundOutput()
{
    close();
}

bool OpenAlSoundOutput::close(std::chrono::milliseconds limit)
{
    // A second call, such as the destructor's after an explicit close, returns the first outcome.
    // The future can be taken from the promise only once, and the thread is already joined or
    // detached.
    if (m_closed)
        return *m_closed;
    std::future<void> ended = m_channel->ended.get_future();
    {
        std::lock_guard lock(m_channel->mutex);
        // Changed under the lock, so the worker cannot test its condition, miss the change and
        // then sleep through the notification.
        m_channel->stopping = true;
    }
    m_channel->wake.notify_one();
    m_closed = ended.wait_for(limit) == std::future_status::ready;
    // The promise is set as the thread's last step, so the join is brief. Otherwise the thread is
    // left to finish alone and the caller waits no longer than the limit.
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

// The task takes its turn in the same queue as the sounds, so those posted after it wait until it
// returns.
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
    // Being last in the queue, the command sees the effect of everything posted before it. The
    // reference to the local promise holds because get blocks until the command has run; for the
    // same reason this must not be called on the audio thread, which would wait for itself.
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
        // The inner scope ends the Player, and with it the context and the device, before the
        // promise below is set.
        Player player(soundsFolder, deviceName);
        for (;;) {
            std::function<void(Player&)> command;
            {
                std::unique_lock lock(channel->mutex);
                // Guards against wake-ups without cause, and lets a command posted before the wait
                // began be taken without any notification.
                const auto ready = [&channel] { return !channel->queue.empty() || channel->stopping; };
                if (player.isFading())
                    channel->wake.wait_for(lock, kFadeStep, ready);
                else
                    channel->wake.wait(lock, ready);
                // The queue is looked at before stopping, so commands posted before close still
                // run, and their time counts against its limit. When a fade step merely times out,
                // neither branch applies and command stays empty.
                if (!channel->queue.empty()) {
                    command = std::move(channel->queue.front());
                    channel->queue.pop_front();
                } else if (channel->stopping) {
                    break;
                }
            }
            // Runs with the mutex released, so callers can go on posting while a file is decoded
            // or the device opens.
            if (command)
                command(player);
            player.advanceFade();
        }
    }
    channel->ended.set_value();
}
