#include "desk/Storage.h"

#include "desk/ShelfJson.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

QString Storage::defaultFile()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return QDir(base).filePath(QStringLiteral("Hearthnook/desk-shelf-v1.json"));
}

namespace {

// A real shelf is a few kilobytes; anything near this is not one, and is never read whole.
constexpr qsizetype kLargestFile = qsizetype{64} * 1024 * 1024;

struct FileHandle {
    explicit FileHandle(int descriptor) : fd(descriptor) {}
    ~FileHandle()
    {
        if (fd >= 0)
            ::close(fd);
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    const int fd;
};

// A save killed between writing its temporary file and the rename leaves that file
// behind. Only one process writes the shelf, so any temporary of it that exists once a
// save has gone through is such a leftover.
void removeLeftovers(const QString& file)
{
    const QFileInfo info(file);
    QDir folder = info.absoluteDir();
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (DurableFile::isTemporaryName(name, info.fileName()))
            folder.remove(name);
    }
}

} // namespace

std::optional<Storage::SaveError> Storage::save(const Shelf& shelf, const DurableFile& writer) const
{
    const QString folder = QFileInfo(file).absolutePath();
    if (!QDir().mkpath(folder))
        return SaveError{SaveError::Step::createFolder, folder};
    const auto bytes = ShelfJson::encode(shelf);
    if (!bytes)
        return SaveError{SaveError::Step::encode, QStringLiteral("a number is not finite")};
    if (const auto error = writer.write(file, *bytes))
        return SaveError{SaveError::Step::write, error->describe()};
    removeLeftovers(file);
    return std::nullopt;
}

Storage::Loaded Storage::load() const
{
    const auto unreadable = [](int code) {
        return Loaded{Loaded::Status::unreadable, std::nullopt, QString::fromLocal8Bit(std::strerror(code))};
    };
    // Opening never waits: a FIFO or a device opens at once and is then turned away
    // for not being a plain file.
    const QByteArray path = QFile::encodeName(file);
    FileHandle handle(::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (handle.fd < 0) {
        // Only "no such file" is a missing file; it is also what a link that points
        // nowhere gives. Any other failure to look (a folder on the way that cannot be
        // searched, a loop of links, an I/O error) leaves a file that may well be there.
        if (errno == ENOENT)
            return {Loaded::Status::missing, std::nullopt, {}};
        return unreadable(errno);
    }
    struct stat status{};
    if (::fstat(handle.fd, &status) != 0)
        return unreadable(errno);
    if (!S_ISREG(status.st_mode))
        return {Loaded::Status::unreadable, std::nullopt, QStringLiteral("not a plain file")};
    if (status.st_size > kLargestFile)
        return {Loaded::Status::unreadable, std::nullopt, QStringLiteral("larger than any shelf")};

    // The size is only a hint: the file may have grown since.
    QByteArray bytes;
    bytes.resize(static_cast<qsizetype>(status.st_size) + 1);
    qsizetype filled = 0;
    for (;;) {
        if (filled == bytes.size()) {
            if (bytes.size() > kLargestFile)
                return {Loaded::Status::unreadable, std::nullopt, QStringLiteral("larger than any shelf")};
            bytes.resize(std::min<qsizetype>(bytes.size() * 2, kLargestFile + 1));
        }
        const ssize_t got = ::read(handle.fd, bytes.data() + filled, static_cast<size_t>(bytes.size() - filled));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return unreadable(errno);
        }
        if (got == 0)
            break;
        filled += got;
    }
    bytes.truncate(filled);
    auto decoded = ShelfJson::decode(bytes);
    if (!decoded.shelf)
        return {Loaded::Status::unreadable, std::nullopt, decoded.error};
    return {Loaded::Status::loaded, std::move(decoded.shelf), {}};
}
