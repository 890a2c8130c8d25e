/*
 * Keeps only the path and the picture's size; each pixmap request decodes the file again, fits it
 * to the asked size and lets the style alter it for modes other than normal. An unreadable size
 * makes the icon null.
 */
#include "shell/FileIconEngine.h"

#include <QApplication>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>

FileIconEngine::FileIconEngine(QString path) : m_path(std::move(path)), m_size(QImageReader(m_path).size()) {}

void FileIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state)
{
    // The fitted size may be smaller than the rectangle, so the picture is centred in it.
    const QSize size = actualSize(rect.size(), mode, state);
    QRect target(QPoint(), size);
    target.moveCenter(rect.center());
    painter->drawPixmap(target, pixmap(size, mode, state));
}

QSize FileIconEngine::actualSize(const QSize& size, QIcon::Mode, QIcon::State)
{
    if (!m_size.isValid())
        return {};
    // Never larger than the picture.
    if (size.width() >= m_size.width() && size.height() >= m_size.height())
        return m_size;
    // A 256x128 picture asked for at 64x64 gives 64x32; asked for at 300x64, it gives 128x64.
    return m_size.scaled(size, Qt::KeepAspectRatio);
}

QPixmap FileIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    // Decoded here rather than by QPixmap's own loading, which would keep a copy in the
    // shared pixmap cache.
    QPixmap picture = QPixmap::fromImage(QImage(m_path));
    if (picture.isNull())
        return picture;
    const QSize wanted = actualSize(size, mode, state);
    // Scaling is skipped when the decoded picture already fits.
    if (wanted.isValid() && picture.size() != wanted)
        picture = picture.scaled(wanted, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (mode != QIcon::Normal) {
        if (const QStyle* style = QApplication::style()) {
            QStyleOption option;
            option.palette = QApplication::palette();
            // A style that returns nothing leaves the plain picture in use.
            const QPixmap generated = style->generatedIconPixmap(mode, picture, &option);
            if (!generated.isNull())
                picture = generated;
        }
    }
    return picture;
}

QList<QSize> FileIconEngine::availableSizes(QIcon::Mode, QIcon::State)
{
    if (!m_size.isValid())
        return {};
    return {m_size};
}

QString FileIconEngine::key() const { return QStringLiteral("FileIconEngine"); }

// The copy reads the header again for its size.
QIconEngine* FileIconEngine::clone() const { return new FileIconEngine(m_path); }

bool FileIconEngine::isNull() { return !m_size.isValid(); }
