#include "desk/Storage.h"

#include "desk/ShelfJson.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

QString Storage::defaultFile()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return QDir(base).filePath(QStringLiteral("Hearthnook/desk-shelf-v1.json"));
}

namespace {

// A save killed between writing its temporary file and the rename leaves that file
// behind. Only one process writes the shelf, so any temporary of it that exists once a
// save has gone through is such a leftover.
void removeLeftovers(const QString& file)
{
    const QFileInfo info(file);
    QDir folder = info.absoluteDir();
    const QString pattern = QLatin1StringView(DurableFile::kTemporaryPrefix) + info.fileName() + QStringLiteral(".*");
    for (const QString& name : folder.entryList({pattern}, QDir::Files | QDir::Hidden | QDir::System))
        folder.remove(name);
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
    const QFileInfo info(file);
    // exists() follows links, so a link that points nowhere is no file either.
    if (!info.exists())
        return {Loaded::Status::missing, std::nullopt, {}};
    QFile handle(file);
    if (info.isDir() || !handle.open(QIODevice::ReadOnly))
        return {Loaded::Status::unreadable, std::nullopt, QStringLiteral("cannot open")};
    const QByteArray bytes = handle.readAll();
    if (handle.error() != QFileDevice::NoError)
        return {Loaded::Status::unreadable, std::nullopt, handle.errorString()};
    auto decoded = ShelfJson::decode(bytes);
    if (!decoded.shelf)
        return {Loaded::Status::unreadable, std::nullopt, decoded.error};
    return {Loaded::Status::loaded, std::move(decoded.shelf), {}};
}
