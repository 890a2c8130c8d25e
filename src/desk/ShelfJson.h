#pragma once

#include "desk/Shelf.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

// The shelf file's JSON form: compact UTF-8, keys in a fixed order, optional fields
// only when present. Reading checks JSON types and the closed value sets; every value
// rule is left to the repair that runs after it.
class ShelfJson {
public:
    struct Decoded {
        std::optional<Shelf> shelf;
        // Why the bytes are not a shelf, for tests and diagnostics; empty on success.
        QString error;
    };

    // Fails (no value) only for a floating-point field that is not finite.
    [[nodiscard]] static std::optional<QByteArray> encode(const Shelf& shelf);

    [[nodiscard]] static Decoded decode(QByteArrayView bytes);

    // The canonical upper-case 8-4-4-4-12 form.
    static QString uuidText(const QUuid& uuid);
    // Accepts exactly 36 characters in 8-4-4-4-12 hex form, either case.
    static std::optional<QUuid> parseUuid(QStringView text);
};
