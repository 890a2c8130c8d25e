#pragma once

#include <QString>
#include <QStringList>

// The folder that holds the generated "Art" and "Sounds" folders. It is looked for, in
// this order: the folder named by HEARTHNOOK_RESOURCES; "share/hearthnook" beside the
// binary's folder (an installed or relocated tree); the build tree's generated folder;
// the installed data folder. The first candidate that holds "Art" or "Sounds" wins.
class ResourceBundle {
public:
    static constexpr const char* kEnvironmentVariable = "HEARTHNOOK_RESOURCES";

    // The bundle folder, found once per process; empty when there is none.
    static const QString& root();
    static QString artDirectory();
    static QString soundDirectory();

    // The candidate folders in search order, for the current environment.
    static QStringList candidates();
    // The first of the folders that holds "Art" or "Sounds", or an empty string.
    static QString firstBundle(const QStringList& folders);
};
