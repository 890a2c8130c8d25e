#pragma once

#include "kit/FittingText.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

// Multi-line text wrapped at spaces only (kit/KoreanWrap.h), with extra spacing between
// lines. With a maximum number of lines the text first shrinks, down to the minimum scale,
// to fit them, and what still does not fit is elided on the last line. It takes the height
// for its width; its accessible name is its text.
class WrappedLabel final : public QWidget {
    Q_OBJECT
public:
    WrappedLabel(const QString& text, const QFont& font, const QColor& color, QWidget* parent = nullptr);

    [[nodiscard]] const QString& text() const { return m_text; }
    void setText(const QString& text);
    [[nodiscard]] const QFont& font() const { return m_font; }
    void setFont(const QFont& font);
    [[nodiscard]] const QColor& color() const { return m_color; }
    void setColor(const QColor& color);
    void setAlignment(Qt::Alignment alignment);
    [[nodiscard]] Qt::Alignment alignment() const { return m_alignment; }
    // Extra points between two lines, beyond the font's own line height.
    void setLineSpacing(double extra);
    [[nodiscard]] double lineSpacing() const { return m_lineSpacing; }
    // 0 is no limit.
    void setMaximumLines(int lines);
    [[nodiscard]] int maximumLines() const { return m_maximumLines; }
    // How far the text may shrink to fit the maximum lines (1 = never).
    void setMinimumScale(double scale);
    [[nodiscard]] double minimumScale() const { return m_minimumScale; }

    // The lines and the scale the text takes at a width.
    [[nodiscard]] QStringList linesFor(double width) const;
    [[nodiscard]] double scaleFor(double width) const;
    // The lines as drawn at the current width.
    [[nodiscard]] QStringList shownLines() const { return linesFor(width()); }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    [[nodiscard]] FittingText::Lines fit(double width) const;
    [[nodiscard]] double heightOf(const FittingText::Lines& lines) const;
    void changed();

    // Layouts ask for the same width many times; the last fit is kept until the text or
    // its look changes.
    mutable double m_fitWidth = -1;
    mutable FittingText::Lines m_fit;

    QString m_text;
    QFont m_font;
    QColor m_color;
    Qt::Alignment m_alignment = Qt::AlignLeft | Qt::AlignTop;
    double m_lineSpacing = 0;
    int m_maximumLines = 0;
    double m_minimumScale = 1;
};
