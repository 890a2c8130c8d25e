/*
 * Turns the current desk's focus session into a symbol and a text, and draws both on a chip.
 * refresh() is the one place that derives this state; the size hints and paintLabel() only read
 * what it stored, so the measured and the drawn text agree. Workbench signals drive refresh(),
 * which asks for a new layout when the text's width or font changes and for a repaint when
 * anything shown changes. A click goes the other way, through openTimer() to the workbench's
 * panel.
 */
#include "studio/FocusButton.h"

#include "desk/Desk.h"
#include "desk/Localized.h"
#include "kit/Chip.h"
#include "kit/Fonts.h"
#include "kit/Symbols.h"
#include "panels/DigitLabel.h"
#include "panels/FocusReadout.h"
#include "scene/Palette.h"
#include "workbench/ClockReading.h"
#include "workbench/Workbench.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

FocusButton::FocusButton(const ViewServices& services, bool wide, QWidget* parent)
    : FocusButton(services, wide ? Look::wide : Look::narrow, parent)
{
}

FocusButton::FocusButton(const ViewServices& services, Look look, QWidget* parent)
    : PressButton(services.frames, parent), m_services(services), m_look(look)
{
    Q_ASSERT(services.game);
    setObjectName(QStringLiteral("openTimer"));
    setAccessibleName(localized("포모도로"));
    // The height is fixed, but a layout may narrow the button as far as minimumSizeHint() allows.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    connect(this, &FocusButton::clicked, this, &FocusButton::openTimer);
    // The plain look shows constant content, so it needs no updates after the first refresh().
    if (m_look != Look::plain) {
        connect(services.game, &Workbench::shelfChanged, this, &FocusButton::refresh);
        connect(&services.game->reading(), &ClockReading::dateChanged, this, &FocusButton::refresh);
    }
    refresh();
}

QString FocusButton::symbolFor(const FocusSession& session)
{
    // The order matters: a finished session gets the checkmark even if it is also paused or
    // resting, and a paused rest shows the pause symbol, not the cup.
    if (FocusReadout::isFinished(session))
        return QStringLiteral("checkmark.circle.fill");
    if (session.isPaused())
        return QStringLiteral("pause.fill");
    if (session.mode == FocusMode::rest || session.mode == FocusMode::longRest)
        return QStringLiteral("cup.and.saucer.fill");
    return QStringLiteral("timer");
}

void FocusButton::refresh()
{
    QString symbol;
    QString text;
    bool word = false;
    if (m_look == Look::plain) {
        symbol = QStringLiteral("timer");
        text = localized("포모도로");
        word = true;
    } else {
        const FocusSession session = m_services.game->currentDesk().focusSession();
        symbol = symbolFor(session);
        // Only the wide look swaps an idle session for the word; the narrow one goes on to the
        // finished title or the countdown.
        if (m_look == Look::wide && session.isIdle()) {
            text = localized("포모도로");
            word = true;
        } else if (FocusReadout::isFinished(session)) {
            text = FocusReadout::doneTitle(session);
        } else {
            text = FocusReadout::countdown(FocusReadout::shownSeconds(session, m_services.game->reading().date()));
        }
    }
    // The name says what the button opens; the value what it shows, unless that is the name.
    setAccessibleValue(word ? QString() : text);
    // A signal that changes nothing visible ends here, without a layout pass or a repaint.
    if (symbol == m_symbol && text == m_text && word == m_word)
        return;
    // This must run before the members are assigned, since textFont() and naturalTextWidth() read
    // the old m_word and m_text. A switch between word and readout changes the font, so it counts
    // as a resize without measuring.
    const bool resized = word != m_word || DigitLabel::textWidth(textFont(), text) != naturalTextWidth();
    m_symbol = symbol;
    m_text = text;
    m_word = word;
    if (resized)
        updateGeometry();
    update();
}

void FocusButton::openTimer()
{
    Workbench* game = m_services.game;
    if (game->panel() != Panel::focus)
        game->setPanel(Panel::focus);
}

bool FocusButton::showsWord() const { return m_word; }

double FocusButton::symbolSize() const { return m_look == Look::plain ? kWordSize : kSymbolSize; }

