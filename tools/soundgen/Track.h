#pragma once

#include <cstdint>
#include <vector>

// A mono mix bus that voices are added into. A looped track wraps every voice that runs
// past its end back onto its start, so the last sample leads straight into the first.
class Track {
public:
    Track(int sampleRate, double seconds, bool looped);

    int sampleRate() const { return m_rate; }
    double seconds() const { return static_cast<double>(m_mix.size()) / m_rate; }

    // A tine-like electric piano: frequency modulation whose brightness fades with the note.
    void addPiano(double start, double frequency, double length, double gain, double brightness = 1.2);
    // A soft mallet: a few partials, the higher ones dying first.
    void addMallet(double start, double frequency, double length, double gain, double hardness = 1.0);
    // A plucked string (Karplus-Strong) with a damped, rounded tone.
    void addPluck(double start, double frequency, double length, double gain, double damping = 0.5);
    // A sine gliding from one frequency to another, with vibrato.
    void addGlide(double start, double from, double to, double length, double gain, double attack,
                  double vibrato = 0);
    // A slow, breathing chord tone for the background.
    void addPad(double start, double frequency, double length, double gain);
    // Lowpassed noise with a fast attack and an exponential fall: clicks, shakers, taps.
    void addNoise(double start, double length, double gain, double cutoff, double decay);
    // Inharmonic partials of a struck ceramic or glass body.
    void addClink(double start, double frequency, double length, double gain);

    // A small room: parallel combs into allpasses, mixed in at the given level.
    void addRoom(double mix, double size);
    // Scales the mix so its loudest sample reaches peak, rounding off the few hottest ones.
    void finish(double peak);

    std::vector<float> samples() const;

private:
    void put(std::int64_t index, double value);
    std::int64_t at(double seconds) const;
    double noise();

    int m_rate;
    bool m_looped;
    std::vector<double> m_mix;
    std::uint32_t m_seed = 0x2545F491u;
};
