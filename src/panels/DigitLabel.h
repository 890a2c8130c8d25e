#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

class QPainter;

// A one-line text whose digits all take the width of the widest digit, so a countdown
// keeps still while its figures change. When its room is short the text shrinks, down to
// a minimum scale; what still does not fit is cut at the edge. Its accessible name is the
// text.
class DigitLabel final : public QWidget {
    Q_OBJECT
public:
    DigitLabel(const QString& text, const QFont& font, const QColor& color, QWidget* parent = nullptr);

    [[nodiscard]] const QString& text() const { return m_text; }
    void setText(const QString& text);
    [[nodiscard]] const QFont& font() const { return m_font; }
    void setFont(const QFont& font);
    [[nodiscard]] const QColor& color() const { return m_color; }
    void setColor(const QColor& color);
    void setAlignment(Qt::Alignment alignment);
    // How far the text may shrink before it is cut (1 = never).
    void setMinimumScale(double scale);
    // The scale the text is drawn at in the current width.
    [[nodiscard]] double shownScale() const;

    // The text's width in the font with even digits.
    [[nodiscard]] static double textWidth(const QFont& font, const QString& text);
    // The font scaled down (to no less than minimumScale) so the text fits the width.
    [[nodiscard]] static QFont fitted(const QFont& font, const QString& text, double width, double minimumScale);
    // Draws the text with even digits, placed in the rectangle by the alignment.
    static void paint(QPainter& painter, const QRectF& rect, const QString& text, const QFont& font,
                      const QColor& color, Qt::Alignment alignment = Qt::AlignCenter);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    QFont m_font;
    QColor m_color;
    Qt::Alignment m_alignment = Qt::AlignCenter;
    double m_minimumScale = 1;
};
