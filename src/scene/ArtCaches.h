#pragma once

#include "scene/Anchor.h"
#include "scene/RenderCache.h"
#include "scene/SpriteCache.h"

#include <QString>

// The art a program draws from: the decoded images of one art folder, the images made from
// them at the sizes they are drawn at, and where each image sits. One owner makes it and
// hands it to everything that draws, so that owner alone decides when the images go.
class ArtCaches {
public:
    // The folder's images, with the anchors read from its "*.json" files.
    explicit ArtCaches(const QString& directory);

    ArtCaches(const ArtCaches&) = delete;
    ArtCaches& operator=(const ArtCaches&) = delete;

    [[nodiscard]] SpriteCache& sprites() { return m_sprites; }
    [[nodiscard]] RenderCache& renders() { return m_renders; }
    [[nodiscard]] const AnchorTable& anchors() const { return m_anchors; }

    // Lets every decoded and every made image go, as when nothing drawn from them is on
    // screen; each is made again on its next use.
    void release();

private:
    SpriteCache m_sprites;
    RenderCache m_renders;
    AnchorTable m_anchors;
};
