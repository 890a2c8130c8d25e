// Writes the golden frames of the monitor scenes into a folder. Run it only when a scene
// is meant to change, look at every picture, and commit them with the change:
//     scene_golden_writer tests/scene/golden
#include "GoldenFrame.h"

#include "scene/ScreenPixels.h"

#include <QDir>
#include <QImage>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    int failures = 0;
    for (const GoldenFrame& golden : GoldenFrame::all()) {
        const QString path = folder.filePath(golden.fileName());
        const QImage image = ScreenPixels::image(ScreenPixels::paint(golden.scene, golden.time));
        if (!image.save(path, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
