#pragma once

#include <string>
#include <vector>

// Mono 16-bit PCM, the format every cue and the music loop are written in.
struct WavFile {
    int sampleRate = 44100;
    std::vector<float> samples; // -1 .. 1; louder values are clipped

    // Writes a RIFF/WAVE file; false when the file cannot be written.
    [[nodiscard]] bool write(const std::string& path) const;
};
