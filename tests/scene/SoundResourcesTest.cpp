/*
 * Checks the generated sound files by decoding them and measuring the samples. A small RIFF reader
 * turns a file into a Wave, or into nothing when the layout is not the expected one, and the
 * helpers work out loudness and pitch from that Wave. The tests share a fixture that stops them
 * early when there is no resource folder. They then check the cues for length and level, the
 * keyboard tones for rising pitch, and the music for a smooth join between its end and its start.
 */
#include "scene/ResourceBundle.h"
#include "scene/ResourceNames.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

// The generated "Sounds" folder: every cue as a short, valid PCM WAV and a seamless music loop.

namespace {

// Samples of all channels lie interleaved in one vector, so the length divides by channels and
// then by rate: 44100 values in 2 channels at 22050 Hz last 1 second. Both divisors must be above
// zero, which readWave ensures before it returns a Wave.
struct Wave {
    int rate = 0;
    int channels = 0;
    std::vector<std::int16_t> samples;

    double seconds() const { return static_cast<double>(samples.size()) / channels / rate; }
};

std::uint32_t le32(const char* p)
{
    // Each byte goes through unsigned char first, because a plain char may be signed: 0x80 would
    // otherwise widen to 0xFFFFFF80 and overwrite the higher bytes.
    return static_cast<std::uint32_t>(static_cast<unsigned char>(p[0])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(p[1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(p[2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(p[3])) << 24;
}

std::uint16_t le16(const char* p)
{
    return static_cast<std::uint16_t>(static_cast<unsigned char>(p[0]) | static_cast<unsigned char>(p[1]) << 8);
}

// Reads a RIFF/WAVE file of 16-bit PCM, walking its chunks; nothing for anything else.
std::optional<Wave> readWave(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (bytes.size() < 12 || std::memcmp(bytes.constData(), "RIFF", 4) != 0 || std::memcmp(bytes.constData() + 8, "WAVE", 4) != 0)
        return std::nullopt;
    // The RIFF size leaves out its own 8 bytes of tag and length, so a file of 1044 bytes must
    // store 1036.
    if (le32(bytes.constData() + 4) + 8 != static_cast<std::uint32_t>(bytes.size()))
        return std::nullopt;
    Wave wave;
    bool format = false;
    qsizetype at = 12;
    while (at + 8 <= bytes.size()) {
        const char* chunk = bytes.constData() + at;
        const std::uint32_t size = le32(chunk + 4);
        // A chunk that claims to reach past the end of the file rejects the whole file, so the
        // reads and the copy below stay inside the buffer.
        if (at + 8 + static_cast<qsizetype>(size) > bytes.size())
            return std::nullopt;
        if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16) {
            // Offsets count from the chunk's tag, so its body starts at 8. The minimum size of 16
            // keeps the last field, at 22 and 23, inside the chunk. Format 1 is plain PCM.
            if (le16(chunk + 8) != 1 || le16(chunk + 22) != 16)
                return std::nullopt;
            wave.channels = le16(chunk + 10);
            wave.rate = static_cast<int>(le32(chunk + 12));
            format = wave.channels > 0 && wave.rate > 0;
        } else if (std::memcmp(chunk, "data", 4) == 0 && format) {
            // Halving the byte count drops an odd last byte. A data chunk met before a usable
            // format chunk is stepped over like an unknown one.
            wave.samples.resize(size / 2);
            std::memcpy(wave.samples.data(), chunk + 8, wave.samples.size() * 2);
            return wave;
        }
        // Chunks are padded to an even length and the pad byte is not counted in the size: a body
        // of 5 bytes moves on by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    return std::nullopt;
}

QString soundPath(const QString& name) { return QDir(ResourceBundle::soundDirectory()).filePath(name + QStringLiteral(".wav")); }

double peak(const Wave& wave)
{
    // Dividing by 32768 maps the lowest sample, -32768, to exactly 1.0. A wave without samples
    // gives 0.
    double loudest = 0;
    for (std::int16_t s : wave.samples)
        loudest = std::max(loudest, std::abs(s / 32768.0));
    return loudest;
}

// The fundamental of a tone: the shortest lag at which the signal nearly matches itself
// as well as at its best lag (longer lags match at every multiple of the period too).
double pitch(const Wave& wave)
{
    // Correlates 0.08 s of signal, taken after the first 0.02 s, with itself shifted by each lag.
    // The wave must be mono and last a little over 0.105 s, since the longest shift reads that
    // far.
    const std::size_t window = static_cast<std::size_t>(wave.rate * 0.08);
    const std::size_t start = static_cast<std::size_t>(wave.rate * 0.02);
    // The lags cover 2000 Hz down to 200 Hz. At 44100 Hz that is 22 to 220 samples, and a lag of
    // 100 stands for 441 Hz.
    const int shortest = wave.rate / 2000;
    const int longest = wave.rate / 200;
    std::vector<double> match(static_cast<std::size_t>(longest + 2), 0.0);
    double best = 0;
    for (int lag = shortest; lag <= longest + 1; ++lag) {
        double sum = 0;
        for (std::size_t i = start; i < start + window; ++i)
            sum += static_cast<double>(wave.samples[i]) * wave.samples[i + static_cast<std::size_t>(lag)];
        match[static_cast<std::size_t>(lag)] = sum;
        best = std::max(best, sum);
    }
    // Both neighbours are needed to recognise a local peak, which is why one extra lag was
    // measured beyond the longest. With no peak the result is 0, which fails the climbing test.
    for (int lag = shortest + 1; lag <= longest; ++lag) {
        const double here = match[static_cast<std::size_t>(lag)];
        if (here >= 0.9 * best && here >= match[static_cast<std::size_t>(lag - 1)] && here >= match[static_cast<std::size_t>(lag + 1)])
            return static_cast<double>(wave.rate) / lag;
    }
    return 0;
}

class SoundFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test goes on to read
        // from an empty path.
        ASSERT_FALSE(ResourceBundle::root().isEmpty()) << "no generated resources; set HEARTHNOOK_RESOURCES";
    }
};

TEST_F(SoundFolder, EveryCueIsAShortSoftWave)
{
    const QStringList cues = ResourceNames::cues();
    // Pins the number of cues, since an empty list would let the loop below pass without checking
    // anything.
    EXPECT_EQ(cues.size(), 21);
    for (const QString& cue : cues) {
        const std::optional<Wave> wave = readWave(soundPath(cue));
        ASSERT_TRUE(wave.has_value()) << cue.toStdString();
        EXPECT_GT(wave->seconds(), 0.05) << cue.toStdString();
        EXPECT_LT(wave->seconds(), 1.5) << cue.toStdString();
        const double loudest = peak(*wave);
        EXPECT_GT(loudest, 0.1) << cue.toStdString();
        // Soft: headroom is left, and nothing is clipped.
        EXPECT_LT(loudest, 0.9) << cue.toStdString();
    }
}

TEST_F(SoundFolder, TheKeyboardTonesClimbFromTheLeft)
{
    double previous = 0;
    for (int key = 0; key < ResourceNames::kToneCount; ++key) {
        const std::optional<Wave> wave = readWave(soundPath(QStringLiteral("tone%1").arg(key)));
        ASSERT_TRUE(wave.has_value()) << key;
        const double frequency = pitch(*wave);
        // Starting from 0, the first tone needs just a pitch that was found. A semitone is a ratio
        // of about 1.059, so 1.04 leaves room for lags being whole samples.
        EXPECT_GT(frequency, previous * 1.04) << key;
        previous = frequency;
    }
    // Eight notes of one scale span an octave.
    const double first = pitch(*readWave(soundPath(QStringLiteral("tone0"))));
    EXPECT_NEAR(previous / first, 2.0, 0.06);
}

TEST_F(SoundFolder, TheMusicLoopsWithoutASeam)
{
    const std::optional<Wave> wave = readWave(soundPath(QString::fromLatin1(ResourceNames::kMusic)));
    ASSERT_TRUE(wave.has_value());
    EXPECT_GE(wave->seconds(), 30.0);
    EXPECT_LE(wave->seconds(), 60.0);
    EXPECT_GT(peak(*wave), 0.2);
    // The step from the last sample back to the first is no bigger than the steps inside.
    const auto& s = wave->samples;
    double largestStep = 0;
    for (std::size_t i = 1; i < s.size(); ++i)
        largestStep = std::max(largestStep, std::abs(static_cast<double>(s[i]) - s[i - 1]));
    const double seam = std::abs(static_cast<double>(s.front()) - s.back());
    // The bound is half the largest inner step: if that is 1200, the seam may be 600 at most.
    EXPECT_LE(seam, largestStep * 0.5);
    // And the loop does not start or end in silence, which would be heard as a gap.
    double edge = 0;
    const std::size_t tenth = static_cast<std::size_t>(wave->rate / 10);
    for (std::size_t i = 0; i < tenth; ++i)
        edge = std::max({edge, std::abs(s[i] / 32768.0), std::abs(s[s.size() - 1 - i] / 32768.0)});
    EXPECT_GT(edge, 0.02);
}

} // namespace
