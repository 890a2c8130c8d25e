/*
 * Builds an entry's one-line detail; a secondary line that is set but empty still brings the
 * separator.
 */
#include "desk/Item.h"

QString Item::detail() const
{
    if (!secondary)
        return spec;
    return spec + QStringLiteral(" · ") + *secondary;
}
