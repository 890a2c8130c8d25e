#pragma once

#include "workbench/ReduceMotion.h"

#include <QDBusConnection>
#include <QDBusVariant>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

// The reduce-motion wish as the desktop states it: the settings portal's standard key
// and the GNOME and KDE animation settings it passes on, and KDE's kdeglobals file for
// desktops without a portal. Any of them asking for less motion is enough. The
// override (HEARTHNOOK_REDUCE_MOTION=1 or 0) decides alone and is not watched.
class DesktopReduceMotion final : public QObject, public ReduceMotion {
    Q_OBJECT
public:
    // The portal is asked once, without waiting; the kdeglobals files (the user's first)
    // are read here.
    explicit DesktopReduceMotion(QDBusConnection sessionBus,
                                 QString override = qEnvironmentVariable("HEARTHNOOK_REDUCE_MOTION"),
                                 QStringList kdeGlobalsFiles = standardKdeGlobalsFiles(),
                                 QObject* parent = nullptr);
    ~DesktopReduceMotion() override;

    bool isReduced() const override;
    void setChangeHandler(std::function<void(bool reduced)> changed) override;

    // Every kdeglobals file in the configuration folders, the user's own first.
    static QStringList standardKdeGlobalsFiles();

private slots:
    void settingChanged(const QString& group, const QString& key, const QDBusVariant& value);

private:
    void readPortal();
    void applySetting(const QString& group, const QString& key, const QVariant& value);
    void update();

    QDBusConnection m_bus;
    std::optional<bool> m_override;
    // What each source asks for; none while it has said nothing.
    std::optional<bool> m_portalReduced;
    std::optional<bool> m_gnomeReduced;
    std::optional<bool> m_kdePortalReduced;
    std::optional<bool> m_kdeFileReduced;
    bool m_reduced = false;
    std::function<void(bool)> m_changed;
};
