#include "platform/SingleInstance.h"

#include "desk/Storage.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QThread>
#include <QTimer>

#include <memory>

#include <sys/socket.h>
#include <unistd.h>

namespace {

// The one request there is; a client that sends anything else is ignored.
const QByteArray kShowStudio = QByteArrayLiteral("show-studio\n");
// A client that sends more than this, or takes longer, is cut off.
constexpr qint64 kLongestRequest = 64;
constexpr int kClientTimeoutMs = 2'000;
// A later launch keeps trying this long, for a running copy that holds the lock but
// is still setting up its socket.
constexpr qint64 kAskForMs = 2'000;
constexpr int kConnectWaitMs = 200;
constexpr unsigned long kRetryPauseMs = 50;

struct Request {
    QByteArray bytes;
    bool cutOff = false;
};

QString userId()
{
    return QString::number(geteuid());
}

// The socket is the user's alone already; this also turns away a process of another user
// that got hold of it through the temporary folder.
bool isSameUser(qintptr descriptor)
{
    ucred credentials{};
    socklen_t length = sizeof credentials;
    if (getsockopt(static_cast<int>(descriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0)
        return false;
    return credentials.uid == geteuid();
}

} // namespace

SingleInstance::SingleInstance(QString socketName, QString lockFile, QObject* parent)
    : QObject(parent)
    , m_socketName(std::move(socketName))
    , m_lockFile(std::move(lockFile))
{
}

SingleInstance::~SingleInstance()
{
    // The socket goes first: while the lock is still held, no new copy can take over a
    // socket that is still being closed.
    delete m_server;
    m_server = nullptr;
}

QString SingleInstance::standardSocketName()
{
    const QString name = QStringLiteral("hearthnook-%1").arg(userId());
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir())
        return QDir(runtime).filePath(name + QStringLiteral(".socket"));
    return name;
}

QString SingleInstance::standardLockFile()
{
    return QFileInfo(Storage::defaultFile()).dir().filePath(QStringLiteral("hearthnook.lock"));
}

bool SingleInstance::tryBecomePrimary()
{
    Q_ASSERT(!m_lock && !m_server);
    QDir().mkpath(QFileInfo(m_lockFile).absolutePath());
    auto lock = std::make_unique<QLockFile>(m_lockFile);
    // A running copy never refreshes its lock, so a lock is abandoned only when the
    // process that wrote it is gone, never because of its age.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0)) {
        m_lock = std::move(lock);
        listen();
        return true;
    }
    if (lock->error() == QLockFile::LockFailedError) {
        askPrimary();
        return false;
    }
    if (askPrimary())
        return false;
    listen();
    return true;
}

bool SingleInstance::isListening() const
{
    return m_server && m_server->isListening();
}

bool SingleInstance::askPrimary() const
{
    QElapsedTimer elapsed;
    elapsed.start();
    do {
        QLocalSocket socket;
        socket.connectToServer(m_socketName);
        if (socket.waitForConnected(kConnectWaitMs)) {
            socket.write(kShowStudio);
            const bool sent = socket.waitForBytesWritten(kConnectWaitMs);
            socket.disconnectFromServer();
            return sent;
        }
        QThread::msleep(kRetryPauseMs);
    } while (elapsed.elapsed() < kAskForMs);
    return false;
}

bool SingleInstance::listen()
{
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::accept);
    if (m_server->listen(m_socketName))
        return true;
    // A copy that died left its socket behind; nobody else can be using it while this
    // process is the one that got through.
    if (m_server->serverError() == QAbstractSocket::AddressInUseError && QLocalServer::removeServer(m_socketName)
        && m_server->listen(m_socketName))
        return true;
    delete m_server;
    m_server = nullptr;
    return false;
}

void SingleInstance::accept()
{
    while (QLocalSocket* client = m_server->nextPendingConnection()) {
        if (!isSameUser(client->socketDescriptor())) {
            client->abort();
            client->deleteLater();
            continue;
        }
        // A request counts only once the client has hung up, so that nothing can follow it.
        auto request = std::make_shared<Request>();
        auto cutOff = [client, request] {
            request->cutOff = true;
            client->abort();
            client->deleteLater();
        };
        auto take = [client, request, cutOff] {
            request->bytes += client->read(kLongestRequest + 1 - request->bytes.size());
            if (request->bytes.size() > kLongestRequest)
                cutOff();
        };
        connect(client, &QLocalSocket::readyRead, client, take);
        connect(client, &QLocalSocket::disconnected, this, [this, client, request] {
            client->deleteLater();
            if (!request->cutOff && request->bytes == kShowStudio)
                emit showStudioRequested();
        });
        QTimer::singleShot(kClientTimeoutMs, client, cutOff);
        // Bytes that arrived with the connection announce nothing more.
        take();
    }
}
