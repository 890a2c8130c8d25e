/*
 * Keeps a status-area icon whose menu follows the desktop controller. The menu is filled at the
 * start, again just before it opens, and on controller changes while it is closed; the icon is
 * drawn at several sizes from one glyph outline.
 */
#include "shell/TrayIcon.h"

#include "desk/Localized.h"
#include "kit/Symbols.h"
#include "scene/Palette.h"
#include "shell/DesktopController.h"
#include "shell/DesktopMenu.h"

#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QSystemTrayIcon>

TrayIcon::TrayIcon(DesktopController& desktop, QObject* parent)
    : QObject(parent), m_desktop(desktop), m_menu(std::make_unique<QMenu>())
{
    m_menu->setObjectName(QStringLiteral("desktopMenu"));
    DesktopMenu::fill(*m_menu, desktop);
    connect(m_menu.get(), &QMenu::aboutToShow, this, [this] { DesktopMenu::fill(*m_menu, m_desktop); });
    connect(&desktop, &DesktopController::changed, this, [this] {
        // Refilling an open menu would change entries under the pointer; aboutToShow brings it up
        // to date the next time.
        if (!m_menu->isVisible())
            DesktopMenu::fill(*m_menu, m_desktop);
    });
    QIcon icon;
    for (const int pixels : {16, 22, 24, 32, 48, 64})
        icon.addPixmap(QPixmap::fromImage(picture(pixels)));
    m_icon = new QSystemTrayIcon(icon, this);
    m_icon->setToolTip(localized("다락별"));
    m_icon->setContextMenu(m_menu.get());
    connect(m_icon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        // Trigger is the plain click; the context click already opens the menu set above.
        if (reason == QSystemTrayIcon::Trigger)
            m_icon->contextMenu()->popup(QCursor::pos());
    });
    m_icon->show();
}

TrayIcon::~TrayIcon() = default;

QImage TrayIcon::picture(int pixels)
{
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const QChar symbol = Symbols::glyph(u"desktopcomputer");
    QPainterPath glyph;
    const QFont font = Symbols::font(pixels * 0.78);
    glyph.addText(0, 0, font, QString(symbol));
    const QRectF bounds = glyph.boundingRect();
    // Centres the drawn outline itself, whatever space the font leaves around the glyph.
    glyph.translate(pixels / 2.0 - bounds.center().x(), pixels / 2.0 - bounds.center().y());
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The rim: the symbol's outline widened, in cream, under the ink symbol.
    QPen rim(Palette::cream, std::max(2.0, pixels / 9.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    // Half of the stroke falls outside the outline: 1 pixel at size 16, where the minimum width of
    // 2 applies, and about 3.6 at size 64.
    painter.strokePath(glyph, rim);
    painter.fillPath(glyph, Palette::ink);
    return image;
}

bool TrayIcon::isShown() const { return m_icon && m_icon->isVisible() && QSystemTrayIcon::isSystemTrayAvailable(); }
