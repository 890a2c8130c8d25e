/*
 * Builds the caches for one art folder; release() empties the images but keeps the anchors.
 */
#include "scene/ArtCaches.h"

#include "scene/WorkingFans.h"

ArtCaches::ArtCaches(const QString& directory)
    : m_sprites(directory), m_renders(m_sprites), m_anchors(Anchor::loadTable(directory))
{
}

void ArtCaches::release()
{
    WorkingFans::releaseShared();
    m_renders.clear();
    m_sprites.clear();
}
