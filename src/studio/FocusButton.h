#pragma once

#include "desk/FocusSession.h"
#include "kit/PressButton.h"
#include "kit/TypeScale.h"
#include "panels/ViewServices.h"

#include <QColor>
#include <QFont>
#include <QString>

// A chip that shows the current desk's focus timer, a state symbol and the time left (or the
// finished phase), and opens the focus panel silently. The wide look, for the desk toolbar,
// says "포모도로" while the timer is idle; the plain look always does, for a toolbar whose
// screen already shows a large readout.
//
// The chip is 36 points high, padded 12 points on each side and at least 44 points wide;
// the widget reaches past it by the chip's shadow margins so the shadows are not cut off,
// and only the chip takes the click (place it with moveChipTo()).
class FocusButton final : public PressButton {
    Q_OBJECT
public:
    enum class Look { narrow, wide, plain };

    static constexpr double kHeight = 36;
    static constexpr double kPadding = 12;
    static constexpr double kSpacing = 5;
    static constexpr double kLeastWidth = 44;
    static constexpr double kSymbolSize = 15;
    static constexpr double kWordSize = Type::body.size;
    static constexpr double kReadoutSize = Type::label.size;
    // The readout shrinks this far before it is cut.
    static constexpr double kMinimumScale = 0.7;

    FocusButton(const ViewServices& services, bool wide, QWidget* parent = nullptr);
    FocusButton(const ViewServices& services, Look look, QWidget* parent = nullptr);

    [[nodiscard]] Look look() const { return m_look; }
    // The state symbol for a session: finished, paused, resting, else the timer.
    [[nodiscard]] static QString symbolFor(const FocusSession& session);
    // What the chip shows now.
    [[nodiscard]] const QString& symbol() const { return m_symbol; }
    [[nodiscard]] const QString& text() const { return m_text; }

    // Opens the focus panel unless it is already open; no cue.
    void openTimer();

    // The chip's size, without the shadows.
    [[nodiscard]] QSizeF chipSize() const;
    // The chip within the widget.
    [[nodiscard]] QRectF chipRect() const;
    // Places the widget so that its chip lands at the point.
    void moveChipTo(QPointF topLeft);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void showEvent(QShowEvent* event) override;
    bool hitButton(const QPoint& position) const override;
    void paintLabel(QPainter& painter, const QRectF& bounds) override;

private:
    // Brings the symbol and text in line with the session and the reading's date.
    void refresh();
    [[nodiscard]] QFont textFont() const;
    [[nodiscard]] double naturalTextWidth() const;
    // The readout is a word, not a countdown.
    [[nodiscard]] bool showsWord() const;
    // The plain look sets its symbol at the size of its word.
    [[nodiscard]] double symbolSize() const;

    ViewServices m_services;
    Look m_look;
    QString m_symbol;
    QString m_text;
    bool m_word = false;
};
