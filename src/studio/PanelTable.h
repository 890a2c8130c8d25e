#pragma once

#include "panels/ViewServices.h"
#include "workbench/Panel.h"

#include <QString>

class QWidget;
class Workbench;

// The sheet's table of panels: each panel's title, whether its page sits in the sheet's
// scroll container, and the page itself. Adding a panel is one row here.
namespace PanelTable {

QString title(Panel panel);

// Whether the sheet puts the page into its scroll container; the other pages lay out and
// scroll their content themselves.
bool scrolls(Panel panel, const Workbench& game);

// A new page for the panel, or null where the panel shows an empty page (the widget
// panel, the comparison without a selected part, the report of an unfinished build).
QWidget* makePage(Panel panel, const ViewServices& services, QWidget* parent);

} // namespace PanelTable
