/*
 * Converts catalogue models to text ids and back. all() walks the catalogue once, and both
 * fromID() and validIDs() build on it, so an id is accepted exactly when some model in the
 * catalogue produces it.
 */
#include "desk/HardwareKey.h"

#include "desk/Hardware.h"

QString HardwareKey::id() const { return rawValue(part) + u'.' + QString::number(option); }

std::optional<HardwareKey> HardwareKey::fromID(const std::optional<QString>& id)
{
    if (!id)
        return std::nullopt;
    // Ids are compared whole, not parsed, so "gpu.03" finds nothing even where "gpu.3" exists.
    for (const HardwareKey& key : all()) {
        if (key.id() == *id)
            return key;
    }
    return std::nullopt;
}

const std::vector<HardwareKey>& HardwareKey::all()
{
    static const std::vector<HardwareKey> keys = [] {
        std::vector<HardwareKey> list;
        for (Part part : kAllParts) {
            const auto count = static_cast<std::int64_t>(Hardware::items(part).size());
            for (std::int64_t option = 0; option < count; ++option)
                list.push_back(HardwareKey{part, option});
        }
        return list;
    }();
    return keys;
}

const std::set<QString>& HardwareKey::starterIDs()
{
    static const std::set<QString> ids = [] {
        std::set<QString> set;
        // Option 0 is added without asking the catalogue, so these ids are among validIDs() only
        // while each part lists at least one model.
        for (Part part : kAllParts)
            set.insert(HardwareKey{part, 0}.id());
        return set;
    }();
    return ids;
}

const std::set<QString>& HardwareKey::validIDs()
{
    static const std::set<QString> ids = [] {
        std::set<QString> set;
        for (const HardwareKey& key : all())
            set.insert(key.id());
        return set;
    }();
    return ids;
}
