/*
 * Hashes a text describing the screen and packs the first four digest bytes into the number.
 */
#include "shell/DisplayID.h"

#include <QCryptographicHash>
#include <QScreen>

std::optional<std::uint32_t> displayID(const QScreen* screen)
{
    if (!screen)
        return std::nullopt;
    const QString serial = screen->serialNumber();
    const QString identity = serial.isEmpty()
        ? QStringLiteral("output|%1|%2").arg(screen->name(), screen->model())
        : QStringLiteral("monitor|%1|%2|%3").arg(screen->manufacturer(), screen->model(), serial);
    const QByteArray digest = QCryptographicHash::hash(identity.toUtf8(), QCryptographicHash::Sha1);
    std::uint32_t id = 0;
    // First byte highest: 12 34 56 78 in hex gives 0x12345678. The unsigned cast stops bytes from
    // 0x80 up being sign-extended.
    for (int i = 0; i < 4; ++i)
        id = (id << 8) | static_cast<std::uint8_t>(digest[i]);
    return id;
}
