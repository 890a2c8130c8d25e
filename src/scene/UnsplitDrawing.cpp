#include "scene/UnsplitDrawing.h"

#include <QSemaphore>
#include <QThreadPool>

void drawUnsplit(const std::function<void()>& draw)
{
    QSemaphore done;
    const bool started = QThreadPool::globalInstance()->tryStart([&] {
        draw();
        done.release();
    });
    if (started)
        done.acquire();
    else
        draw();
}
