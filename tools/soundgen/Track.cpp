/*
 * Synthesizes sounds sample by sample into one shared buffer of doubles. Each voice converts its
 * start and length to sample counts, computes a wave and an envelope, and hands the product to
 * put, which adds it to what is already there, so voices may overlap freely. addRoom works on the
 * whole mix and finish rescales it, so they belong after the voices, in that order, before samples
 * copies the result out. Noisy voices share one generator, so changing their order changes their
 * noise.
 */
#include "Track.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr double kTau = 6.283185307179586;

// Ramps the first and last few milliseconds so no voice starts or stops with a click.
double edges(double t, double length, double attack)
{
    // A zero attack skips the ramp and the division; addGlide relies on this because it shapes its
    // own start.
    const double in = attack > 0 ? std::min(1.0, t / attack) : 1.0;
    // The closing ramp lasts 12 ms: 6 ms before the end the factor is 0.5.
    const double out = std::clamp((length - t) / 0.012, 0.0, 1.0);
    return in * out;
}

} // namespace

Track::Track(int sampleRate, double seconds, bool looped)
    : m_rate(sampleRate), m_looped(looped), m_mix(static_cast<std::size_t>(std::llround(seconds * sampleRate)), 0.0)
{
}

std::int64_t Track::at(double seconds) const { return std::llround(seconds * m_rate); }

void Track::put(std::int64_t index, double value)
{
    const auto size = static_cast<std::int64_t>(m_mix.size());
    // The remainder of a negative index is negative in C++, hence the second step: with 100
    // samples, -3 stays -3, then becomes 97. The mix must not be empty here. An unlooped track
    // drops whatever falls outside it.
    if (m_looped)
        index = ((index % size) + size) % size;
    else if (index < 0 || index >= size)
        return;
    m_mix[static_cast<std::size_t>(index)] += value;
}

// A xorshift generator: the state never reaches zero from a nonzero seed, and the fixed seed gives
// each new track the same sequence. The division maps the 32-bit state to a value between -1 and
// 1.
double Track::noise()
{
    m_seed ^= m_seed << 13;
    m_seed ^= m_seed >> 17;
    m_seed ^= m_seed << 5;
    return static_cast<double>(m_seed) / 2147483648.0 - 1.0;
}

void Track::addPiano(double start, double frequency, double length, double gain, double brightness)
{
    const std::int64_t first = at(start);
    const std::int64_t count = at(length);
    for (std::int64_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / m_rate;
        // The modulation depth falls to about 37% after 0.35 s, so overtones fade faster than the
        // note itself.
        const double index = brightness * std::exp(-t / 0.35);
        const double modulator = std::sin(kTau * frequency * t);
        const double tine = 0.12 * std::exp(-t / 0.05) * std::sin(kTau * frequency * 7.0 * t);
        const double body = std::sin(kTau * frequency * t + index * modulator) + tine;
        // Low notes ring longer: the decay constant is about 0.96 s at 440 Hz and 2.19 s at 110
        // Hz.
        const double envelope = std::exp(-t / (0.55 + 180.0 / frequency)) * edges(t, length, 0.004);
        put(first + i, gain * body * envelope);
    }
}

void Track::addMallet(double start, double frequency, double length, double gain, double hardness)
{
    constexpr std::array<double, 3> ratios{1.0, 3.93, 9.2};
    constexpr std::array<double, 3> levels{1.0, 0.22, 0.05};
    constexpr std::array<double, 3> decays{0.42, 0.09, 0.03};
    const std::int64_t first = at(start);
    const std::int64_t count = at(length);
    for (std::int64_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / m_rate;
        double value = 0;
        for (std::size_t p = 0; p < ratios.size(); ++p) {
            // Hardness scales the upper partials only, leaving the fundamental alone; at 0.2 the
            // second partial starts at 0.044 instead of 0.22.
            const double level = p == 0 ? levels[p] : levels[p] * hardness;
            value += level * std::exp(-t / decays[p]) * std::sin(kTau * frequency * ratios[p] * t);
        }
        put(first + i, gain * value * edges(t, length, 0.002));
    }
}

