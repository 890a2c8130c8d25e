/*
 * Keeps a clock readout and a round quick button in step with the workbench. A shelf or date
 * signal runs refresh(), which builds the readout's content afresh from the current desk and date
 * and then shows or hides the button. rowSize() depends on whether the button is hidden, so
 * visibility has to be settled before the widget is resized and placed.
 */
#include "studio/RestingClock.h"

#include "desk/Desk.h"
#include "desk/Mood.h"
#include "kit/RoundControl.h"
#include "panels/FocusReadout.h"
#include "scene/Palette.h"
#include "studio/ClockReadout.h"
#include "workbench/ClockReading.h"
#include "workbench/Workbench.h"

#include <QDateTime>
#include <QLocale>
#include <QTimeZone>

#include <algorithm>
#include <cmath>

namespace {

QDateTime localTime(Date date)
{
    // Rounding down keeps a second from showing early: 59.9 gives 59, and -0.5, before the epoch,
    // gives -1 where a plain cast would give 0.
    const auto seconds = static_cast<qint64>(std::floor(date.unixSeconds()));
    return QDateTime::fromSecsSinceEpoch(seconds, QTimeZone::systemTimeZone());
}

QLocale korean() { return QLocale(QLocale::Korean, QLocale::SouthKorea); }

} // namespace

RestingClock::RestingClock(const ViewServices& services, QWidget* parent)
    : ChipRow(RoundControl::outsets(), Sizing::fitted, parent), m_services(services)
{
    Q_ASSERT(services.game);
    setObjectName(QStringLiteral("restingClock"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_readout = new ClockReadout(services.frames, this);
    m_quick = new RoundControl(QStringLiteral("play.fill"), QString(), kQuickSide, services.frames, this);
    m_quick->setObjectName(QStringLiteral("quickTimer"));

    connect(m_readout, &ClockReadout::clicked, this, &RestingClock::openTimer);
    connect(m_quick, &RoundControl::clicked, this, [this] { m_services.game->toggleFocus(); });
    connect(services.game, &Workbench::shelfChanged, this, &RestingClock::refresh);
    connect(&services.game->reading(), &ClockReading::dateChanged, this, &RestingClock::refresh);
    refresh();
    // refresh() resizes only when the button's visibility flips, so the first size and placement
    // are set here for the case where it does not.
    resize(sizeHint());
    place();
}

const RestingClock::Content& RestingClock::content() const { return m_readout->content(); }

QString RestingClock::timeOfDay(Date date) { return localTime(date).toString(QStringLiteral("HH:mm")); }

QString RestingClock::monthAndDay(Date date) { return korean().toString(localTime(date).date(), QStringLiteral("M월 d일")); }

QString RestingClock::weekday(Date date)
{
    // QDate and QLocale both number the days from 1 for Monday to 7 for Sunday, so the value
    // passes straight through.
    return korean().dayName(localTime(date).date().dayOfWeek(), QLocale::LongFormat);
}

void RestingClock::openTimer()
{
    Workbench* game = m_services.game;
    if (game->panel() != Panel::focus)
        game->setPanel(Panel::focus);
}

void RestingClock::refresh()
{
    const Desk desk = m_services.game->currentDesk();
    const FocusSession session = desk.focusSession();
    // One reading serves all the texts, so time, date and weekday agree even around midnight.
    const Date now = m_services.game->reading().date();
    Content content;
    content.color = desk.mood == Mood::night ? Palette::cream : Palette::ink;
    content.wallClock = session.isIdle();
    if (content.wallClock) {
        content.time = timeOfDay(now);
        content.date = monthAndDay(now);
        content.weekday = weekday(now);
    } else {
        content.glyph = FocusReadout::glyph(session);
        content.finished = FocusReadout::isFinished(session);
        content.readout = content.finished ? FocusReadout::doneTitle(session)
                                           : FocusReadout::countdown(FocusReadout::shownSeconds(session, now));
    }
    m_readout->setContent(content);

    const bool quick = !session.isIdle();
    // isHidden() reports the button's own flag; isVisible() would also be false whenever a parent
    // is not shown.
    if (quick != !m_quick->isHidden()) {
        m_quick->setVisible(quick);
        updateGeometry();
        resize(sizeHint());
        place();
    }
    // Outside the branch above, because pausing or resuming changes the symbol while the button
    // stays shown.
    m_quick->setSymbol(session.isRunning() ? QStringLiteral("pause.fill") : QStringLiteral("play.fill"));
    m_quick->setLabel(session.actionTitle());
}

QSizeF RestingClock::rowSize() const
{
    const QSizeF readout = m_readout->sizeHint();
    const double frame = m_quick->frameSide();
    // The button's frame counts towards the height even while hidden, so its coming and going
    // changes only the width. A readout 100 wide gives 100, or 100 + 13 + 37 = 150 with the
    // button.
    if (m_quick->isHidden())
        return {readout.width(), std::max(readout.height(), frame)};
    return {readout.width() + kSpacing + kQuickSide, std::max(readout.height(), frame)};
}

void RestingClock::place()
{
    const QRectF row = rowRect();
    const double middle = row.center().y();
    const QSize readout = m_readout->sizeHint();
    m_readout->setGeometry(QRect(QPointF(row.left(), middle - readout.height() / 2.0).toPoint(), readout));
    // The same spacing as in rowSize(), or the button would miss the room reserved for it.
    placeRound(*m_quick, row.left() + readout.width() + kSpacing, middle);
}
