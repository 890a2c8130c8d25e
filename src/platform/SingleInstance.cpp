#include "platform/SingleInstance.h"

#include "desk/Storage.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>

#include <memory>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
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

// One client of the listening copy, from its connection until it hangs up or is cut off.
struct Client {
    int descriptor = -1;
    QSocketNotifier* notifier = nullptr;
    QByteArray bytes;
    bool done = false;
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

// The socket's path: a bare name lives in the temporary folder.
QByteArray socketPath(const QString& name)
{
    return QFile::encodeName(name.contains(u'/') ? name : QDir::tempPath() + u'/' + name);
}

// The path as a socket address; false when the path is too long for one.
bool socketAddress(const QByteArray& path, sockaddr_un& address)
{
    address = {};
    address.sun_family = AF_UNIX;
    if (static_cast<size_t>(path.size()) >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.constData(), static_cast<size_t>(path.size()));
    return true;
}

// Connects to the socket and sends the whole request; a copy that does not take it
// within the wait counts as not there.
bool send(const QByteArray& path, const QByteArray& request, int waitMs)
{
    sockaddr_un address{};
    if (!socketAddress(path, address))
        return false;
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (descriptor < 0)
        return false;
    // A listener whose queue is full would hold a connecting or writing caller forever.
    const timeval wait{waitMs / 1000, (waitMs % 1000) * 1000};
    ::setsockopt(descriptor, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
    bool sent = ::connect(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    for (qsizetype offset = 0; sent && offset < request.size();) {
        const ssize_t written = ::send(descriptor, request.constData() + offset,
                                       static_cast<size_t>(request.size() - offset), MSG_NOSIGNAL);
        if (written > 0)
            offset += written;
        else if (written < 0 && errno != EINTR)
            sent = false;
    }
    ::close(descriptor);
    return sent;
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
    // socket that is still being closed. Clients still connected are let go with it.
    if (m_listener < 0)
        return;
    delete m_listening;
    m_listening = nullptr;
    ::close(m_listener);
    ::unlink(socketPath(m_socketName).constData());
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
    Q_ASSERT(!m_lock && m_listener < 0);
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
            ::unlink(socketPath(m_socketName).constData());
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
    return m_listener >= 0;
}

bool SingleInstance::askPrimary(qint64 forMs) const
{
    const QByteArray path = socketPath(m_socketName);
    QElapsedTimer elapsed;
    elapsed.start();
    do {
        if (send(path, kShowStudio, kConnectWaitMs))
            return true;
        QThread::msleep(kRetryPauseMs);
    } while (elapsed.elapsed() < forMs);
    return false;
}

// The socket is bound on the path itself, which fails while anything is in the way, so
// of copies launched together exactly one gets through.
SingleInstance::Listened SingleInstance::listen()
{
    Q_ASSERT(m_listener < 0);
    const QByteArray path = socketPath(m_socketName);
    sockaddr_un address{};
    if (!socketAddress(path, address))
        return Listened::no;

    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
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
    m_listener = descriptor;
    m_listening = new QSocketNotifier(descriptor, QSocketNotifier::Read, this);
    connect(m_listening, &QSocketNotifier::activated, this, &SingleInstance::accept);
    return Listened::yes;
}

void SingleInstance::accept()
{
    for (;;) {
        const int descriptor = ::accept4(m_listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (descriptor < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        if (!isSameUser(descriptor)) {
            ::close(descriptor);
            continue;
        }
        auto client = std::make_shared<Client>();
        client->descriptor = descriptor;
        client->notifier = new QSocketNotifier(descriptor, QSocketNotifier::Read, this);
        // The descriptor goes with its notifier, whether the client ends or this copy does.
        connect(client->notifier, &QObject::destroyed, [descriptor] { ::close(descriptor); });
        const auto finish = [client] {
            if (client->done)
                return;
            client->done = true;
            client->notifier->setEnabled(false);
            client->notifier->deleteLater();
        };
        // A request counts only once the client has hung up, so that nothing can follow it.
        const auto take = [this, client, finish] {
            for (;;) {
                if (client->done)
                    return;
                char buffer[kLongestRequest + 1];
                const auto wanted = static_cast<size_t>(kLongestRequest + 1 - client->bytes.size());
                const ssize_t got = ::read(client->descriptor, buffer, wanted);
                if (got > 0) {
                    client->bytes.append(buffer, got);
                    if (client->bytes.size() > kLongestRequest)
                        finish();
                } else if (got == 0) {
                    finish();
                    if (client->bytes == kShowStudio)
                        emit showStudioRequested();
                } else if (errno != EINTR) {
                    if (errno != EAGAIN && errno != EWOULDBLOCK)
                        finish();
                    return;
                }
            }
        };
        connect(client->notifier, &QSocketNotifier::activated, this, take);
        QTimer::singleShot(kClientTimeoutMs, client->notifier, finish);
        // Bytes that arrived with the connection announce nothing more.
        take();
    }
}
