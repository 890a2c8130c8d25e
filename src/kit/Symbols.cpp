/*
 * Maps symbol names to glyphs of the Material Icons font and supplies the characters, fonts and
 * finished icons made from them. names() and glyph() read the same constant table, and icon()
 * combines glyph() with font() to draw into a pixmap. A name the table lacks gives a null QChar,
 * which icon() checks before it draws. The functions keep no state between calls.
 */
#include "kit/Symbols.h"

#include <QPainter>
#include <QPixmap>

#include <array>
#include <utility>

namespace {

struct Entry {
    // Points to a string literal, which lives as long as the program. Its length is not stored, so
    // names() and glyph() rely on the terminating null.
    const char16_t* name;
    // One UTF-16 unit, so that it fits a single QChar; an icon above U+FFFF would need a surrogate
    // pair and cannot be entered here.
    char16_t codepoint;
};

// Symbol names to Material Icons code points, sorted by name; the comment names the icon.
constexpr std::array kEntries{
    Entry{u"arrow.counterclockwise", 0xE042},           // replay
    Entry{u"arrow.left.arrow.right", 0xE8D4},           // swap_horiz
    Entry{u"arrow.right", 0xE5C8},                      // arrow_forward
    Entry{u"arrow.up.forward.square", 0xE89E},          // open_in_new
    Entry{u"arrow.up.left.and.arrow.down.right", 0xE5D0},// fullscreen
    Entry{u"arrow.uturn.backward", 0xE166},             // undo
    Entry{u"bolt.fill", 0xEA0B},                        // bolt
    Entry{u"chart.bar.fill", 0xE26B},                   // bar_chart
    Entry{u"checkmark", 0xE5CA},                        // check
    Entry{u"checkmark.circle.fill", 0xE86C},            // check_circle
    Entry{u"chevron.down", 0xE5CF},                     // expand_more
    Entry{u"chevron.left", 0xE5CB},                     // chevron_left
    Entry{u"chevron.right", 0xE5CC},                    // chevron_right
    Entry{u"cpu.fill", 0xE322},                         // memory
    Entry{u"cup.and.saucer.fill", 0xE541},              // local_cafe
    Entry{u"desktopcomputer", 0xE30A},                  // computer
    Entry{u"display", 0xE30B},                          // desktop_mac
    Entry{u"doc.on.doc", 0xE14D},                       // content_copy
    Entry{u"drop.fill", 0xE798},                        // water_drop
    Entry{u"ellipsis", 0xE5D3},                         // more_horiz
    Entry{u"eraser.fill", 0xF0FF},                      // cleaning_services
    Entry{u"eye", 0xE8F4},                              // visibility
    Entry{u"eye.fill", 0xE8F4},                         // visibility
    Entry{u"eye.slash", 0xE8F5},                        // visibility_off
    Entry{u"fanblades.fill", 0xE332},                   // toys
    Entry{u"folder.fill", 0xE2C7},                      // folder
    Entry{u"gamecontroller.fill", 0xEA28},              // sports_esports
    Entry{u"gearshape.fill", 0xE8B8},                   // settings
    Entry{u"gift.fill", 0xE8F6},                        // card_giftcard
    Entry{u"hammer.fill", 0xE869},                      // build
    Entry{u"hand.draw.fill", 0xE155},                   // gesture
    Entry{u"hand.raised.fill", 0xE925},                 // pan_tool
    Entry{u"hand.tap.fill", 0xE913},                    // touch_app
    Entry{u"hourglass", 0xE88B},                        // hourglass_empty
    Entry{u"list.bullet", 0xE241},                      // format_list_bulleted
    Entry{u"lock.fill", 0xE897},                        // lock
    Entry{u"minus", 0xE15B},                            // remove
    Entry{u"minus.circle", 0xE15D},                     // remove_circle_outline
    Entry{u"minus.magnifyingglass", 0xE900},            // zoom_out
    Entry{u"moon.stars.fill", 0xEA46},                  // nights_stay
    Entry{u"music.note", 0xE405},                       // music_note
    Entry{u"note.text", 0xE873},                        // description
    Entry{u"paintbrush.fill", 0xE3AE},                  // brush
    Entry{u"pause.fill", 0xE034},                       // pause
    Entry{u"pencil", 0xE3C9},                           // edit
    Entry{u"pip.enter", 0xE8AA},                        // picture_in_picture
    Entry{u"pip.exit", 0xE911},                         // picture_in_picture_alt
    Entry{u"play.fill", 0xE037},                        // play_arrow
    Entry{u"plus", 0xE145},                             // add
    Entry{u"plus.magnifyingglass", 0xE8FF},             // zoom_in
    Entry{u"power", 0xE8AC},                            // power_settings_new
    Entry{u"questionmark", 0xEB8B},                     // question_mark
    Entry{u"speaker.slash.fill", 0xE04F},               // volume_off
    Entry{u"speaker.wave.2.fill", 0xE050},              // volume_up
    Entry{u"square.and.arrow.up", 0xE6B8},              // ios_share
    Entry{u"square.stack.fill", 0xE53B},                // layers
    Entry{u"sun.max.fill", 0xE430},                     // wb_sunny
    Entry{u"sunset.fill", 0xE1C6},                      // wb_twilight
    Entry{u"timer", 0xE425},                            // timer
    Entry{u"trash", 0xE872},                            // delete
    Entry{u"waveform", 0xE1B8},                         // graphic_eq
    Entry{u"xmark", 0xE5CD},                            // close
};

} // namespace

