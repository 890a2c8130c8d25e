#include "workbench/Reaction.h"

// Each kind lasts as long as its animation on the desk: a part snapping in, a decor
// settling, the fireworks of the first power-on, a tap's hop or wobble.
int Reaction::milliseconds() const
{
    switch (kind) {
    case Kind::music: return 550;
    case Kind::snap: return 555;
    case Kind::placed: return 640;
    case Kind::touch:
        if (slot == Decor::mat)
            return 210;
        if (slot == Decor::garland)
            return 840;
        return isWall(slot) ? 395 : 290;
    case Kind::friendPet: return 720;
    case Kind::coffee: return 1860;
    case Kind::fan: return 1920;
    // Nothing sets the screen reaction; it lasts as long as a placed decor would.
    case Kind::screen: return 640;
    case Kind::celebrate: return 2150;
    }
    return 0;
}
