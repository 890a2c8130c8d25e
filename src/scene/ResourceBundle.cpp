/*
 * Builds an ordered list of possible folders, picks the first that has the expected subfolders,
 * and derives the art and sound paths from it. The choice is made on the first call of root() and
 * then holds for the process, so the environment and the application object must be in place
 * before that.
 */
#include "scene/ResourceBundle.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#ifndef HEARTHNOOK_BUILD_RESOURCES
#define HEARTHNOOK_BUILD_RESOURCES ""
#endif
#ifndef HEARTHNOOK_INSTALLED_RESOURCES
#define HEARTHNOOK_INSTALLED_RESOURCES ""
#endif

QStringList ResourceBundle::candidates()
{
    QStringList folders;
    const QString fromEnvironment = qEnvironmentVariable(kEnvironmentVariable);
    if (!fromEnvironment.isEmpty())
        folders << fromEnvironment;
    // The binary's folder is known only once the application object exists; before that this
    // candidate is left out.
    if (QCoreApplication::instance() != nullptr)
        folders << QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../share/hearthnook"));
    for (const char* compiled : {HEARTHNOOK_BUILD_RESOURCES, HEARTHNOOK_INSTALLED_RESOURCES}) {
        // An empty path adds no candidate.
        if (*compiled != '\0')
            folders << QString::fromUtf8(compiled);
    }
    return folders;
}

QString ResourceBundle::firstBundle(const QStringList& folders)
{
    for (const QString& folder : folders) {
        const QDir dir(folder);
        if (QFileInfo(dir.filePath(QStringLiteral("Art"))).isDir()
            || QFileInfo(dir.filePath(QStringLiteral("Sounds"))).isDir())
            return dir.absolutePath();
    }
    return {};
}

const QString& ResourceBundle::root()
{
    static const QString found = firstBundle(candidates());
    return found;
}

QString ResourceBundle::artDirectory()
{
    // Without this test an empty root would give "/Art", a folder at the top of the file system.
    return root().isEmpty() ? QString() : root() + QStringLiteral("/Art");
}

QString ResourceBundle::soundDirectory()
{
    return root().isEmpty() ? QString() : root() + QStringLiteral("/Sounds");
}
