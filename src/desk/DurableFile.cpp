/*
 * Writes the bytes to a temporary file in the target's own folder, syncs and closes it, renames it
 * over the target and syncs the folder. Once the temporary file exists, a failed step up to the
 * rename goes through abandon, which cleans up and reports the step with its errno. After the
 * rename there is nothing left to undo, so a folder error is returned directly.
 */
#include "desk/DurableFile.h"

#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Closes a descriptor on scope exit unless released first.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return m_fd; }
    // The destructor skips a negative number, so from here on the caller alone must close the
    // descriptor.
    int release() { return std::exchange(m_fd, -1); }

private:
    int m_fd;
};

} // namespace

QString DurableFile::Error::describe() const
{
    // Indexed by Step's numeric value, so the order must match the enum.
    static const char* const kSteps[] = {"create temporary file", "write", "sync", "close", "rename",
                                         "sync folder"};
    return QStringLiteral("%1: %2").arg(QLatin1StringView(kSteps[static_cast<int>(step)]),
                                        QString::fromLocal8Bit(std::strerror(code)));
}

bool DurableFile::isTemporaryName(const QString& name, const QString& finalName)
{
    const QLatin1StringView prefix(kTemporaryPrefix);
    if (name.size() == prefix.size() + kTemporaryRandomLength && name.startsWith(prefix))
        return true;
    const QString older = QStringLiteral(".tmp-") + finalName + u'.';
    return name.size() == older.size() + kTemporaryRandomLength && name.startsWith(older);
}

ssize_t DurableFile::writeSome(int fd, const char* data, size_t size) const { return ::write(fd, data, size); }

int DurableFile::syncFile(int fd) const { return ::fdatasync(fd); }

std::optional<DurableFile::Error> DurableFile::write(const QString& path, QByteArrayView bytes) const
{
    const QFileInfo info(path);
    const QByteArray folder = QFile::encodeName(info.absolutePath());
    const QByteArray target = QFile::encodeName(info.absoluteFilePath());
    // mkostemp overwrites the six trailing X's in this buffer, so temporary then holds the real
    // name for rename and unlink.
    QByteArray temporary = folder + '/' + kTemporaryPrefix + QByteArray(kTemporaryRandomLength, 'X');

    FileDescriptor file(::mkostemp(temporary.data(), O_CLOEXEC));
    if (file.get() < 0)
        return Error{Error::Step::createTemporary, errno};

    // The code arrives by value, so close and unlink cannot change the errno being reported. After
    // a failed close the descriptor is already released and is not closed twice.
    const auto abandon = [&](Error::Step step, int code) {
        if (file.get() >= 0)
            ::close(file.release());
        ::unlink(temporary.constData());
        return Error{step, code};
    };

    const char* data = bytes.data();
    size_t left = static_cast<size_t>(bytes.size());
    // A write may take only part of the data: 4 of 10 bytes leave 6, starting at data + 4.
    while (left > 0) {
        const ssize_t written = writeSome(file.get(), data, left);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return abandon(Error::Step::write, errno);
        }
        // Writing nothing sets no errno and could repeat forever, so it is reported as EIO.
        if (written == 0)
            return abandon(Error::Step::write, EIO);
        data += written;
        left -= static_cast<size_t>(written);
    }
    // A failed sync is final: retrying can report success for data that was dropped.
    if (syncFile(file.get()) != 0)
        return abandon(Error::Step::sync, errno);
    if (::close(file.release()) != 0)
        return abandon(Error::Step::close, errno);
    if (::rename(temporary.constData(), target.constData()) != 0)
        return abandon(Error::Step::rename, errno);

    // The new bytes are in place now. Some file systems cannot sync a folder at all; there
    // the rename stands as it is, rather than reporting a save that did happen as failed.
    FileDescriptor directory(::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory.get() < 0 || ::fsync(directory.get()) != 0) {
        const int code = errno;
        if (code != EINVAL && code != ENOTSUP && code != EOPNOTSUPP)
            return Error{Error::Step::syncFolder, code};
    }
    return std::nullopt;
}
