#pragma once

#include "kit/PressButton.h"
#include "kit/TypeScale.h"
#include "studio/RestingClock.h"

// The resting clock's readout as one button with the press effect: the time of day and the
// date block, or the phase glyph and the timer's readout.
class ClockReadout final : public PressButton {
    Q_OBJECT
public:
    static constexpr double kLeastHeight = 44;
    static constexpr double kSpacing = 12;
    static constexpr double kTimeSize = Type::figure.size;
    static constexpr double kDateSize = Type::footnote.size;
    static constexpr double kDateSpacing = 1;
    static constexpr double kGlyphSide = 33;
    static constexpr double kCountdownSize = 36;
    static constexpr double kFinishedSize = 25;

    explicit ClockReadout(FrameClock* frames, QWidget* parent = nullptr);

    void setContent(const RestingClock::Content& content);
    [[nodiscard]] const RestingClock::Content& content() const { return m_content; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintLabel(QPainter& painter, const QRectF& bounds) override;

private:
    [[nodiscard]] QFont readoutFont() const;

    RestingClock::Content m_content;
};