namespace Symbols {

QStringList names()
{
    QStringList all;
    all.reserve(static_cast<qsizetype>(kEntries.size()));
    for (const Entry& entry : kEntries)
        all.append(QString::fromUtf16(entry.name));
    return all;
}

// Walks the table from the top and returns the first exact, case-sensitive match, so "eye" does
// not match "eye.fill". The search does not depend on the sorting: an entry out of order is still
// found, and of two entries with the same name the earlier one wins.
QChar glyph(QStringView name)
{
    for (const Entry& entry : kEntries) {
        if (name == QStringView(entry.name))
            return QChar(entry.codepoint);
    }
    // The default QChar is the null character, which no entry has as its code point, so isNull()
    // tells a miss from a match.
    return QChar();
}

QFont font(double pixelSize)
{
    // The family is looked up by name, so the icon font must be installed or registered with the
    // application for the glyphs to appear.
    QFont symbols(QStringLiteral("Material Icons"));
    // QFont does not accept a pixel size of zero or less, so the rounded size is held to at least
    // 1: 19.36 becomes 19 and 0.3 becomes 1.
    symbols.setPixelSize(std::max(1, qRound(pixelSize)));
    // Without merging, Qt does not fetch a missing glyph from another family, whose private-use
    // code points could hold an unrelated picture.
    symbols.setStyleStrategy(QFont::NoFontMerging);
    return symbols;
}

// Renders the glyph once into a square pixmap, so the colour and size are fixed in the icon. An
// unknown name gives a fully transparent icon of the same size. The pixel count must be positive,
// since a painter cannot draw on a null pixmap.
QIcon icon(QStringView name, const QColor& color, int pixels)
{
    QPixmap pixmap(pixels, pixels);
    // A new pixmap has undefined contents, so it is cleared before the glyph is drawn over it.
    pixmap.fill(Qt::transparent);
    const QChar symbol = glyph(name);
    if (!symbol.isNull()) {
        // The painter ends with this block, so it has let go of the pixmap before the icon is made
        // from it.
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::TextAntialiasing);
        // Leaves a narrow rim around the glyph: 24 pixels give 20.64, which font() rounds to 21.
        painter.setFont(font(pixels * 0.86));
        painter.setPen(color);
        painter.drawText(QRect(0, 0, pixels, pixels), Qt::AlignCenter, QString(symbol));
    }
    return QIcon(pixmap);
}

} // namespace Symbols
