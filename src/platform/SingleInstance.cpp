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

#include <cerrno>
#include <cstring>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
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
// A socket that is bound listens at once; this much covers the moment in between.
constexpr qint64 kRecheckForMs = 200;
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

SingleInstance::Outcome SingleInstance::tryBecomePrimary()
{
    Q_ASSERT(!m_lock && !m_server);
    QDir().mkpath(QFileInfo(m_lockFile).absolutePath());
    auto lock = std::make_unique<QLockFile>(m_lockFile);
    // A running copy never refreshes its lock, so a lock is abandoned only when the
    // process that wrote it is gone, never because of its age.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0)) {
        if (listen() == Listened::taken) {
            // A copy that could not take the lock may be listening there already, as the
            // running copy; it stays so. Anything else is the socket of a copy that died:
            // nobody else can be using it while this process holds the lock.
            if (askPrimary(kRecheckForMs))
                return Outcome::handedOver;
            QLocalServer::removeServer(m_socketName);
            listen();
        }
        m_lock = std::move(lock);
        return Outcome::running;
    }
    if (lock->error() == QLockFile::LockFailedError) {
        askPrimary(kAskForMs);
        return Outcome::handedOver;
    }
    // No lock to be had: the socket decides. A socket is bound by one process only, so
    // of several copies launched at once one listens and the others find it. A socket
    // left behind is never taken over here: without the lock nothing tells a copy that
    // died from one that is still setting up.
    if (askPrimary(kAskForMs))
        return Outcome::handedOver;
    const Listened listened = listen();
    if (listened == Listened::yes)
        return Outcome::running;
    if (listened == Listened::taken && askPrimary(kRecheckForMs))
        return Outcome::handedOver;
    return Outcome::runningWithoutShelf;
}

bool SingleInstance::isListening() const
{
    return m_server && m_server->isListening();
}

bool SingleInstance::askPrimary(qint64 forMs) const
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
    } while (elapsed.elapsed() < forMs);
    return false;
}

// The socket is bound here rather than by QLocalServer, which binds beside the path and
// renames onto it, replacing whatever socket is there: bind() on the path itself fails
// while anything is in the way, so of copies launched together exactly one gets through.
SingleInstance::Listened SingleInstance::listen()
{
    Q_ASSERT(!m_server);
    const QString name = m_socketName.contains(u'/') ? m_socketName : QDir::tempPath() + u'/' + m_socketName;
    const QByteArray path = QFile::encodeName(name);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (static_cast<size_t>(path.size()) >= sizeof address.sun_path)
        return Listened::no;
    std::memcpy(address.sun_path, path.constData(), static_cast<size_t>(path.size()));

    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (descriptor < 0)
        return Listened::no;
    if (::bind(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        const int code = errno;
        ::close(descriptor);
        return code == EADDRINUSE ? Listened::taken : Listened::no;
    }
    // Nobody can connect before listen(), so the socket is the user's alone from the start.
    if (::chmod(path.constData(), S_IRUSR | S_IWUSR) != 0 || ::listen(descriptor, SOMAXCONN) != 0) {
        ::close(descriptor);
        ::unlink(path.constData());
        return Listened::no;
    }
    m_server = new QLocalServer(this);
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::accept);
    if (m_server->listen(descriptor))
        return Listened::yes;
    delete m_server;
    m_server = nullptr;
    ::close(descriptor);
    ::unlink(path.constData());
    return Listened::no;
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
