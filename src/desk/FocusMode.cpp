/*
 * Converts focus modes to and from their raw names and gives their localized titles.
 */
#include "desk/FocusMode.h"

#include "desk/Localized.h"

QString rawValue(FocusMode mode)
{
    switch (mode) {
    case FocusMode::work: return QStringLiteral("work");
    case FocusMode::rest: return QStringLiteral("rest");
    case FocusMode::longRest: return QStringLiteral("longRest");
    }
    return {};
}

std::optional<FocusMode> focusModeFromRaw(QStringView raw)
{
    // Comparing against rawValue keeps the spellings in one place, so reading cannot drift from
    // writing; the match is exact, and "Work" gives none.
    for (FocusMode mode : {FocusMode::work, FocusMode::rest, FocusMode::longRest}) {
        if (rawValue(mode) == raw)
            return mode;
    }
    return std::nullopt;
}

QString title(FocusMode mode)
{
    switch (mode) {
    case FocusMode::work: return localized("집중");
    case FocusMode::rest: return localized("휴식");
    case FocusMode::longRest: return localized("긴 휴식");
    }
    return {};
}
