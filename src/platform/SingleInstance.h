#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QLockFile;
class QSocketNotifier;

// Keeps one running copy per user, so that no two processes ever write one shelf file. The
// first launch holds a lock file and listens on a socket only the user can open; a later
// launch finds the lock taken, asks the running copy to show its studio and quits. When
// the lock file cannot be made or taken for any other reason (a read-only folder, a full
// disk), the socket alone decides: whoever answers on it is the running copy, and a
// launch that finds neither lock nor socket of its own runs without the shelf.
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

    enum class Outcome {
        // This process is the user's running copy: it may read and write the shelf, and
        // listens for later launches (unless the socket could not be set up at all).
        running,
        // Neither the lock nor the socket could be had, so another copy may be writing
        // the shelf: this one must run without reading or writing it.
        runningWithoutShelf,
        // Another copy runs and has been asked to show its studio; this process must
        // quit without reading or writing the shelf.
        handedOver,
    };

    [[nodiscard]] Outcome tryBecomePrimary();
    // Whether later launches can reach this copy; false only if the socket could not be
    // set up, which leaves this copy running alone all the same.
    bool isListening() const;

signals:
    // A later launch asked for the studio.
    void showStudioRequested();

private:
    bool askPrimary(qint64 forMs) const;
    enum class Listened { yes, taken, no };
    Listened listen();
    void accept();

    const QString m_socketName;
    const QString m_lockFile;
    std::unique_ptr<QLockFile> m_lock;
    // The listening socket and its notifier, while this copy listens.
    int m_listener = -1;
    QSocketNotifier* m_listening = nullptr;
};
