#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;
class QLockFile;

// Keeps one running copy per user, so that no two processes ever write one shelf file. The
// first launch holds a lock file and listens on a socket only the user can open; a later
// launch finds the lock taken, asks the running copy to show its studio and quits.
class SingleInstance final : public QObject {
    Q_OBJECT
public:
    // The socket's name (a path, or a bare name that Qt puts in the temporary folder) and
    // the lock file, which belongs beside the shelf file it guards.
    SingleInstance(QString socketName, QString lockFile, QObject* parent = nullptr);
    ~SingleInstance() override;

    // A socket in the user's runtime folder named with the user id; a bare name with the
    // user id when there is no runtime folder.
    static QString standardSocketName();
    // The lock file in the shelf file's folder.
    static QString standardLockFile();

    // True when this process is now the user's running copy and listens for later
    // launches. False when another copy runs: it has been asked to show its studio, and
    // this process must quit without reading or writing the shelf. A lock file that
    // cannot be made at all (its folder cannot be written, so neither can the shelf)
    // leaves the socket to decide.
    [[nodiscard]] bool tryBecomePrimary();
    // Whether later launches can reach this copy; false only if the socket could not be
    // set up, which leaves this copy running alone all the same.
    bool isListening() const;

signals:
    // A later launch asked for the studio.
    void showStudioRequested();

private:
    bool askPrimary() const;
    bool listen();
    void accept();

    const QString m_socketName;
    const QString m_lockFile;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer* m_server = nullptr;
};
