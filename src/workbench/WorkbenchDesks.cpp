/*
 * Adds, renames, removes and switches desks by passing each change to commit(), which saves the
 * shelf and resets the interaction if another desk has become current.
 */
#include "workbench/Workbench.h"

// ---- the desk collection --------------------------------------------------------------

void Workbench::createDesk(const QString& name)
{
    commit([&](Shelf& shelf) { shelf.addDesk(name); });
}

void Workbench::renameCurrentDesk(const QString& name)
{
    commit([&](Shelf& shelf) {
        Desk desk = shelf.current();
        // The name is normalized before storing, so the desk may show something other than what
        // was typed.
        desk.name = Desk::normalizedName(name);
        shelf.updateCurrent(desk);
    });
}

void Workbench::removeDesk(const QUuid& id)
{
    commit([&](Shelf& shelf) { shelf.remove(id); });
}

void Workbench::switchDesk(const QUuid& id)
{
    commit([&](Shelf& shelf) { shelf.makeCurrent(id); });
}
