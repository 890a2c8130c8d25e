/*
 * Gives each mini desk size its localized label, empty for values outside the enum.
 */
#include "shell/MiniSize.h"

#include "desk/Localized.h"

QString title(MiniSize size)
{
    switch (size) {
    case MiniSize::small: return localized("작게");
    case MiniSize::medium: return localized("보통");
    case MiniSize::large: return localized("크게");
    }
    return {};
}
