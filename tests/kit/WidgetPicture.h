#pragma once

#include <QImage>
#include <QRect>
#include <QWidget>

#include <algorithm>

// The widget drawn alone on a clear image of its size.
inline QImage widgetPicture(QWidget& widget)
{
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// Where a picture is drawn: the box of its plainly visible pixels and its strongest coverage.
struct Coverage {
    QRect box;
    int strongest = 0;
};

inline Coverage coverage(const QImage& image)
{
    constexpr int kVisible = 40;
    Coverage found;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const int alpha = qAlpha(image.pixel(x, y));
            found.strongest = std::max(found.strongest, alpha);
            if (alpha > kVisible)
                found.box |= QRect(x, y, 1, 1);
        }
    }
    return found;
}
