#pragma once

#include "desk/Cue.h"

#include <QObject>
#include <QString>

class HapticPerformer;
class Preferences;
class SoundOutput;

// The one way the program makes noise and taps: named cues, the music loop and haptic
// taps. It keeps the user's three switches and remembers them; cues and music are heard
// only while a window is visible (active), taps do not depend on it.
class Feedback final : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool sound READ sound WRITE setSound NOTIFY soundChanged)
    Q_PROPERTY(bool music READ music WRITE setMusic NOTIFY musicChanged)
    Q_PROPERTY(bool haptics READ haptics WRITE setHaptics NOTIFY hapticsChanged)

public:
    static constexpr const char* kSoundKey = "sound";
    static constexpr const char* kMusicKey = "music";
    static constexpr const char* kHapticsKey = "haptics";

    // Reads the switches from the preferences (sound on, music off, haptics on without
    // one). The output and the performer may be missing, which silences them; whatever
    // is given must outlive this object. Creation starts no audio.
    Feedback(Preferences* defaults, SoundOutput* audio, HapticPerformer* haptics, QObject* parent = nullptr);

    bool sound() const { return m_sound; }
    // Stores and remembers the switch and brings the audio in line, even when unchanged.
    void setSound(bool value);
    bool music() const { return m_music; }
    // Stores and remembers the switch and brings the audio in line, even when unchanged.
    void setMusic(bool value);
    bool haptics() const { return m_haptics; }
    // Stores and remembers the switch.
    void setHaptics(bool value);

    bool isActive() const { return m_active; }
    // Records whether a window is visible; the caller calls syncAudio() afterwards.
    void setActive(bool value) { m_active = value; }

    // Hands the current switches and visibility to the output: cues may sound only while
    // sound is on and a window is visible, and the music needs its own switch too.
    void syncAudio();
    // Plays one cue at a playback rate (1 is normal) and gives the matching tap.
    void play(Cue cue, float rate = 1.0f);

signals:
    void soundChanged(bool sound);
    void musicChanged(bool music);
    void hapticsChanged(bool haptics);

private:
    void store(bool& field, bool value, const char* key, void (Feedback::*changed)(bool));

    Preferences* m_defaults;
    SoundOutput* m_audio;
    HapticPerformer* m_hapticPerformer;
    bool m_sound = true;
    bool m_music = false;
    bool m_haptics = true;
    bool m_active = false;
    // What the output was last told; until the first sync it plays nothing, so cues sent
    // before then would never be heard and are not sent.
    bool m_audioEnabled = false;
};
