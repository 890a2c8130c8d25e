#pragma once

#include <QByteArrayView>
#include <QString>

#include <optional>
#include <sys/types.h>

// Replaces a file so that it holds either its old or its new bytes, even across a crash
// or a power loss: a temporary file beside it is written, flushed and synced, renamed
// over the file, and the folder is synced. Every step's result is checked; on any
// failure the temporary file is removed and the old file is left as it was.
class DurableFile {
public:
    struct Error {
        enum class Step { createTemporary, write, sync, close, rename, syncFolder };
        Step step;
        int code; // errno
        QString describe() const;
    };

    virtual ~DurableFile() = default;

    [[nodiscard]] std::optional<Error> write(const QString& path, QByteArrayView bytes) const;

    // Temporary files start with this prefix, so readers and listings can pass them over.
    static constexpr const char* kTemporaryPrefix = ".tmp-";

protected:
    // One write(2) call; a subclass may fail on purpose to test partial writes.
    virtual ssize_t writeSome(int fd, const char* data, size_t size) const;
    virtual int syncFile(int fd) const;
};
