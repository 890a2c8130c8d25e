#include "shell/MiniPanel.h"

#include "desk/Localized.h"
#include "shell/DesktopController.h"
#include "shell/ShellShortcuts.h"

#include <QCryptographicHash>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

#include <cmath>

namespace {

constexpr double kMargin = 12;
constexpr double kControlsHeight = 46;

QSizeF panelSize(MiniSize size, bool controlsHidden)
{
    const double width = rawValue(size);
    return {width, width * 0.9 + (controlsHidden ? 0 : kControlsHeight)};
}

QScreen* screenFor(const MiniLayout& layout)
{
    for (QScreen* screen : QGuiApplication::screens()) {
        if (layout.displayID && MiniPanel::displayID(screen) == layout.displayID)
            return screen;
    }
    return QGuiApplication::primaryScreen();
}

} // namespace

MiniPanel::MiniPanel(DesktopController& desktop, QWidget* content)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus)
    , m_desktop(desktop)
{
    setObjectName(QStringLiteral("miniDesk"));
    setWindowTitle(localized("미니 책상"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_X11NetWmWindowTypeUtility, false);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    if (content) {
        content->setParent(this);
        column->addWidget(content);
    }
    addShellShortcuts(*this, desktop);
}

void MiniPanel::showFloating()
{
    show();
    raise();
}

void MiniPanel::setPassClicks(bool pass)
{
    setAttribute(Qt::WA_TransparentForMouseEvents, pass);
    if (QWindow* window = windowHandle())
        window->setFlag(Qt::WindowTransparentForInput, pass);
}

void MiniPanel::place(const MiniLayout& layout, bool controlsHidden)
{
    const QSizeF size = panelSize(layout.size, controlsHidden);
    QScreen* screen = screenFor(layout);
    const QRectF visible = screen ? QRectF(screen->availableGeometry()) : QRectF(0, 0, 1280, 800);
    const QRectF free = visible.adjusted(kMargin, kMargin, -kMargin, -kMargin);
    const double spareX = std::max(0.0, free.width() - size.width());
    const double spareY = std::max(0.0, free.height() - size.height());
    const double x = free.left() + std::clamp(layout.anchor.x(), 0.0, 1.0) * spareX;
    // Anchors grow upward; screen coordinates here grow downward.
    const double y = free.top() + (1 - std::clamp(layout.anchor.y(), 0.0, 1.0)) * spareY;
    setFixedSize(size.toSize());
    move(qRound(x), qRound(y));
}

MiniLayout MiniPanel::layoutFromPosition(const MiniLayout& layout, bool controlsHidden) const
{
    MiniLayout moved = layout;
    const QSizeF size = panelSize(layout.size, controlsHidden);
    QScreen* screen = screenFor(layout);
    const QRectF visible = screen ? QRectF(screen->availableGeometry()) : QRectF(0, 0, 1280, 800);
    const QRectF free = visible.adjusted(kMargin, kMargin, -kMargin, -kMargin);
    const double spareX = free.width() - size.width();
    const double spareY = free.height() - size.height();
    const double x = spareX > 0 ? (pos().x() - free.left()) / spareX : 0;
    const double y = spareY > 0 ? 1 - (pos().y() - free.top()) / spareY : 0;
    moved.anchor = QPointF(std::clamp(x, 0.0, 1.0), std::clamp(y, 0.0, 1.0));
    return moved;
}

QByteArray MiniPanel::encodeLayout(const MiniLayout& layout)
{
    QJsonObject object;
    if (layout.displayID)
        object[QStringLiteral("displayID")] = static_cast<qint64>(*layout.displayID);
    object[QStringLiteral("anchor")] = QJsonArray{layout.anchor.x(), layout.anchor.y()};
    object[QStringLiteral("size")] = rawValue(layout.size);
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

std::optional<MiniLayout> MiniPanel::decodeLayout(const QByteArray& data)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(data, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    MiniLayout layout;
    const QJsonValue display = object.value(QStringLiteral("displayID"));
    if (!display.isUndefined() && !display.isNull()) {
        const double number = display.toDouble(-1);
        if (!display.isDouble() || number < 0 || number > 4294967295.0 || std::trunc(number) != number)
            return std::nullopt;
        layout.displayID = static_cast<std::uint32_t>(number);
    }
    const QJsonValue anchor = object.value(QStringLiteral("anchor"));
    const QJsonArray pair = anchor.toArray();
    if (!anchor.isArray() || pair.size() != 2 || !pair[0].isDouble() || !pair[1].isDouble())
        return std::nullopt;
    layout.anchor = QPointF(pair[0].toDouble(), pair[1].toDouble());
    const QJsonValue size = object.value(QStringLiteral("size"));
    const auto miniSize = size.isDouble() ? miniSizeFromRaw(size.toInteger(-1)) : std::nullopt;
    if (!miniSize || size.toDouble() != std::trunc(size.toDouble()))
        return std::nullopt;
    layout.size = *miniSize;
    return layout;
}

std::optional<std::uint32_t> MiniPanel::displayID(const QScreen* screen)
{
    if (!screen)
        return std::nullopt;
    // X11 and Wayland give no stable screen number, but a screen's name (its output
    // connector) and model stay the same across runs.
    const QByteArray name = (screen->name() + u'|' + screen->model()).toUtf8();
    const QByteArray digest = QCryptographicHash::hash(name, QCryptographicHash::Sha1);
    std::uint32_t id = 0;
    for (int i = 0; i < 4; ++i)
        id = (id << 8) | static_cast<std::uint8_t>(digest[i]);
    return id;
}
