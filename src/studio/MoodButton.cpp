/*
 * Shows the current desk's mood on a chip and moves the desk to the next mood on a click. The
 * workbench holds the mood; the chip keeps no copy and reads it again in refresh, which runs once
 * at construction and then on each shelfChanged. The static functions map a mood to its looks, and
 * hint combines next and name.
 */
#include "studio/MoodButton.h"

#include "desk/Localized.h"
#include "scene/Palette.h"
#include "workbench/Feedback.h"
#include "workbench/Workbench.h"

MoodButton::MoodButton(Workbench& game, FrameClock* frames, QWidget* parent)
    : ChipButton(frames, parent), m_game(game)
{
    setObjectName(QStringLiteral("mood"));
    connect(this, &QAbstractButton::clicked, this, &MoodButton::cycleMood);
    connect(&m_game, &Workbench::shelfChanged, this, &MoodButton::refresh);
    refresh();
}

QString MoodButton::name(Mood mood)
{
    switch (mood) {
    case Mood::day: return localized("포근한 낮");
    case Mood::sunset: return localized("저녁 노을");
    case Mood::night: return localized("고요한 밤");
    }
    return localized("포근한 낮");
}

QString MoodButton::symbol(Mood mood)
{
    switch (mood) {
    case Mood::day: return QStringLiteral("sun.max.fill");
    case Mood::sunset: return QStringLiteral("sunset.fill");
    case Mood::night: return QStringLiteral("moon.stars.fill");
    }
    return QStringLiteral("sun.max.fill");
}

QColor MoodButton::color(Mood mood)
{
    switch (mood) {
    case Mood::day: return Palette::moodDay;
    case Mood::sunset: return Palette::tangerine;
    case Mood::night: return Palette::moodNight;
    }
    return Palette::moodDay;
}

Mood MoodButton::next(Mood mood)
{
    switch (mood) {
    case Mood::day: return Mood::sunset;
    case Mood::sunset: return Mood::night;
    case Mood::night: return Mood::day;
    }
    return Mood::day;
}

QString MoodButton::hint(Mood mood)
{
    // For day this inserts the name of sunset, since the hint speaks of the mood after the press.
    return localized("누르면 %1$@으로 바뀌어요.", name(next(mood)));
}

void MoodButton::cycleMood()
{
    // Returning before the sound keeps a refused press silent.
    if (m_game.busy())
        return;
    m_game.feedback().play(Cue::cup, 1);
    // The chip is not redrawn here; that is left to refresh through shelfChanged.
    m_game.cycleMood();
}

void MoodButton::refresh()
{
    const Mood mood = m_game.currentDesk().mood;
    setContent({symbol(mood), kSymbolSize, color(mood), name(mood), kNameSize, Palette::ink});
    setAccessibleName(name(mood));
    setAccessibleDescription(hint(mood));
}
