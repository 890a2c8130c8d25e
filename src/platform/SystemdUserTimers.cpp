/*
 * Hands each notice to systemd-run as a timer of its own and remembers the unit name by
 * identifier, so that a later start or stop can cancel it. The programs are launched detached and
 * their results are not looked at, so the map records what was asked for, not what systemd
 * accepted. start() does not consult isAvailable(); that is left to the caller.
 */
#include "platform/SystemdUserTimers.h"

#include <QDateTime>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

SystemdUserTimers::SystemdUserTimers(Options options) : m_options(std::move(options))
{
    // If the variable is unset too, the folder stays empty and isAvailable() answers false.
    if (m_options.runtimeFolder.isEmpty())
        m_options.runtimeFolder = qEnvironmentVariable("XDG_RUNTIME_DIR");
}

bool SystemdUserTimers::isAvailable() const
{
    if (m_options.runtimeFolder.isEmpty())
        return false;
    // A running user manager listens on this socket.
    if (!QFileInfo::exists(m_options.runtimeFolder + QStringLiteral("/systemd/private")))
        return false;
    for (const QString& program : {m_options.run, m_options.control, m_options.bus}) {
        if (QStandardPaths::findExecutable(program).isEmpty() && !QFileInfo(program).isExecutable())
            return false;
    }
    return true;
}

void SystemdUserTimers::start(const QString& identifier, qint64 dueMs, qint64 nowMs, const QString& applicationName,
                              const QString& title, const QString& body)
{
    // This comes before the check on the due time, so a notice moved to just 3 seconds ahead still
    // loses its old timer and leaves none behind.
    stop(identifier);
    if (dueMs - nowMs < m_options.shortestHandOverMs)
        return;
    const QString unit = unitName(identifier, dueMs);
    // Only the firing time gets the grace; the unit name keeps the notice's own due time.
    QProcess::startDetached(m_options.run, runArguments(unit, dueMs + kGraceMs, applicationName, title, body));
    m_units[identifier] = unit;
}

void SystemdUserTimers::stop(const QString& identifier)
{
    const auto entry = m_units.find(identifier);
    if (entry == m_units.end())
        return;
    QProcess::startDetached(m_options.control,
                            {QStringLiteral("--user"), QStringLiteral("--quiet"), QStringLiteral("stop"),
                             entry->second + QStringLiteral(".timer")});
    // Forgetting the unit makes a second stop do nothing.
    m_units.erase(entry);
}

QString SystemdUserTimers::unitOf(const QString& identifier) const
{
    const auto entry = m_units.find(identifier);
    return entry == m_units.end() ? QString() : entry->second;
}

QStringList SystemdUserTimers::runArguments(const QString& unit, qint64 fireMs, const QString& applicationName,
                                            const QString& title, const QString& body) const
{
    // A calendar time on the wall clock: it still fires after the machine slept through it.
    const qint64 seconds = (fireMs + 999) / 1000;
    // Rounded up to whole seconds so that the timer never fires early: 12001 ms becomes 13 s,
    // while 12000 ms stays 12 s. The time is written in UTC and says so, which keeps it
    // independent of the local time zone.
    const QString when =
        QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QStringLiteral(" UTC");
    // Everything after "--" is the command the timer runs. The values after the signature must
    // follow its order: the "0" after the body is the count of actions, and the "3" is the count
    // of hints, each given as key, type and value. Adding or removing a hint means changing that
    // count.
    return {QStringLiteral("--user"),
            QStringLiteral("--quiet"),
            QStringLiteral("--collect"),
            QStringLiteral("--unit=") + unit,
            QStringLiteral("--on-calendar=") + when,
            QStringLiteral("--timer-property=AccuracySec=1s"),
            QStringLiteral("--"),
            m_options.bus,
            QStringLiteral("--user"),
            QStringLiteral("call"),
            QStringLiteral("org.freedesktop.Notifications"),
            QStringLiteral("/org/freedesktop/Notifications"),
            QStringLiteral("org.freedesktop.Notifications"),
            QStringLiteral("Notify"),
            QStringLiteral("susssasa{sv}i"),
            applicationName,
            QStringLiteral("0"),
            QStringLiteral("hearthnook"),
            title,
            body,
            QStringLiteral("0"),
            QStringLiteral("3"),
            QStringLiteral("sound-name"),
            QStringLiteral("s"),
            QStringLiteral("message-new-instant"),
            QStringLiteral("urgency"),
            QStringLiteral("y"),
            QStringLiteral("1"),
            QStringLiteral("desktop-entry"),
            QStringLiteral("s"),
            QStringLiteral("hearthnook"),
            QStringLiteral("-1")};
}

QString SystemdUserTimers::unitName(const QString& identifier, qint64 dueMs)
{
    // "Focus 1" due at 5000 gives "hearthnook-focus-1-5000". Different identifiers can reduce to
    // the same text, such as "a b" and "a-b", and then only the due time tells their units apart.
    QString name = QStringLiteral("hearthnook-");
    for (const QChar c : identifier) {
        if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'-')
            name += c.toLower();
        else
            name += u'-';
    }
    return name + u'-' + QString::number(dueMs);
}
