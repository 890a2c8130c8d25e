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
    return std::nullopt;
}

Storage::Loaded Storage::load() const
{
    const QFileInfo info(file);
    if (!info.exists() && !info.isSymLink())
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
