#include "platform/DesktopReduceMotion.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QFile>
#include <QMap>
#include <QStandardPaths>
#include <QVariantMap>

#include <cmath>
#include <utility>

namespace {

const QString kPortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kSettingsInterface = QStringLiteral("org.freedesktop.portal.Settings");

const QString kAppearance = QStringLiteral("org.freedesktop.appearance");
const QString kReducedMotionKey = QStringLiteral("reduced-motion");
const QString kGnomeInterface = QStringLiteral("org.gnome.desktop.interface");
const QString kEnableAnimationsKey = QStringLiteral("enable-animations");
// KDE's portal passes on kdeglobals groups as "org.kde.kdeglobals.<group>".
const QString kKdeGroup = QStringLiteral("org.kde.kdeglobals.KDE");
const QString kAnimationFactorKey = QStringLiteral("AnimationDurationFactor");

// The portal may be started on demand by this very call, which can take a while at the
// start of a session; nothing waits for it.
constexpr int kPortalTimeoutMs = 30'000;

using SettingGroups = QMap<QString, QVariantMap>;

std::optional<bool> parseOverride(const QString& text)
{
    const QString value = text.trimmed().toLower();
    if (value == u"1" || value == u"true" || value == u"yes" || value == u"on")
        return true;
    if (value == u"0" || value == u"false" || value == u"no" || value == u"off")
        return false;
    return std::nullopt;
}

// A factor of 0 is KDE's "no animations"; anything else only changes their speed.
std::optional<bool> reducedByFactor(const QVariant& value)
{
    bool ok = false;
    const double factor = value.toDouble(&ok);
    if (!ok || !std::isfinite(factor))
        return std::nullopt;
    return factor <= 0.0;
}

// The group a kdeglobals header line names, without the "[$i]"-style flags; nested groups
// come out as "Outer/Inner".
QString groupOfHeader(QStringView line)
{
    QStringList parts;
    while (line.startsWith(u'[')) {
        const qsizetype end = line.indexOf(u']');
        if (end < 0)
            break;
        const QStringView part = line.mid(1, end - 1);
        if (!part.startsWith(u'$'))
            parts << part.toString();
        line = line.mid(end + 1);
    }
    return parts.join(u'/');
}

// The [KDE] AnimationDurationFactor of one kdeglobals file, if the file sets it.
std::optional<bool> readKdeGlobals(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    bool inKdeGroup = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[')) {
            inKdeGroup = groupOfHeader(line) == u"KDE";
            continue;
        }
        if (!inKdeGroup)
            continue;
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0)
            continue;
        QStringView key = QStringView(line).left(equals).trimmed();
        // "Key[$i]" marks the entry as locked; it is still the same key.
        if (const qsizetype flags = key.indexOf(u'['); flags >= 0)
            key = key.left(flags).trimmed();
        if (key == kAnimationFactorKey)
            return reducedByFactor(line.mid(equals + 1).trimmed());
    }
    return std::nullopt;
}

} // namespace

DesktopReduceMotion::DesktopReduceMotion(QDBusConnection sessionBus, QString override, QStringList kdeGlobalsFiles,
                                         QObject* parent)
    : QObject(parent)
    , m_bus(std::move(sessionBus))
    , m_override(parseOverride(override))
{
    if (m_override) {
        m_reduced = *m_override;
        return;
    }
    for (const QString& path : kdeGlobalsFiles) {
        m_kdeFileReduced = readKdeGlobals(path);
        if (m_kdeFileReduced)
            break;
    }
    update();
    if (m_bus.isConnected())
        readPortal();
}

DesktopReduceMotion::~DesktopReduceMotion() = default;

bool DesktopReduceMotion::isReduced() const
{
    return m_reduced;
}

void DesktopReduceMotion::setChangeHandler(std::function<void(bool reduced)> changed)
{
    m_changed = std::move(changed);
}

QStringList DesktopReduceMotion::standardKdeGlobalsFiles()
{
    return QStandardPaths::locateAll(QStandardPaths::GenericConfigLocation, QStringLiteral("kdeglobals"));
}

void DesktopReduceMotion::readPortal()
{
    qDBusRegisterMetaType<SettingGroups>();
    // The bus finds the slot's parameter types by name, which works only for types already
    // known by name.
    qRegisterMetaType<QDBusVariant>();
    m_bus.connect(kPortalService, kPortalPath, kSettingsInterface, QStringLiteral("SettingChanged"), this,
                  SLOT(settingChanged(QString, QString, QDBusVariant)));
    // ReadAll is in every version of the interface and answers for all groups at once.
    QDBusMessage call =
        QDBusMessage::createMethodCall(kPortalService, kPortalPath, kSettingsInterface, QStringLiteral("ReadAll"));
    call << QStringList{kAppearance, kGnomeInterface, kKdeGroup};
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call, kPortalTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* finished) {
        finished->deleteLater();
        const QDBusPendingReply<SettingGroups> reply = *finished;
        if (reply.isError())
            return;
        const SettingGroups groups = reply.value();
        for (auto group = groups.cbegin(); group != groups.cend(); ++group) {
            for (auto setting = group->cbegin(); setting != group->cend(); ++setting)
                applySetting(group.key(), setting.key(), setting.value());
        }
        update();
    });
}

void DesktopReduceMotion::settingChanged(const QString& group, const QString& key, const QDBusVariant& value)
{
    applySetting(group, key, value.variant());
    update();
}

void DesktopReduceMotion::applySetting(const QString& group, const QString& key, const QVariant& value)
{
    if (group == kAppearance && key == kReducedMotionKey) {
        // 1 asks for reduced motion; 0 and values not known yet are no preference.
        bool ok = false;
        const uint preference = value.toUInt(&ok);
        m_portalReduced = ok ? std::optional<bool>(preference == 1) : std::nullopt;
    } else if (group == kGnomeInterface && key == kEnableAnimationsKey) {
        m_gnomeReduced = value.typeId() == QMetaType::Bool ? std::optional<bool>(!value.toBool()) : std::nullopt;
    } else if (group == kKdeGroup && key == kAnimationFactorKey) {
        m_kdePortalReduced = reducedByFactor(value);
    }
}

void DesktopReduceMotion::update()
{
    if (m_override)
        return;
    // The portal's copy of kdeglobals is live; the file was read once at start.
    const std::optional<bool> kde = m_kdePortalReduced ? m_kdePortalReduced : m_kdeFileReduced;
    const bool reduced = m_portalReduced.value_or(false) || m_gnomeReduced.value_or(false) || kde.value_or(false);
    if (reduced == m_reduced)
        return;
    m_reduced = reduced;
    if (m_changed)
        m_changed(reduced);
}