QFont FocusButton::textFont() const
{
    return showsWord() ? Fonts::rounded(kWordSize, Fonts::Weight::heavy)
                       : Fonts::rounded(kReadoutSize, Fonts::Weight::heavy);
}

double FocusButton::naturalTextWidth() const { return DigitLabel::textWidth(textFont(), m_text); }

QSizeF FocusButton::chipSize() const
{
    const QFontMetricsF symbols(Symbols::font(symbolSize()));
    const double symbolWidth = symbols.horizontalAdvance(Symbols::glyph(m_symbol));
    // With a symbol 15 wide and a text 40 wide this gives 24 + 15 + 5 + 40 = 84; a sum below 44 is
    // raised to 44.
    const double width = 2 * kPadding + symbolWidth + kSpacing + naturalTextWidth();
    return {std::max(kLeastWidth, std::ceil(width)), kHeight};
}

QRectF FocusButton::chipRect() const
{
    const QMarginsF margins = Chip::shadowMargins();
    return QRectF(rect()).marginsRemoved(margins);
}

void FocusButton::moveChipTo(QPointF topLeft)
{
    const QMarginsF margins = Chip::shadowMargins();
    // The position is rounded to whole points, so a fractional target is met only to the nearest
    // point.
    move(QPointF(topLeft.x() - margins.left(), topLeft.y() - margins.top()).toPoint());
}

QSize FocusButton::sizeHint() const
{
    const QMarginsF margins = Chip::shadowMargins();
    const QSizeF chip = chipSize();
    return QSizeF(chip.width() + margins.left() + margins.right(), chip.height() + margins.top() + margins.bottom())
        .toSize();
}

QSize FocusButton::minimumSizeHint() const
{
    QSize size = sizeHint();
    // Only a readout may shrink, as paintLabel() draws a word at full size. A readout 40 wide
    // gives up 40 * 0.3 = 12.
    if (!showsWord()) {
        const double shrink = naturalTextWidth() * (1 - kMinimumScale);
        size.setWidth(static_cast<int>(std::ceil(std::max<double>(size.width() - shrink, kLeastWidth))));
    }
    return size;
}

bool FocusButton::hitButton(const QPoint& position) const { return chipRect().contains(position); }

void FocusButton::showEvent(QShowEvent* event)
{
    PressButton::showEvent(event);
    // The chip's shadows are cast on another thread while the window is mapped.
    Chip::prepare(chipRect().size(), devicePixelRatioF());
}

void FocusButton::paintLabel(QPainter& painter, const QRectF&)
{
    const QRectF chip = chipRect();
    Chip::paint(painter, chip);

    const QFont symbolFont = Symbols::font(symbolSize());
    const QFontMetricsF symbolMetrics(symbolFont);
    const QChar glyph = Symbols::glyph(m_symbol);
    const double symbolWidth = symbolMetrics.horizontalAdvance(glyph);
    const QRectF content = chip.adjusted(kPadding, 0, -kPadding, 0);
    // A chip too narrow for the symbol and padding leaves a room of zero, never a negative width.
    const double textRoom = std::max(0.0, content.width() - symbolWidth - kSpacing);
    const QFont font = showsWord() ? textFont() : DigitLabel::fitted(textFont(), m_text, textRoom, kMinimumScale);
    const double textWidth = std::min(textRoom, DigitLabel::textWidth(font, m_text));
    // The row is centred in the chip.
    const double rowWidth = symbolWidth + kSpacing + textWidth;
    // For a content centre at 50 and a row of 15 + 5 + 40 = 60, the symbol starts at 20.
    double x = content.center().x() - rowWidth / 2;

    painter.setFont(symbolFont);
    painter.setPen(m_look == Look::plain ? Palette::ink : Palette::rust);
    const double middle = chip.center().y();
    // drawText() takes the baseline, so half of ascent minus descent centres the glyph's line: 14
    // and 4 put it 5 below the middle.
    painter.drawText(QPointF(x, middle + (symbolMetrics.ascent() - symbolMetrics.descent()) / 2), QString(glyph));
    x += symbolWidth + kSpacing;
    DigitLabel::paint(painter, QRectF(x, chip.top(), textWidth, chip.height()), m_text, font, Palette::ink,
                      Qt::AlignLeft | Qt::AlignVCenter);
}
