/*
 * Keeps a live candy count on a capsule button. refresh() projects the prize book at the clock's
 * instant, read() reduces it to a Reading, and a Reading unlike m_reading replaces it and asks for
 * a repaint. paintLabel() and sizeHint() then work from m_reading alone, without asking the
 * workbench. Refreshes come from the constructor, from shelfChanged, from showEvent() and from a
 * timer that runs between showEvent() and hideEvent().
 */
#include "studio/StarCandyChip.h"

#include "desk/HardwareKey.h"
#include "desk/Localized.h"
#include "kit/Chip.h"
#include "kit/Fonts.h"
#include "scene/Glyph.h"
#include "scene/Palette.h"
#include "desk/Clock.h"
#include "workbench/Feedback.h"
#include "workbench/Workbench.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

QFont countFont() { return Fonts::rounded(StarCandyChip::kFontSize, Fonts::Weight::heavy); }

// Digits are set in cells of the widest digit, so the count keeps its width as it changes.
double digitCell(const QFontMetricsF& metrics)
{
    double widest = 0;
    for (char digit = '0'; digit <= '9'; ++digit)
        widest = std::max(widest, metrics.horizontalAdvance(QChar::fromLatin1(digit)));
    return widest;
}

// Must add up the same advances as drawTabular(), since the row is centred and the widget sized by
// this sum.
double tabularWidth(const QString& text, const QFontMetricsF& metrics)
{
    const double cell = digitCell(metrics);
    double width = 0;
    for (const QChar character : text)
        width += character.isDigit() ? cell : metrics.horizontalAdvance(character);
    return width;
}

void drawTabular(QPainter& painter, const QString& text, QPointF baseline, const QFontMetricsF& metrics)
{
    const double cell = digitCell(metrics);
    double x = baseline.x();
    for (const QChar character : text) {
        const double advance = metrics.horizontalAdvance(character);
        if (character.isDigit()) {
            // A digit is centred in its cell: one 6 wide in a cell of 10 starts 2 to the right,
            // and the next character still starts 10 on.
            painter.drawText(QPointF(x + (cell - advance) / 2, baseline.y()), QString(character));
            x += cell;
        } else {
            painter.drawText(QPointF(x, baseline.y()), QString(character));
            x += advance;
        }
    }
}

} // namespace

