/*
 * Turns a corner of the mini desk into its localized name, or an empty string for other values.
 */
#include "shell/MiniCorner.h"

#include "desk/Localized.h"

QString rawValue(MiniCorner corner)
{
    switch (corner) {
    case MiniCorner::topLeft: return localized("왼쪽 위");
    case MiniCorner::topRight: return localized("오른쪽 위");
    case MiniCorner::bottomLeft: return localized("왼쪽 아래");
    case MiniCorner::bottomRight: return localized("오른쪽 아래");
    }
    return {};
}
