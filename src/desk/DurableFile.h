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

    // The temporary file's name: this prefix and six random characters, whatever the final
    // name, so that a final name as long as the folder allows still leaves room for it.
    static constexpr const char* kTemporaryPrefix = ".hearthnook-";
    static constexpr int kTemporaryRandomLength = 6;
    // Whether a name in a folder is one of these temporaries; also the one of the older
    // form, the prefix ".tmp-", the final name, a dot and six characters.
    static bool isTemporaryName(const QString& name, const QString& finalName);

protected:
    // One write(2) call; a subclass may fail on purpose to test partial writes.
    virtual ssize_t writeSome(int fd, const char* data, size_t size) const;
    virtual int syncFile(int fd) const;
};