StarCandyChip::StarCandyChip(const ViewServices& services, QWidget* parent)
    : PressButton(services.frames, parent), m_services(services)
{
    setObjectName(QStringLiteral("prizes"));
    setAccessibleName(localized("별사탕 뽑기"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_timer->setObjectName(QStringLiteral("refresh"));
    m_timer->setInterval(kRefreshMilliseconds);
    connect(m_timer, &QTimer::timeout, this, &StarCandyChip::refresh);
    connect(this, &QAbstractButton::clicked, this, &StarCandyChip::openPrizes);
    connect(services.game, &Workbench::shelfChanged, this, &StarCandyChip::refresh);
    // Fills the reading before the first show. The default countText is empty while read() gives
    // at least one character, so this first call gets past the equality test.
    refresh();
}

StarCandyChip::Reading StarCandyChip::read(const PrizeBook& book)
{
    Reading reading;
    reading.balance = book.stars;
    const auto& keys = HardwareKey::all();
    const bool allCollected = std::all_of(keys.begin(), keys.end(),
                                          [&book](const HardwareKey& key) { return book.owned.contains(key.id()); });
    // With every key owned there is nothing left to draw, so the outline stays off however high
    // the balance; the bar still fills.
    reading.drawable = !allCollected && book.stars >= PrizeBook::kDrawPrice;
    // The fraction counts in sixtieths of a candy: 3 stars and a fraction of 30 make 3.5 candies.
    // The clamp keeps the bar full once the balance passes the price.
    const double candy = book.fraction / 60 + static_cast<double>(book.stars);
    reading.progress = std::clamp(candy / static_cast<double>(PrizeBook::kDrawPrice), 0.0, 1.0);
    reading.countText = book.stars >= kCountCap ? QStringLiteral("999+") : QString::number(book.stars);
    return reading;
}

void StarCandyChip::refresh()
{
    const Reading next = read(m_services.game->projectedInventory(m_services.clock->instant()));
    // A full bar or a stopped clock reads the same every second: then nothing is painted.
    if (next == m_reading)
        return;
    // Digits share one cell width, so the number of characters decides the size: 9 to 10 needs new
    // geometry, 10 to 11 does not.
    const bool resized = next.countText.size() != m_reading.countText.size();
    m_reading = next;
    setAccessibleValue(m_reading.drawable ? localized("%1$@개, 뽑기 가능", m_reading.balance)
                                          : localized("%1$@개", m_reading.balance));
    if (resized)
        updateGeometry();
    update();
}

void StarCandyChip::openPrizes()
{
    m_services.game->feedback().play(Cue::bead);
    m_services.game->setPanel(Panel::prizes);
}

double StarCandyChip::countWidth(const QString& text) const
{
    return tabularWidth(text, QFontMetricsF(countFont()));
}

QSize StarCandyChip::sizeHint() const
{
    const double row = kGlyphSide + kSpacing + countWidth(m_reading.countText);
    // The glyph, spacing and padding take 44, so a count wider than 14 pushes the chip past its
    // minimum of 58. Rounding up keeps a fractional width from cutting into the room for the text.
    const double width = std::max(kMinimumWidth, row + 2 * kPadding);
    return {static_cast<int>(std::ceil(width)), static_cast<int>(kMinimumTarget)};
}

QRectF StarCandyChip::chipRect() const
{
    const QRectF bounds = rect();
    return {bounds.left(), bounds.center().y() - kChipHeight / 2, bounds.width(), kChipHeight};
}

void StarCandyChip::paintLabel(QPainter& painter, const QRectF&)
{
    const QRectF chip = chipRect();
    Chip::paint(painter, chip);

    // The glyph and the count, centred, 2 points above the middle.
    QFont font = countFont();
    const double room = chip.width() - 2 * kPadding - kGlyphSide - kSpacing;
    const double natural = tabularWidth(m_reading.countText, QFontMetricsF(font));
    // A count too wide for the capsule is set smaller, in whole pixels rounded down: a room of 30
    // for a natural width of 36 scales by 0.83. The scale stops at kMinimumScale, which also
    // covers a room of zero or less.
    if (natural > room && natural > 0)
        font.setPixelSize(std::max(1, static_cast<int>(std::floor(kFontSize * std::max(kMinimumScale, room / natural)))));
    // Measured again after the possible shrink; the row's width, the baseline and the digit cells
    // all have to match the font handed to the painter.
    const QFontMetricsF metrics(font);
    const double textWidth = tabularWidth(m_reading.countText, metrics);
    const double rowWidth = kGlyphSide + kSpacing + textWidth;
    const double middle = chip.center().y() - kRowLift;
    const double left = chip.center().x() - rowWidth / 2;
    Glyph::paint(painter, QRectF(left, middle - kGlyphSide / 2, kGlyphSide, kGlyphSide), Glyph::Kind::candy);
    painter.setFont(font);
    painter.setPen(Palette::ink);
    // Centres the line's full height on the middle: an ascent of 14 and a descent of 4 put the
    // baseline 5 below it, with 9 on either side.
    const double baseline = middle + (metrics.ascent() - metrics.descent()) / 2;
    painter.save();
    // At the smallest scale the count may still be too wide, so the clip cuts it at the padding.
    // The restore lifts the clip before the bar and the outline, which reach outside it.
    painter.setClipRect(chip.adjusted(kPadding, 0, -kPadding, 0));
    drawTabular(painter, m_reading.countText, QPointF(left + kGlyphSide + kSpacing, baseline), metrics);
    painter.restore();

    // The bar toward the next draw.
    const QRectF bar(chip.left() + kBarInset, chip.bottom() - kBarBottom - kBarHeight, chip.width() - 2 * kBarInset,
                     kBarHeight);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Palette::sand);
    painter.drawRoundedRect(bar, kBarHeight / 2, kBarHeight / 2);
    if (m_reading.progress > 0) {
        const QRectF filled(bar.topLeft(), QSizeF(bar.width() * m_reading.progress, kBarHeight));
        painter.setBrush(Palette::tangerine);
        painter.drawRoundedRect(filled, kBarHeight / 2, kBarHeight / 2);
    }

    if (m_reading.drawable) {
        // The brush still holds a bar colour here and would fill the whole capsule over the count.
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(Palette::tangerine, kOutlineWidth));
        painter.drawRoundedRect(chip, chip.height() / 2, chip.height() / 2);
    }
}

void StarCandyChip::showEvent(QShowEvent* event)
{
    PressButton::showEvent(event);
    // The timer stands still while the chip is hidden, so the count is brought up to date now, not
    // a second after showing.
    refresh();
    m_timer->start();
    // The chip's shadows are cast on another thread while the window is mapped.
    Chip::prepare(chipRect().size(), devicePixelRatioF());
}

void StarCandyChip::hideEvent(QHideEvent* event)
{
    m_timer->stop();
    PressButton::hideEvent(event);
}
