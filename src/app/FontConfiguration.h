#pragma once

#include <filesystem>

struct _FcConfig;

// The font configuration the program reads ahead at start, on a thread of its own.
namespace FontConfiguration {

// Where Debian installs the copies of the symbols font: the TrueType file and the folder of
// its web copies (WOFF and WOFF2).
inline const std::filesystem::path kSymbolsTrueType = "/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf";
inline const std::filesystem::path kSymbolsWebCopies = "/usr/share/fonts/woff/material-design-icons-iconfont";

// Leaves the web copies in webCopies out of the fonts config finds, when trueType exists:
// both hold the same outlines, but a WOFF2 copy must be unpacked (some 5 ms) each time it
// is opened, and the font database would otherwise keep whichever copy it lists last.
// Without the TrueType file the web copies stay, so the symbols still draw. Must be called
// before the configuration's fonts are built. Returns whether the rule was added.
bool preferTrueTypeSymbols(_FcConfig* config, const std::filesystem::path& trueType, const std::filesystem::path& webCopies);

// Reads the system's configuration and its fonts, with the rule above, and makes it the
// one every later fontconfig call (Qt's font database among them) uses.
void readAhead();

} // namespace FontConfiguration
