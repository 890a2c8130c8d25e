// Draws the application icon: a little lit monitor on a warm rounded tile.
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>

namespace {

// Shapes are laid out on a 256-unit square and scaled to the requested side, so one set of
// coordinates serves each icon size. Later shapes cover earlier ones, which fixes the order: tile,
// casing, screen, then the disc on it. At side 32 the scale is 0.125 and the 12-unit margin
// becomes 1.5 pixels.
QImage drawIcon(int side)
{
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels; without this the corners outside the tile would
    // show garbage.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(side / 256.0, side / 256.0);

    QPainterPath tile;
    tile.addRoundedRect(QRectF(12, 12, 232, 232), 56, 56);
    QLinearGradient warm(0, 12, 0, 244);
    warm.setColorAt(0, QColor(255, 170, 112));
    warm.setColorAt(1, QColor(200, 85, 37));
    painter.fillPath(tile, warm);

    // The monitor.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 251, 242));
    painter.drawRoundedRect(QRectF(52, 56, 152, 110), 18, 18);
    QLinearGradient screen(0, 70, 0, 150);
    screen.setColorAt(0, QColor(120, 196, 236));
    screen.setColorAt(1, QColor(186, 230, 160));
    painter.setBrush(screen);
    painter.drawRoundedRect(QRectF(66, 70, 124, 82), 8, 8);
    painter.setBrush(QColor(255, 224, 120));
    painter.drawEllipse(QPointF(158, 94), 12, 12);
    // Its stand and the desk edge.
    painter.setBrush(QColor(255, 251, 242));
    // The stand ends at 188, two units below the top of its foot at 186, so no gap opens between
    // them when scaled down.
    painter.drawRect(QRectF(116, 166, 24, 22));
    painter.drawRoundedRect(QRectF(84, 186, 88, 14), 7, 7);
    painter.setBrush(QColor(80, 51, 42));
    painter.drawRoundedRect(QRectF(40, 204, 176, 12), 6, 6);
    return image;
}

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: icongen <icons folder>\n");
        return 2;
    }
    const QDir root(QString::fromLocal8Bit(argv[1]));
    for (int side : {32, 64, 128, 256}) {
        const QString path = root.filePath(QStringLiteral("%1x%1/apps/hearthnook.png").arg(side));
        // Saving does not create folders, so the folder for this size has to exist first.
        QDir().mkpath(QFileInfo(path).absolutePath());
        if (!drawIcon(side).save(path)) {
            std::fprintf(stderr, "icongen: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
