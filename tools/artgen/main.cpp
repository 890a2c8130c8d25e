// Draws every image of the desk's "Art" folder with its anchor files, a contact sheet of
// all of them and a preview of whole desks.
#include "ArtBook.h"
#include "DeskObjects.h"
#include "PanelArt.h"
#include "Preview.h"
#include "Room.h"
#include "TowerArt.h"
#include "WallObjects.h"

#include "scene/ResourceNames.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTextStream>

// Registers a painter for each picture under its resource name, renders them all, then writes the
// results to the folder given as the first argument. Before anything is written, the book is
// checked against the list of names in ResourceNames, so a gap in the art ends the run with the
// folder untouched. The contact sheet and the scene preview come from the same rendered book, so
// they follow the render. Exit code 2 means wrong usage, 1 a missing picture or a failed write.
int main(int argc, char* argv[])
{
    // Text is drawn only on the contact sheet, but fonts need a platform; none needs a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The constructor picks the platform plugin, so the variable has to be set before this line.
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTextStream err(stderr);
    // The program name counts too: sizes 2 to 4 mean one to three paths.
    if (args.size() < 2 || args.size() > 4) {
        err << "usage: artgen <art folder> [contact sheet png] [scene preview png]\n";
        return 2;
    }
    QElapsedTimer timer;
    timer.start();

    ArtBook book;
    for (Mood mood : kAllMoods)
        book.addBase(mood, Room::paintBase);
    for (Decor slot : kAllDecor) {
        for (int variant = 0; variant < kVariantsPerSlot; ++variant) {
            // The painters capture slot and variant by value, so they stay valid after the loop
            // has moved on.
            if (isWall(slot))
                book.addDecor(slot, variant, [=](Iso& iso) { paintWallObject(iso, slot, variant); },
                              wallCard(slot, variant));
            else
                book.addDecor(slot, variant, [=](Iso& iso) { paintDeskObject(iso, slot, variant); });
        }
    }
    for (int model = 0; model < ResourceNames::modelCount(Part::chassis); ++model)
        book.addTower(artName(Part::chassis, model), [=](Iso& iso) { paintCase(iso, model); });
    for (Part part : kAllParts) {
        // The chassis models were added above with paintCase.
        if (part == Part::chassis)
            continue;
        for (int model = 0; model < ResourceNames::modelCount(part); ++model)
            book.addTower(artName(part, model), [=](Iso& iso) { paintPart(iso, part, model); });
    }
    for (int model = 0; model < ResourceNames::modelCount(Part::cpu); ++model)
        book.addPicture(ResourceNames::socket(model), {512, 512},
                        [=](QPainter& painter, QSizeF size) { paintSocket(painter, size, model); });
    book.addPicture(QString::fromLatin1(ResourceNames::kPrizeMachine), {400, 390}, paintPrizeMachine);
    book.render();
    // The memo board's card without a variant is its first variant's.
    book.addCopy(QString::fromLatin1(ResourceNames::kMemoThumbnail), ResourceNames::thumbnail(Decor::memo, 0));

    // This works one way only: a picture in the book that the list lacks goes unreported.
    for (const QString& name : ResourceNames::art()) {
        if (book.find(name) == nullptr) {
            err << "artgen: nothing was drawn for " << name << "\n";
            return 1;
        }
    }
    const qint64 drawn = timer.elapsed();
    if (!book.write(args[1])) {
        err << "artgen: cannot write the art into " << args[1] << "\n";
        return 1;
    }
    if (args.size() > 2 && !book.contactSheet().save(args[2], "PNG")) {
        err << "artgen: cannot write " << args[2] << "\n";
        return 1;
    }
    // Paths go by position, so a preview needs a contact sheet path before it.
    if (args.size() > 3 && !scenePreview(book).save(args[3], "PNG")) {
        err << "artgen: cannot write " << args[3] << "\n";
        return 1;
    }
    QTextStream(stdout) << "artgen: " << book.entries().size() << " images drawn in " << drawn << " ms, written in "
                        << timer.elapsed() - drawn << " ms\n";
    return 0;
}
