#pragma once

#include "kit/ControlButton.h"
#include "kit/TypeScale.h"

#include <QFont>
#include <QString>

class EasedValue;
class FrameClock;

// The wide chunky button of the studio: a rounded face (orange for a primary button, sand
// for a secondary one, red for a destructive one) standing kLip points above its darker
// base, sinking onto it while pressed. The face shows an optional symbol and the title on
// one line; the title shrinks down to kMinimumScale of its size before it is elided. The
// control is `height` points tall and stretches to the width it is given.
class ActionButton final : public ControlButton {
    Q_OBJECT
public:
    enum class Tone { primary, secondary, destructive };

    // From this height on the title is set at 19 points, below it at 17.
    static constexpr double kLargeTitleHeight = 50;
    static constexpr double kSmallTitleSize = Type::heading.size;
    static constexpr double kLargeTitleSize = Type::largeTitle.size;
    static constexpr double kMinimumScale = 0.77;
    static constexpr double kCornerRadius = 18;
    // The base shows this far below the face at rest...
    static constexpr double kLip = 4;
    // ...and the face sinks this far while pressed.
    static constexpr double kSink = 3;
    static constexpr double kSinkDuration = 0.08;
    static constexpr double kHorizontalPadding = 10;
    static constexpr double kSpacing = 9;
    static constexpr double kIconSize = 18;

    ActionButton(const QString& title, const QString& icon, double height, bool secondary, FrameClock* frames,
                 QWidget* parent = nullptr);
    ~ActionButton() override;

    [[nodiscard]] const QString& title() const { return m_title; }
    void setTitle(const QString& title);
    [[nodiscard]] const QString& icon() const { return m_icon; }
    void setIcon(const QString& icon);
    [[nodiscard]] bool isSecondary() const { return m_tone == Tone::secondary; }
    [[nodiscard]] Tone tone() const { return m_tone; }
    void setTone(Tone tone);
    [[nodiscard]] double buttonHeight() const { return m_height; }

    // The title's font before any shrinking: heavy, 17 or 19 points by the height.
    [[nodiscard]] QFont titleFont() const;
    // The scale the title is drawn at in the current width (kMinimumScale to 1).
    [[nodiscard]] double titleScale() const;
    // The title as drawn in the current width: whole, or elided once fully shrunk.
    [[nodiscard]] QString shownTitle() const;
    // How far the face has sunk at the frame clock's current date (0 to kSink).
    [[nodiscard]] double sink() const;
    // The face's rectangle at the current sink.
    [[nodiscard]] QRectF faceRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Room for the title beside the icon within the padding.
    [[nodiscard]] double titleRoom() const;

    QString m_title;
    QString m_icon;
    double m_height;
    Tone m_tone;
    EasedValue* m_sink;
};
