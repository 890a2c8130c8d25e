/*
 * Shows a focus session as a glyph, a text and a start or pause symbol, drawn in one row.
 * setSession reduces the session to the text, glyph and running flag, and repaints only when one
 * of them changed, so frequent calls stay cheap. textWidth, sizeHint and paintEvent rely on the
 * same fonts, spacing and digit width; a change to one needs the others to follow, or the row no
 * longer fits its size hint.
 */
#include "shell/MiniTimerButton.h"

#include "desk/Localized.h"
#include "kit/Fonts.h"
#include "kit/Symbols.h"
#include "scene/Palette.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

QChar symbol(bool running) { return Symbols::glyph(running ? u"pause.fill" : u"play.fill"); }

} // namespace

MiniTimerButton::MiniTimerButton(QWidget* parent) : ControlButton(parent)
{
    setObjectName(QStringLiteral("miniTimer"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    // A default session fills the text and tooltip before the first real one is set.
    setSession(FocusSession{}, Date{});
}

bool MiniTimerButton::isFinished(const FocusSession& session)
{
    // An empty held does not count as finished; only a stored 0 does.
    return !session.isRunning() && session.held && *session.held == 0;
}

QString MiniTimerButton::countdown(std::int64_t seconds)
{
    const std::int64_t shown = std::max<std::int64_t>(seconds, 0);
    // 65 gives 01:05 and 6125 gives 102:05, as the field width of 2 is a minimum.
    return QStringLiteral("%1:%2")
        .arg(shown / 60, 2, 10, QLatin1Char('0'))
        .arg(shown % 60, 2, 10, QLatin1Char('0'));
}

Glyph::Kind MiniTimerButton::glyph(const FocusSession& session)
{
    if (isFinished(session))
        return Glyph::Kind::heart;
    return session.mode == FocusMode::work ? Glyph::Kind::tomato : Glyph::Kind::plant;
}

void MiniTimerButton::setSession(const FocusSession& session, Date at)
{
    // Below one second the readout already says 00:00.
    const std::int64_t remaining = std::max<std::int64_t>(session.remainingSeconds(at), 0);
    const QString readout = countdown(remaining);
    const QString text = isFinished(session) ? localized("완료") : readout;
    const Glyph::Kind kind = glyph(session);
    const bool running = session.isRunning();
    const QString title = session.actionTitle();
    // The title and readout are not part of the comparison below, so they are set before it can
    // return early.
    setToolTip(title);
    setAccessibleName(title);
    setAccessibleValue(readout);
    if (text == m_text && kind == m_glyph && running == m_running)
        return;
    // Digits share one width, so going from 10:00 to 09:59 needs no new layout, but 100:00 to
    // 99:59 does.
    const bool resized = text.size() != m_text.size();
    m_text = text;
    m_glyph = kind;
    m_running = running;
    if (resized)
        updateGeometry();
    update();
}

void MiniTimerButton::setTextScale(double scale)
{
    scale = std::clamp(scale, kMinimumTextScale, 1.0);
    if (scale == m_textScale)
        return;
    m_textScale = scale;
    updateGeometry();
    update();
}

QFont MiniTimerButton::textFont() const { return Fonts::rounded(kTextSize * m_textScale, Fonts::Weight::heavy); }

double MiniTimerButton::textWidth() const
{
    const QFontMetricsF metrics(textFont());
    const double digit = Fonts::widestDigit(metrics);
    double width = 0;
    for (QChar c : m_text)
        width += c.isDigit() ? digit : metrics.horizontalAdvance(c);
    return width;
}

QSize MiniTimerButton::sizeHint() const
{
    const double symbolWidth = QFontMetricsF(Symbols::font(kSymbolSize)).horizontalAdvance(symbol(m_running));
    const double width = 2 * kPadding + kGlyphSide + 2 * kSpacing + textWidth() + symbolWidth;
    // Rounded up so that a fractional width does not cut off the end of the row.
    return {static_cast<int>(std::ceil(width)), static_cast<int>(kHeight)};
}

void MiniTimerButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    if (isDown())
        painter.setOpacity(0.6);
    const double middle = height() / 2.0;
    double x = kPadding;
    Glyph::paint(painter, QRectF(x, middle - kGlyphSide / 2, kGlyphSide, kGlyphSide), m_glyph);
    x += kGlyphSide + kSpacing;

    const QFont font = textFont();
    const QFontMetricsF metrics(font);
    const double digit = Fonts::widestDigit(metrics);
    painter.setFont(font);
    painter.setPen(Palette::ink);
    // Centres the line: with middle 16, ascent 12 and descent 4 the baseline is 20 and the text
    // spans 8 to 24.
    const double baseline = middle + (metrics.ascent() - metrics.descent()) / 2;
    for (QChar c : m_text) {
        const double advance = c.isDigit() ? digit : metrics.horizontalAdvance(c);
        // A digit 6 wide in a slot of 8 moves in by 1; other characters get an inset of 0.
        const double inset = (advance - metrics.horizontalAdvance(c)) / 2;
        painter.drawText(QPointF(x + inset, baseline), QString(c));
        x += advance;
    }
    x += kSpacing;

    const QFont symbols = Symbols::font(kSymbolSize);
    const QFontMetricsF symbolMetrics(symbols);
    painter.setFont(symbols);
    painter.setPen(Palette::rust);
    const double symbolBaseline = middle + (symbolMetrics.ascent() - symbolMetrics.descent()) / 2;
    painter.drawText(QPointF(x, symbolBaseline), QString(symbol(m_running)));
}
