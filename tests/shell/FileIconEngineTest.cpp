#include "shell/FileIconEngine.h"

#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QRadialGradient>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A picture with soft, half-transparent edges, where scaling and premultiplying show.
QString writePicture(const QTemporaryDir& folder)
{
    QImage picture(256, 256, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    {
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        QRadialGradient glow(QPointF(128, 128), 120);
        glow.setColorAt(0, QColor(255, 190, 90));
        glow.setColorAt(1, QColor(90, 60, 160, 0));
        painter.setBrush(glow);
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(QPointF(128, 128), 120, 100);
    }
    const QString path = folder.filePath(QStringLiteral("icon.png"));
    EXPECT_TRUE(picture.save(path));
    return path;
}

// The window manager and every other user of the icon get what an icon made from the
// file gives, although the file is read again for each request.
TEST(FileIconEngine, GivesThePixmapsOfAnIconMadeFromTheFile)
{
    const QTemporaryDir folder;
    const QString path = writePicture(folder);
    const QIcon fromFile(path);
    const QIcon readEachTime(new FileIconEngine(path));

    EXPECT_FALSE(readEachTime.isNull());
    EXPECT_EQ(readEachTime.availableSizes(), fromFile.availableSizes());
    for (const QSize size : {QSize(256, 256), QSize(512, 512), QSize(64, 64), QSize(22, 22), QSize(48, 16)}) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        EXPECT_EQ(readEachTime.actualSize(size), fromFile.actualSize(size));
        const QImage expected = fromFile.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
        const QImage got = readEachTime.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(got, expected);
    }
}

TEST(FileIconEngine, AMissingFileIsANullIcon)
{
    const QTemporaryDir folder;
    const QIcon missing(new FileIconEngine(folder.filePath(QStringLiteral("missing.png"))));
    EXPECT_TRUE(missing.isNull());
    EXPECT_TRUE(missing.availableSizes().isEmpty());
}

} // namespace
