// Writes the desk's cues and its music loop as 16-bit mono WAV files into one folder.
#include "Track.h"
#include "WavFile.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Tracks handed to cue must be made at this rate, because cue stamps it on the file without asking
// the track.
constexpr int kCueRate = 44100;
constexpr int kMusicRate = 32000;

// Note 69 is 440 Hz and twelve steps double the frequency, so 84 gives about 1046.5 Hz.
double pitch(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

// Fades the room's tail into the end of a cue, which must stay short.
WavFile cue(Track& track)
{
    // The room comes before finish so its echoes count towards the level. Both change the track in
    // place, so a track goes through here once.
    track.addRoom(0.14, 0.55);
    track.finish(0.5);
    WavFile file{kCueRate, track.samples()};
    // 1764 samples, or 40 ms. The loop walks backwards from the last sample, which is multiplied
    // by zero, and its second bound covers a file shorter than the fade.
    const std::size_t fade = kCueRate / 25;
    for (std::size_t i = 0; i < fade && i < file.samples.size(); ++i)
        file.samples[file.samples.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
    return file;
}

WavFile select()
{
    // The voices end by 0.21 s; the remainder leaves space for the room's tail.
    Track track(kCueRate, 0.24, false);
    track.addGlide(0, 700, 1050, 0.16, 0.5, 0.006);
    track.addMallet(0.01, 1400, 0.2, 0.12, 0.2);
    return cue(track);
}

WavFile bead()
{
    Track track(kCueRate, 0.34, false);
    track.addNoise(0, 0.02, 0.25, 3200, 0.004);
    // The mallet enters 2 ms into the noise, so the click and the note are heard as one tap.
    track.addMallet(0.002, pitch(84), 0.32, 0.5, 0.45);
    return cue(track);
}

WavFile boot()
{
    Track track(kCueRate, 1.38, false);
    const std::array<double, 4> notes{72, 76, 79, 84};
    // Each note starts 0.1 s later and is 0.1 s shorter than the one before, so all four end
    // together at 1.3 s: the last starts at 0.3 and lasts 1.0.
    for (std::size_t i = 0; i < notes.size(); ++i)
        track.addPiano(0.1 * static_cast<double>(i), pitch(notes[i]), 1.3 - 0.1 * static_cast<double>(i), 0.32, 1.0);
    track.addPad(0, pitch(60), 1.35, 0.09);
    track.addPad(0, pitch(67), 1.35, 0.07);
    return cue(track);
}

WavFile cup()
{
    Track track(kCueRate, 0.62, false);
    track.addClink(0, 2350, 0.6, 0.36);
    // A second, slightly higher and much quieter clink follows 105 ms later, like a rebound.
    track.addClink(0.105, 2470, 0.5, 0.16);
    track.addNoise(0, 0.015, 0.12, 5000, 0.003);
    return cue(track);
}

WavFile pet()
{
    Track track(kCueRate, 0.52, false);
    track.addGlide(0, 560, 860, 0.2, 0.42, 0.03, 0.01);
    // The falling glide starts 30 ms before the rising one ends, so the two join without a gap.
    track.addGlide(0.17, 860, 640, 0.32, 0.38, 0.02, 0.014);
    return cue(track);
}

// The install cues climb a pentatonic scale in build order, so the last part sounds finished.
WavFile snap(int position)
{
    // Position must be 0 to 7, as the lookups below are not range-checked.
    constexpr std::array<double, 8> notes{72, 74, 76, 79, 81, 84, 86, 88};
    Track track(kCueRate, 0.5, false);
    track.addNoise(0, 0.03, 0.5, 2600, 0.006);
    track.addPluck(0.004, pitch(notes[static_cast<std::size_t>(position)]), 0.46, 0.34, 0.4);
    track.addMallet(0.004, pitch(notes[static_cast<std::size_t>(position)]), 0.4, 0.16, 0.3);
    return cue(track);
}

// The keyboard's eight keys, from the left: the C major scale from C5 to C6.
WavFile tone(int key)
{
    // Key must be 0 to 7, for the same unchecked lookup.
    constexpr std::array<double, 8> notes{72, 74, 76, 77, 79, 81, 83, 84};
    Track track(kCueRate, 1.05, false);
    track.addPiano(0, pitch(notes[static_cast<std::size_t>(key)]), 1.0, 0.4, 0.9);
    // Twelve semitones up is an octave; at this low level the mallet colours the attack rather
    // than sounding as a second note.
    track.addMallet(0, pitch(notes[static_cast<std::size_t>(key)] + 12), 0.5, 0.05, 0.1);
    return cue(track);
}

// Root is the bass note and tones run from low to high, all as MIDI numbers. The arpeggio depends
// on that order to rise and fall.
struct Chord {
    int root;
    std::array<int, 4> tones;
};

// The start is counted in beats from the beginning of its bar, from 0, and the duration is in
// beats too.
struct Note {
    double beat;
    int midi;
    double beats;
};

// "WarmLight": sixteen bars at 84 beats a minute in F major, about 46 seconds, drawn on a
// looped track so it repeats without a seam.
WavFile warmLight()
{
    // Seconds per beat, about 0.714; sixteen bars of four beats come to 45.7 s.
    constexpr double kBeat = 60.0 / 84.0;
    constexpr int kBars = 16;
    // Each chord lasts two bars, so eight of them fill the sixteen.
    const std::array<Chord, 8> chords{{
        {41, {53, 57, 60, 64}}, // Fmaj7
        {45, {57, 60, 64, 67}}, // Am7
        {46, {53, 58, 62, 69}}, // Bbmaj7
        {36, {55, 60, 65, 67}}, // Csus4
        {38, {57, 60, 62, 65}}, // Dm7
        {46, {53, 58, 62, 69}}, // Bbmaj7
        {43, {55, 58, 62, 65}}, // Gm7
        {36, {55, 60, 64, 70}}, // C7
    }};
    // One row per bar. Gaps between the notes of a row are rests.
    const std::array<std::vector<Note>, kBars> melody{{
        {{0, 72, 1.5}, {1.5, 69, 0.5}, {2, 72, 1}, {3, 74, 1}},
        {{0, 76, 2.5}, {3, 74, 0.5}, {3.5, 72, 0.5}},
        {{0, 72, 1.5}, {1.5, 69, 0.5}, {2, 67, 2}},
        {{0.5, 64, 0.5}, {1, 67, 1}, {2, 69, 2}},
        {{0, 70, 1.5}, {1.5, 69, 0.5}, {2, 65, 1}, {3, 69, 1}},
        {{0, 74, 3}, {3, 72, 1}},
        {{0, 72, 1}, {1, 70, 1}, {2, 67, 2}},
        {{0, 64, 1}, {1, 67, 1}, {2, 70, 1.5}, {3.5, 72, 0.5}},
        {{0, 69, 1.5}, {1.5, 72, 0.5}, {2, 74, 1}, {3, 77, 1}},
        {{0, 76, 2}, {2, 74, 1}, {3, 72, 1}},
        {{0, 74, 1.5}, {1.5, 72, 0.5}, {2, 69, 2}},
        {{1, 65, 1}, {2, 69, 1}, {3, 70, 1}},
        {{0, 70, 1.5}, {1.5, 69, 0.5}, {2, 67, 1}, {3, 65, 1}},
        {{0, 67, 3}, {3, 69, 1}},
        {{0, 70, 1}, {1, 72, 1}, {2, 76, 1.5}, {3.5, 74, 0.5}},
        {{0, 72, 3}},
    }};
    // Indexes into a chord's four tones, one for each half beat of the bar; lilt gives the same
    // steps their loudness.
    constexpr std::array<int, 8> arpeggio{0, 1, 2, 3, 2, 1, 2, 3};
    constexpr std::array<double, 8> lilt{1.0, 0.55, 0.8, 0.6, 0.9, 0.5, 0.75, 0.6};

    Track track(kMusicRate, kBars * 4 * kBeat, true);
    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& chord = chords[static_cast<std::size_t>(bar / 2)];
        const double barStart = bar * 4 * kBeat;
        // Pads start only where the chord changes. Each outlasts its two bars by 0.6 s to blend
        // into the next chord, and the last one wraps round to blend into the first.
        if (bar % 2 == 0) {
            for (int tone : chord.tones)
                track.addPad(barStart, pitch(tone), 8 * kBeat + 0.6, 0.045);
        }
        track.addPiano(barStart, pitch(chord.root), 2.6 * kBeat, 0.22, 0.35);
        // Seven semitones above the root is the fifth, played as the first bass note is about to
        // end.
        track.addPiano(barStart + 2.5 * kBeat, pitch(chord.root + 7), 1.4 * kBeat, 0.14, 0.3);
        for (std::size_t step = 0; step < arpeggio.size(); ++step) {
            // The plucks sound an octave above the pads, which keeps the two apart.
            const int tone = chord.tones[static_cast<std::size_t>(arpeggio[step])] + 12;
            track.addPluck(barStart + static_cast<double>(step) * kBeat / 2, pitch(tone), 1.2, 0.05 * lilt[step], 0.7);
        }
        // Soft ticks fall halfway between the beats.
        for (int beat = 0; beat < 4; ++beat)
            track.addNoise(barStart + (beat + 0.5) * kBeat, 0.08, 0.012, 7000, 0.025);
        for (const Note& note : melody[static_cast<std::size_t>(bar)])
            track.addPiano(barStart + note.beat * kBeat, pitch(note.midi), note.beats * kBeat + 0.5, 0.15, 0.8);
    }
    track.addRoom(0.3, 1.25);
    track.finish(0.62);
    // The ending is not faded as in cue, since a fade would leave a dip at the loop point.
    return WavFile{kMusicRate, track.samples()};
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: soundgen <output folder>\n");
        return 2;
    }
    const std::filesystem::path folder(argv[1]);
    // With an error code the call reports failure instead of throwing, and a folder that already
    // exists is not an error.
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::fprintf(stderr, "soundgen: cannot create %s\n", folder.c_str());
        return 1;
    }
    std::vector<std::pair<std::string, WavFile>> files;
    files.emplace_back("select", select());
    files.emplace_back("bead", bead());
    files.emplace_back("boot", boot());
    files.emplace_back("cup", cup());
    files.emplace_back("pet", pet());
    // Eight matches the length of the note tables in snap and tone.
    for (int i = 0; i < 8; ++i) {
        files.emplace_back("snap" + std::to_string(i), snap(i));
        files.emplace_back("tone" + std::to_string(i), tone(i));
    }
    files.emplace_back("WarmLight", warmLight());
    // Everything is rendered by now. The first failed write ends the run, leaving the files
    // already written in place.
    for (const auto& [name, file] : files) {
        if (!file.write((folder / (name + ".wav")).string())) {
            std::fprintf(stderr, "soundgen: cannot write %s.wav\n", name.c_str());
            return 1;
        }
    }
    return 0;
}
