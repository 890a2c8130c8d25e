#pragma once

#include <QString>

#include <array>
#include <cstdint>

// The screen resolutions at which a build's frame rate is estimated; the raw value is
// the integer 0, 1 or 2.
enum class GameResolution { fullHD, quadHD, ultraHD };

inline constexpr std::array<GameResolution, 3> kAllGameResolutions{
    GameResolution::fullHD, GameResolution::quadHD, GameResolution::ultraHD};

constexpr int rawValue(GameResolution resolution) { return static_cast<int>(resolution); }

// "FHD", "QHD" or "4K"; not a Korean text, so never looked up.
inline QString shortName(GameResolution resolution)
{
    switch (resolution) {
    case GameResolution::fullHD: return QStringLiteral("FHD");
    case GameResolution::quadHD: return QStringLiteral("QHD");
    case GameResolution::ultraHD: return QStringLiteral("4K");
    }
    return {};
}

// Graphics memory a card needs at this resolution before its frame rate suffers, GB.
constexpr std::int64_t neededMemoryGB(GameResolution resolution)
{
    switch (resolution) {
    case GameResolution::fullHD: return 6;
    case GameResolution::quadHD: return 8;
    case GameResolution::ultraHD: return 12;
    }
    return 0;
}

// How much harder the card works than at full HD.
constexpr double divisor(GameResolution resolution)
{
    switch (resolution) {
    case GameResolution::fullHD: return 1.0;
    case GameResolution::quadHD: return 1.48;
    case GameResolution::ultraHD: return 2.65;
    }
    return 1.0;
}
