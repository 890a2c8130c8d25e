/*
 * Spells image and sound names from moods, slots, parts and model numbers, and gathers them into
 * lists. The lists call the same naming functions as single lookups do, so a change of spelling
 * reaches both. Variants and models count from 0.
 */
#include "scene/ResourceNames.h"

#include "desk/Desk.h"

namespace ResourceNames {

QString base(Mood mood) { return QStringLiteral("base%1").arg(rawValue(mood)); }

QString decor(Decor slot, Mood mood, int variant)
{
    // The mood comes before the variant with no separator, so names stay distinct only while the
    // numbers are short: mood 1 with variant 11 and mood 11 with variant 1 would both end in
    // "111".
    return rawValue(slot) + QString::number(rawValue(mood)) + QString::number(variant);
}

QString thumbnail(Decor slot, int variant) { return QStringLiteral("thumb-") + rawValue(slot) + QString::number(variant); }

QString socket(int processor) { return QStringLiteral("socket%1").arg(processor); }

QStringList anchored()
{
    QStringList names;
    for (Decor slot : kAllDecor) {
        for (Mood mood : kAllMoods) {
            for (int variant = 0; variant < kVariantsPerSlot; ++variant)
                names << decor(slot, mood, variant);
        }
    }
    // The number of models differs by part, so each part is asked for its own count.
    for (Part part : kAllParts) {
        for (int option = 0; option < modelCount(part); ++option)
            names << artName(part, option);
    }
    return names;
}

QStringList art()
{
    QStringList names;
    for (Mood mood : kAllMoods)
        names << base(mood);
    // Thumbnails, sockets and the room images are added here rather than in anchored(), which must
    // list only images with an anchor file.
    names << anchored();
    for (Decor slot : kAllDecor) {
        for (int variant = 0; variant < kVariantsPerSlot; ++variant)
            names << thumbnail(slot, variant);
    }
    names << QString::fromLatin1(kMemoThumbnail) << QString::fromLatin1(kPrizeMachine);
    for (int processor = 0; processor < modelCount(Part::cpu); ++processor)
        names << socket(processor);
    return names;
}

QStringList shown(const Desk& desk)
{
    QStringList names{base(desk.mood)};
    for (Decor slot : kAllDecor) {
        // Tests whether a choice is there, not its value, so variant 0 still gives a name and an
        // empty slot gives none.
        if (const auto variant = desk.choice(slot))
            names << decor(slot, desk.mood, static_cast<int>(*variant));
    }
    for (Part part : kAllParts) {
        if (const auto option = desk.installedOption(part))
            names << artName(part, static_cast<int>(*option));
    }
    return names;
}

// Keeps the order of kAllCues.
QStringList cues()
{
    QStringList names;
    for (Cue cue : kAllCues)
        names << rawValue(cue);
    return names;
}

} // namespace ResourceNames
