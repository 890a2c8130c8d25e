/*
 * Turns three remembered switches and the visibility of a window into calls on the sound output
 * and the haptic performer. Setters go through store(), and those for sound and music then run
 * syncAudio(). setActive() only records its value, so play() relies on m_audioEnabled, which
 * changes at the next sync.
 */
#include "workbench/Feedback.h"

#include "workbench/HapticPerformer.h"
#include "workbench/Preferences.h"
#include "workbench/SoundOutput.h"

Feedback::Feedback(Preferences* defaults, SoundOutput* audio, HapticPerformer* haptics, QObject* parent)
    : QObject(parent)
    , m_defaults(defaults)
    , m_audio(audio)
    , m_hapticPerformer(haptics)
{
    if (m_defaults) {
        // Sound and haptics default to on, so anything that is not a Bool leaves them on;
        // music defaults to off and takes the store's reading of whatever is there.
        m_sound = m_defaults->storedBool(QString::fromLatin1(kSoundKey)).value_or(true);
        m_music = m_defaults->boolValue(QString::fromLatin1(kMusicKey));
        m_haptics = m_defaults->storedBool(QString::fromLatin1(kHapticsKey)).value_or(true);
    }
}

void Feedback::store(bool& field, bool value, const char* key, void (Feedback::*changed)(bool))
{
    // Taken before the field is overwritten. An equal value is still written to the preferences,
    // but only a real change is signalled, after the write.
    const bool differs = field != value;
    field = value;
    if (m_defaults)
        m_defaults->setBool(QString::fromLatin1(key), value);
    if (differs)
        emit(this->*changed)(value);
}

void Feedback::setSound(bool value)
{
    store(m_sound, value, kSoundKey, &Feedback::soundChanged);
    syncAudio();
}

void Feedback::setMusic(bool value)
{
    store(m_music, value, kMusicKey, &Feedback::musicChanged);
    syncAudio();
}

void Feedback::setHaptics(bool value)
{
    store(m_haptics, value, kHapticsKey, &Feedback::hapticsChanged);
}

void Feedback::syncAudio()
{
    m_audioEnabled = m_sound && m_active;
    if (!m_audio)
        return;
    // Stopping also pauses the music, so m_music is handed over only when audio is on; the next
    // enabled sync resumes the loop if its switch is still on.
    if (!m_audioEnabled)
        m_audio->stopAll();
    else
        m_audio->setMusic(m_music);
}

void Feedback::play(Cue cue, float rate)
{
    const QString name = rawValue(cue);
    if (m_haptics && m_hapticPerformer)
        m_hapticPerformer->perform(name.startsWith(QLatin1String("snap")) ? HapticPattern::alignment
                                                                          : HapticPattern::generic);
    if (m_sound && m_audioEnabled && m_audio)
        m_audio->play(name, rate);
}
