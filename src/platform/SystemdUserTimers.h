#pragma once

#include <QString>
#include <QStringList>

#include <map>

// Pending notices handed to the session's systemd user manager as transient timers, so
// that a phase's end is announced even when the program has quit by then. Each timer
// runs busctl to send the same notice to the freedesktop Notifications service. Every
// argument goes to the programs as a list, never through a shell; nothing here waits for
// them.
class SystemdUserTimers {
public:
    struct Options {
        QString run = QStringLiteral("systemd-run");
        QString control = QStringLiteral("systemctl");
        QString bus = QStringLiteral("busctl");
        // The user's runtime folder, where a running user manager keeps its socket;
        // empty means $XDG_RUNTIME_DIR.
        QString runtimeFolder;
        // Notices due sooner than this stay with the running program alone.
        qint64 shortestHandOverMs = 5000;
    };

    // A timer fires this long after the notice's time, so that a running program, which
    // shows the notice itself at its time and then stops the timer, is never doubled.
    static constexpr qint64 kGraceMs = 2000;

    SystemdUserTimers() : SystemdUserTimers(Options{}) {}
    explicit SystemdUserTimers(Options options);

    // Whether the session has a user manager and the programs to reach it.
    [[nodiscard]] bool isAvailable() const;

    // Starts a timer that shows the notice at a wall-clock time (milliseconds since the
    // Unix epoch), stopping the one started before for the identifier. Notices due sooner
    // than the options allow are not handed over.
    void start(const QString& identifier, qint64 dueMs, qint64 nowMs, const QString& applicationName,
               const QString& title, const QString& body);
    // Stops the identifier's timer, if one was started.
    void stop(const QString& identifier);

    // The unit of the identifier's running timer, or an empty text.
    [[nodiscard]] QString unitOf(const QString& identifier) const;

    // The systemd-run arguments for a notice ("hearthnook-focus-….timer" runs busctl).
    [[nodiscard]] QStringList runArguments(const QString& unit, qint64 fireMs, const QString& applicationName,
                                           const QString& title, const QString& body) const;
    // The unit name for a notice: the identifier reduced to letters, digits and hyphens,
    // with its due time, so a replacement never collides with the timer it replaces.
    [[nodiscard]] static QString unitName(const QString& identifier, qint64 dueMs);

private:
    Options m_options;
    std::map<QString, QString> m_units;
};