void Track::addPluck(double start, double frequency, double length, double gain, double damping)
{
    // The delay line's length sets the pitch: 440 Hz at 44100 samples a second gives 100 samples.
    // The minimum of two keeps the two samples averaged below distinct.
    const auto period = std::max<std::size_t>(2, static_cast<std::size_t>(std::lround(m_rate / frequency)));
    std::vector<double> line(period);
    // A softened burst: noise through a one-pole lowpass, so the attack is round, not harsh.
    double smooth = 0;
    for (double& sample : line) {
        smooth += 0.5 * (noise() - smooth);
        sample = smooth;
    }
    const std::int64_t first = at(start);
    const std::int64_t count = at(length);
    const double keep = 0.998 - 0.006 * damping;
    double tone = 0;
    std::size_t position = 0;
    for (std::int64_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / m_rate;
        const std::size_t next = (position + 1) % period;
        const double out = line[position];
        // Averaging neighbours dulls the string a little on each trip round the line, and keep,
        // between 0.992 and 0.998 for damping from 1 to 0, makes it die away.
        line[position] = keep * 0.5 * (out + line[next]);
        position = next;
        // More damping rounds the string further on its way out.
        tone += (1 - 0.7 * damping) * (out - tone);
        put(first + i, gain * 2.2 * tone * edges(t, length, 0.001));
    }
}

void Track::addGlide(double start, double from, double to, double length, double gain, double attack, double vibrato)
{
    const std::int64_t first = at(start);
    const std::int64_t count = at(length);
    double phase = 0;
    for (std::int64_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / m_rate;
        const double progress = t / length;
        // Ease the glide so the pitch settles into its target rather than overshooting.
        const double shaped = 1 - (1 - progress) * (1 - progress);
        // At half time shaped is already 0.75, so a glide from 700 to 1050 Hz stands at 962.5 Hz
        // before vibrato. Vibrato is a fraction of the frequency, so it sounds equally deep at any
        // pitch.
        const double frequency = (from + (to - from) * shaped) * (1 + vibrato * std::sin(kTau * 5.5 * t));
        // Phase is accumulated because the frequency keeps moving; multiplying the current
        // frequency by t would bend the pitch away from the intended curve.
        phase += kTau * frequency / m_rate;
        const double body = std::sin(phase) + 0.18 * std::sin(2 * phase) + 0.05 * std::sin(3 * phase);
        // The level rises along a quarter sine and falls to nothing at the end. t stays below
        // length even when count was rounded up, so the base of the power is positive.
        const double envelope = std::sin(std::min(1.0, t / attack) * kTau / 4) * std::pow(1 - progress, 1.6);
        put(first + i, gain * body * envelope * edges(t, length, 0));
    }
}

void Track::addPad(double start, double frequency, double length, double gain)
{
    const std::int64_t first = at(start);
    const std::int64_t count = at(length);
    // Three copies 0.32% apart beat slowly against each other: near 262 Hz, the middle one and
    // either neighbour drift in and out about 0.84 times a second.
    constexpr std::array<double, 3> detune{1.0, 1.0032, 0.9968};
    for (std::int64_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / m_rate;
        double value = 0;
        for (double d : detune)
            value += std::sin(kTau * frequency * d * t) + 0.28 * std::sin(kTau * 2 * frequency * d * t + 0.7);
        // The ramps overlap in pads shorter than 2 s, which then never reach full level; one of
        // 1.35 s peaks at about 0.46.
        const double swell = std::min(1.0, t / 0.9) * std::min(1.0, (length - t) / 1.1);
        const double breath = 1 + 0.12 * std::sin(kTau * 0.23 * t);
        put(first + i, gain * value / 3 * std::max(0.0, swell) * breath);
    }
}

void Track::addNoise(double start, double length, double gain, double cutoff, double decay)
{
    const std::int64_t first = at(start);
    const std::int64_t count = at(length);
    // Turns the cutoff into a one-pole coefficient that stays between 0 and 1 for any positive
    // cutoff: 3200 Hz at 44100 gives about 0.37.
    const double alpha = 1 - std::exp(-kTau * cutoff / m_rate);
    double low = 0;
    double lower = 0;
    for (std::int64_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / m_rate;
        low += alpha * (noise() - low);
        lower += alpha * (low - lower);
        // Subtracting part of the twice-filtered signal thins the lows: a steady level would keep
        // only 0.4 of itself, before the factor of 3.
        put(first + i, gain * 3.0 * (low - 0.6 * lower) * std::exp(-t / decay) * edges(t, length, 0.0015));
    }
}

