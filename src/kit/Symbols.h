#pragma once

#include <QChar>
#include <QColor>
#include <QFont>
#include <QIcon>
#include <QStringList>
#include <QStringView>

// The interface's symbols come from the Material Icons font, looked up by the symbol
// names the views use ("checkmark", "power", ...). An unknown name draws nothing.
namespace Symbols {

// Every symbol name the table knows, in table order.
QStringList names();

// The font's glyph for the symbol, or a null character for an unknown name.
QChar glyph(QStringView name);

// The symbol font at a pixel size.
QFont font(double pixelSize);

// The symbol drawn in a colour on a transparent square, for tray icons and buttons.
QIcon icon(QStringView name, const QColor& color, int pixels = 64);

} // namespace Symbols
