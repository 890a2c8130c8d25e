#pragma once

#include <QIconEngine>
#include <QSize>
#include <QString>

// An icon read from its picture file whenever a pixmap is asked for, and kept by nobody in
// between. The program's own icon is asked for only when a window is made (the window
// manager keeps its copy), so holding the decoded picture all along would only cost memory.
// Pixmaps come out as from an icon made from the file: the picture at its size, and
// scaled down smoothly, keeping its shape, for a smaller one.
class FileIconEngine final : public QIconEngine {
public:
    explicit FileIconEngine(QString path);

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    QString key() const override;
    QIconEngine* clone() const override;
    bool isNull() override;

private:
    QString m_path;
    // The picture's size, read from the file's header once.
    QSize m_size;
};