void Track::addClink(double start, double frequency, double length, double gain)
{
    constexpr std::array<double, 4> ratios{1.0, 1.537, 2.216, 2.974};
    constexpr std::array<double, 4> levels{1.0, 0.55, 0.3, 0.16};
    constexpr std::array<double, 4> decays{0.30, 0.18, 0.11, 0.07};
    const std::int64_t first = at(start);
    const std::int64_t count = at(length);
    for (std::int64_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / m_rate;
        double value = 0;
        // Using p as a phase offset in radians keeps the partials from all starting at zero
        // together.
        for (std::size_t p = 0; p < ratios.size(); ++p)
            value += levels[p] * std::exp(-t / decays[p]) * std::sin(kTau * frequency * ratios[p] * t + p);
        put(first + i, gain * value * edges(t, length, 0.001));
    }
}

void Track::addRoom(double mix, double size)
{
    // Delays are given in samples at 44100, so this keeps their duration at other rates. With size
    // 1.25 at 32000, 1557 becomes 1412 samples, about 44 ms.
    const double scale = m_rate / 44100.0 * size;
    constexpr std::array<int, 4> combs{1557, 1617, 1491, 1422};
    constexpr std::array<int, 2> allpasses{225, 556};
    const auto length = static_cast<std::int64_t>(m_mix.size());
    // A loop is run through twice and the second pass kept, so the tail of the end rings
    // on into the start exactly as it would on repeat.
    const std::int64_t passes = m_looped ? 2 : 1;
    // The wet signal is kept apart so that a second pass reads the same dry mix as the first.
    std::vector<double> wet(m_mix.size(), 0.0);
    std::vector<std::vector<double>> combLines;
    for (int delay : combs)
        combLines.emplace_back(static_cast<std::size_t>(std::max(1.0, delay * scale)), 0.0);
    std::vector<std::vector<double>> allpassLines;
    for (int delay : allpasses)
        allpassLines.emplace_back(static_cast<std::size_t>(std::max(1.0, delay * scale)), 0.0);
    std::vector<std::size_t> combAt(combs.size(), 0);
    std::vector<std::size_t> allpassAt(allpasses.size(), 0);
    std::vector<double> combLow(combs.size(), 0.0);
    for (std::int64_t n = 0; n < passes * length; ++n) {
        // The input is quartered because four combs are summed below.
        const double input = m_mix[static_cast<std::size_t>(n % length)] * 0.25;
        double sum = 0;
        for (std::size_t c = 0; c < combLines.size(); ++c) {
            std::vector<double>& line = combLines[c];
            const double out = line[combAt[c]];
            // A lowpass inside the feedback makes high echoes fade sooner. Its gain is at most
            // one, so the 0.8 below keeps the loop decaying.
            combLow[c] = out * 0.6 + combLow[c] * 0.4;
            line[combAt[c]] = input + combLow[c] * 0.8;
            combAt[c] = (combAt[c] + 1) % line.size();
            sum += out;
        }
        for (std::size_t a = 0; a < allpassLines.size(); ++a) {
            std::vector<double>& line = allpassLines[a];
            const double delayed = line[allpassAt[a]];
            const double out = -sum + delayed;
            line[allpassAt[a]] = sum + delayed * 0.5;
            allpassAt[a] = (allpassAt[a] + 1) % line.size();
            sum = out;
        }
        if (n >= (passes - 1) * length)
            wet[static_cast<std::size_t>(n % length)] = sum;
    }
    for (std::size_t i = 0; i < m_mix.size(); ++i)
        m_mix[i] += mix * wet[i];
}

void Track::finish(double peak)
{
    // The tiny floor keeps a silent track from dividing by zero.
    double loudest = 1e-9;
    for (double sample : m_mix)
        loudest = std::max(loudest, std::abs(sample));
    // The loudest sample enters tanh at 1.15 and leaves at about 0.82 of peak, so with peak 0.5 it
    // ends near 0.41. Peak is thus a ceiling, and quiet samples are scaled almost linearly.
    const double gain = peak / loudest * 1.15;
    for (double& sample : m_mix)
        sample = peak * std::tanh(sample * gain / peak);
}

std::vector<float> Track::samples() const
{
    std::vector<float> out(m_mix.size());
    std::transform(m_mix.begin(), m_mix.end(), out.begin(), [](double s) { return static_cast<float>(s); });
    return out;
}
