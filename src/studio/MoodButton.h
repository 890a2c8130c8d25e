#pragma once

#include "desk/Mood.h"
#include "kit/TypeScale.h"
#include "studio/ChipButton.h"

#include <QColor>
#include <QString>

class FrameClock;
class Workbench;

// The chip that turns the current desk from day to sunset to night and back to day: the
// mood's symbol in its colour and its name. Its hint names the mood a press gives.
class MoodButton final : public ChipButton {
    Q_OBJECT
public:
    static constexpr double kSymbolSize = 17;
    static constexpr double kNameSize = Type::body.size;

    MoodButton(Workbench& game, FrameClock* frames, QWidget* parent = nullptr);

    // The mood's name ("포근한 낮"), symbol and symbol colour.
    [[nodiscard]] static QString name(Mood mood);
    [[nodiscard]] static QString symbol(Mood mood);
    [[nodiscard]] static QColor color(Mood mood);
    // The mood after this one.
    [[nodiscard]] static Mood next(Mood mood);
    // What a press does, for a desk in this mood.
    [[nodiscard]] static QString hint(Mood mood);

    // Moves the current desk to the next mood, with the cup's sound; nothing while busy.
    void cycleMood();

private:
    void refresh();

    Workbench& m_game;
};
