#include "kit/Symbols.h"

#include <QPainter>
#include <QPixmap>

#include <array>
#include <utility>

namespace {

struct Entry {
    const char16_t* name;
    char16_t codepoint;
};

// Symbol names to Material Icons code points.
constexpr std::array kEntries{
    Entry{u"desktopcomputer", 0xE30A},          // computer
    Entry{u"hammer.fill", 0xE869},              // build
    Entry{u"pip.enter", 0xE8AA},                // picture_in_picture
    Entry{u"checkmark", 0xE5CA},                // check
    Entry{u"power", 0xE8AC},                    // power_settings_new
    Entry{u"hand.draw.fill", 0xE155},           // gesture
    Entry{u"hand.tap.fill", 0xE913},            // touch_app
    Entry{u"arrow.up.left.and.arrow.down.right", 0xE5D0}, // fullscreen
    Entry{u"xmark", 0xE5CD},                    // close
    Entry{u"gearshape.fill", 0xE8B8},           // settings
};

} // namespace

namespace Symbols {

QChar glyph(QStringView name)
{
    for (const Entry& entry : kEntries) {
        if (name == QStringView(entry.name))
            return QChar(entry.codepoint);
    }
    return QChar();
}

QFont font(double pixelSize)
{
    QFont symbols(QStringLiteral("Material Icons"));
    symbols.setPixelSize(std::max(1, qRound(pixelSize)));
    symbols.setStyleStrategy(QFont::NoFontMerging);
    return symbols;
}

QIcon icon(QStringView name, const QColor& color, int pixels)
{
    QPixmap pixmap(pixels, pixels);
    pixmap.fill(Qt::transparent);
    const QChar symbol = glyph(name);
    if (!symbol.isNull()) {
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setFont(font(pixels * 0.86));
        painter.setPen(color);
        painter.drawText(QRect(0, 0, pixels, pixels), Qt::AlignCenter, QString(symbol));
    }
    return QIcon(pixmap);
}

} // namespace Symbols
