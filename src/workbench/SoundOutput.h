#pragma once

#include <QString>

// Where cues and the music loop are played. Every call only hands the work over and
// returns at once; the output runs the calls in the order they were made.
class SoundOutput {
public:
    virtual ~SoundOutput() = default;

    // Starts one cue, named like its sound file, at a playback rate (1 is normal; above 1
    // higher and faster). A cue without a sound file plays nothing.
    virtual void play(const QString& cue, float rate) = 0;
    // Starts the music loop fading in from where it was paused, or pauses it.
    virtual void setMusic(bool playing) = 0;
    // Stops every cue and pauses the music at once.
    virtual void stopAll() = 0;
};
