#pragma once

#include "desk/DurableFile.h"
#include "desk/Shelf.h"

#include <QString>

#include <optional>

// Where the shelf file lives, and how it is read and durably written.
struct Storage {
    QString file;

    // "desk-shelf-v1.json" in the user's data folder, under "Hearthnook".
    static QString defaultFile();

    struct SaveError {
        enum class Step { createFolder, encode, write };
        Step step;
        QString detail;
    };

    // Creates the folder, encodes and replaces the file; on failure the file is unchanged.
    [[nodiscard]] std::optional<SaveError> save(const Shelf& shelf,
                                                const DurableFile& writer = DurableFile{}) const;

    struct Loaded {
        enum class Status { missing, unreadable, loaded };
        Status status = Status::missing;
        // The decoded shelf, not yet repaired; present only when loaded.
        std::optional<Shelf> shelf;
        QString error;
    };

    // Reads and decodes the whole file. Only "no such file" (also a link that points
    // nowhere) is "missing"; anything else is "unreadable": a path that cannot be looked
    // at (no search permission, a loop of links), anything but a plain file (a folder, a
    // FIFO, a device), a file over 64 MB, or bytes that do not decode.
    [[nodiscard]] Loaded load() const;

    bool operator==(const Storage&) const = default;
};
