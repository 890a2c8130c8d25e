/*
 * Draws small icons from character tables: a string is a row, a character is a cell, and one
 * shared palette gives the cell's colour. rows() picks the table, cellSide() finds the largest
 * square cell that fits the frame, and paint() uses both to centre the grid and fill a square for
 * each coloured character. Tables and palette are compile-time constants and nothing is cached, so
 * the calls need no set order.
 */
#include "scene/Glyph.h"

#include "scene/PainterState.h"
#include "scene/Palette.h"

#include <algorithm>
#include <array>

namespace {

using Rows = std::string_view;

// Rows of a table must be as long as its first one: fitting and centring measure only that row, so
// a longer one would spill past the right edge. A character without a palette entry, such as '.',
// leaves its cell unpainted.
constexpr Rows kHeart[] = {
    "..rrr...rrr..", ".rpppr.rpppr.", "rpwwpprpppppr", "rpwpppppppppr", "rppppppppppqr", ".rppppppppqr.",
    "..rppppppqr..", "...rppppqr...", "....rppqr....", ".....rqr.....", "......r......",
};

constexpr Rows kComputer[] = {
    ".bbbbbbbbbb..", "bwwwwwwwwwyb.", "bwdddddddyab.", "bwdmmmmmdaab.", "bwdmDmmDdaab.",
    "bwdmmmmmdaab.", "bwdddddddyab.", "bwwwwwwrpyab.", ".bbbbbbbbbb..", "...byyyyb....",
    "..bbbbbbbb...", ".bwwwwwwwyb..", ".bbbbbbbbbb..",
};

constexpr Rows kPlant[] = {
    "......gg.....", ".gg..gllg....", "glgg.gllg.gg.", "gllggglgglllg", ".gglggggllgg.",
    "...ggggggg...", ".....gg......", ".bbbbbbbbbb..", ".bwyyaaaaqb..", ".bbbbbbbbbb..",
    "..byyaaqqb...", "..byyaaqqb...", "...bbbbbb....",
};

constexpr Rows kStar[] = {
    "....yy....", "....yy....", "...ywwy...", "..ywwwwy..", "yywwwwwwyy",
    "yywwwwwwyy", "..ywwwwy..", "...ywwy...", "....yy....", "....yy....",
};

constexpr Rows kPicture[] = {
    "......b......", ".....b.b.....", "....b...b....", ".bbbbbbbbbbb.", "bwwwwwwwwwwwb",
    "bwmmmmmmmyywb", "bwmmmmmmyyywb", "bwmmggmmmymwb", "bwmggggmmllwb", "bwgggggllllwb",
    "bwgggllllllwb", "bwwwwwwwwwwwb", ".bbbbbbbbbbb.",
};

constexpr Rows kCandy[] = {
    "......d......", ".....dyd.....", ".....dyd.....", "....dwyyd....", ".dddwyyyyddd.",
    "dwyyyyyyyyyyd", ".dyybyyybyyd.", "..dyyyyyyyd..", "...dyyyyad...", "...dyaayad...",
    "..dyyadayad..", "..dyad.daad..", "..ddd...ddd..",
};

constexpr Rows kTomato[] = {
    ".......gg......", ".....gglg..gg..", "..gggllglgglg..", "..rggglglggrr..", ".rpppggpggppqr.",
    "rpwwpppppppppqr", "rpwppppppppppqr", "rppppbpppbpppqr", "rppppbpppbpppqr", "rppyypppppyypqr",
    ".rppppbbbpppqr.", ".rqppppppppqqr.", "..rqqppppqqqr..", "...rrqqqqqrr...", ".....rrrrr.....",
};

struct PaletteEntry {
    char pixel;
    QColor colour;
};

// Keys are case-sensitive: 'd' and 'D' are separate entries. The size is spelled out, so a new
// entry needs the 12 raised as well.
constexpr std::array<PaletteEntry, 12> kPalette{{
    {'r', QColor(0xBC, 0x49, 0x3B)},
    {'p', QColor(0xFF, 0x78, 0x62)},
    {'q', QColor(0xE6, 0x5C, 0x43)},
    {'w', QColor(0xFF, 0xF9, 0xE0)},
    {'y', QColor(0xFF, 0xCF, 0x79)},
    {'a', QColor(0xF8, 0xA1, 0x5B)},
    {'b', QColor(0x72, 0x46, 0x33)},
    {'d', QColor(0x97, 0x62, 0x45)},
    {'D', Palette::ink},
    {'m', QColor(0x9D, 0xE3, 0xCD)},
    {'l', QColor(0xAB, 0xD7, 0x68)},
    {'g', QColor(0x50, 0x81, 0x4B)},
}};

} // namespace

// The span views static arrays, so callers may keep it as long as they like.
std::span<const std::string_view> Glyph::rows(Kind kind)
{
    switch (kind) {
    case Kind::heart: return kHeart;
    case Kind::computer: return kComputer;
    case Kind::plant: return kPlant;
    case Kind::star: return kStar;
    case Kind::picture: return kPicture;
    case Kind::candy: return kCandy;
    case Kind::tomato: return kTomato;
    }
    // Reached only by a value outside the enumerators; the empty table makes cellSide() return 0,
    // and paint() then draws nothing.
    return {};
}

std::optional<QColor> Glyph::color(char pixel)
{
    for (const PaletteEntry& entry : kPalette) {
        if (entry.pixel == pixel)
            return entry.colour;
    }
    return std::nullopt;
}

double Glyph::cellSide(Kind kind, QSizeF size)
{
    const std::span<const std::string_view> table = rows(kind);
    if (table.empty() || table.front().empty())
        return 0;
    // The tighter direction wins. The heart has 13 columns and 11 rows, so a frame 26 wide and 33
    // high gives min(33 / 11, 26 / 13) = 2.
    return std::min(size.height() / static_cast<double>(table.size()),
                    size.width() / static_cast<double>(table.front().size()));
}

void Glyph::paint(QPainter& painter, const QRectF& frame, Kind kind)
{
    const std::span<const std::string_view> table = rows(kind);
    const double cell = cellSide(kind, frame.size());
    // Written as a negation so that a NaN cell from a broken frame size is turned away along with
    // zero and negative ones.
    if (!(cell > 0))
        return;
    const double columns = static_cast<double>(table.front().size());
    const double x0 = frame.left() + (frame.width() - columns * cell) / 2;
    // Half the spare room goes on each side: the heart with cells of 2 is 22 high, so in a frame
    // 33 high it starts 5.5 below the top.
    const double y0 = frame.top() + (frame.height() - static_cast<double>(table.size()) * cell) / 2;

    const PainterState guard(painter);
    // Crisp pixels: antialiased edges would show seams between neighbouring cells.
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (std::size_t r = 0; r < table.size(); ++r) {
        const std::string_view row = table[r];
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (const std::optional<QColor> colour = color(row[c]))
                painter.fillRect(QRectF(x0 + static_cast<double>(c) * cell, y0 + static_cast<double>(r) * cell, cell, cell),
                                 *colour);
        }
    }
}
