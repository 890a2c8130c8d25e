#include "FontConfiguration.h"

#include <fontconfig/fontconfig.h>

#include <string>
#include <system_error>

namespace FontConfiguration {

bool preferTrueTypeSymbols(FcConfig* config, const std::filesystem::path& trueType, const std::filesystem::path& webCopies)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(trueType, error))
        return false;
    const std::string rule = "<?xml version=\"1.0\"?><!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">"
                             "<fontconfig><selectfont><rejectfont><glob>"
        + webCopies.string() + "/*</glob></rejectfont></selectfont></fontconfig>";
    return FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(rule.c_str()), FcFalse) == FcTrue;
}

void readAhead()
{
    // Loading the configuration's files first and its fonts after is what FcInit does; the
    // rule must come in between, since a rejected file only stays out of a scan not yet made.
    FcConfig* config = FcInitLoadConfig();
    if (config == nullptr) {
        FcInit();
        return;
    }
    preferTrueTypeSymbols(config, kSymbolsTrueType, kSymbolsWebCopies);
    if (FcConfigBuildFonts(config) == FcTrue)
        FcConfigSetCurrent(config);
    // The current configuration holds a reference of its own; without one, the first call
    // that needs it reads the default configuration as before.
    FcConfigDestroy(config);
}

} // namespace FontConfiguration
