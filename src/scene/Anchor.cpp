#include "scene/Anchor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

QRectF Anchor::rect(const QSizeF& area) const
{
    const double w = width * area.width();
    const double h = height * area.height();
    return {x * area.width() - w / 2, y * area.height() - h / 2, w, h};
}

std::optional<Anchor> Anchor::decode(const QByteArray& json)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return std::nullopt;
    const QJsonArray values = document.array();
    if (values.size() != 4)
        return std::nullopt;
    for (const QJsonValue& value : values) {
        if (!value.isDouble())
            return std::nullopt;
    }
    return Anchor{values[0].toDouble(), values[1].toDouble(), values[2].toDouble(), values[3].toDouble()};
}

AnchorTable Anchor::loadTable(const QString& directory)
{
    AnchorTable table;
    if (directory.isEmpty())
        return table;
    const QDir dir(directory);
    // One file holds them all where the build wrote it: reading it is far quicker than
    // opening a file per anchor. A table that does not decode whole is passed over.
    QFile tableFile(dir.filePath(QLatin1String(kTableFile)));
    if (tableFile.open(QIODevice::ReadOnly)) {
        bool whole = true;
        for (const QByteArray& line : tableFile.readAll().split('\n')) {
            if (line.isEmpty())
                continue;
            const qsizetype space = line.indexOf(' ');
            const std::optional<Anchor> anchor = space > 0 ? decode(line.mid(space + 1)) : std::nullopt;
            if (!anchor) {
                whole = false;
                break;
            }
            table.insert(QString::fromUtf8(line.left(space)), *anchor);
        }
        if (whole && !table.isEmpty())
            return table;
        table.clear();
    }
    // The suffix is compared here rather than through a name filter, which would compile a
    // pattern for it and so keep the expression library's compiler resident all along.
    const QFileInfoList files = dir.entryInfoList(QDir::Files | QDir::Readable, QDir::Name);
    for (const QFileInfo& info : files) {
        if (info.suffix().compare(QLatin1String("json"), Qt::CaseInsensitive) != 0)
            continue;
        QFile file(info.filePath());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        if (const std::optional<Anchor> anchor = decode(file.readAll()))
            table.insert(info.completeBaseName(), *anchor);
    }
    return table;
}
