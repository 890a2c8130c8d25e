/*
 * Reduces a focus session to what a countdown shows: a time text, a glyph and a title, through
 * stateless functions that depend only on their arguments.
 */
#include "panels/FocusReadout.h"

#include "desk/FocusMode.h"
#include "desk/Localized.h"

#include <algorithm>

namespace FocusReadout {

bool isFinished(const FocusSession& session)
{
    return !session.isRunning() && session.held && *session.held == 0;
}

std::int64_t shownSeconds(const FocusSession& session, Date at)
{
    return std::max<std::int64_t>(session.remainingSeconds(at), 0);
}

QString countdown(std::int64_t seconds)
{
    // 75 seconds gives 1 and 15, so "01:15"; the 2 is a minimum width, so 6000 gives "100:00".
    const std::int64_t shown = std::max<std::int64_t>(seconds, 0);
    return QStringLiteral("%1:%2")
        .arg(shown / 60, 2, 10, QLatin1Char('0'))
        .arg(shown % 60, 2, 10, QLatin1Char('0'));
}

Glyph::Kind glyph(const FocusSession& session)
{
    if (isFinished(session))
        return Glyph::Kind::heart;
    return session.mode == FocusMode::work ? Glyph::Kind::tomato : Glyph::Kind::plant;
}

QString doneTitle(const FocusSession& session) { return localized("%1$@ 완료", title(session.mode)); }

} // namespace FocusReadout
