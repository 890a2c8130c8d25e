#pragma once

#include "desk/FocusSession.h"
#include "kit/TypeScale.h"
#include "scene/Glyph.h"

#include "kit/ControlButton.h"

// The mini desk's timer: a pixel glyph for the phase, the countdown (or "완료" after a
// phase ended) and the start or pause symbol. Pressing it starts, pauses or resumes the
// current desk's timer. Its accessible value is the countdown.
class MiniTimerButton final : public ControlButton {
    Q_OBJECT
public:
    static constexpr double kHeight = 32;
    static constexpr double kPadding = 5;
    static constexpr double kSpacing = 5;
    static constexpr double kGlyphSide = 18;
    static constexpr double kTextSize = Type::label.size;
    static constexpr double kSymbolSize = 11;
    // The text may shrink this far before the row stops fitting.
    static constexpr double kMinimumTextScale = 0.75;

    explicit MiniTimerButton(QWidget* parent = nullptr);

    // Shows the session as it stands at the date.
    void setSession(const FocusSession& session, Date at);
    // Shrinks the text (1 is full size, down to kMinimumTextScale).
    void setTextScale(double scale);

    // A phase ended and nothing was started since.
    static bool isFinished(const FocusSession& session);
    // "%02d:%02d" of whole minutes and seconds; minutes may run past 99.
    static QString countdown(std::int64_t seconds);
    // The glyph for the session: the heart when finished, else the tomato at work and the
    // plant at rest.
    static Glyph::Kind glyph(const FocusSession& session);

    const QString& shownText() const { return m_text; }
    Glyph::Kind glyphKind() const { return m_glyph; }
    bool isRunning() const { return m_running; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont textFont() const;
    // The text's width with every digit as wide as the widest one, so the row does not
    // jitter as the seconds run.
    double textWidth() const;

    QString m_text;
    Glyph::Kind m_glyph = Glyph::Kind::tomato;
    bool m_running = false;
    double m_textScale = 1;
};
