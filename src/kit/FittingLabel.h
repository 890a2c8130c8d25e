#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

// A one-line label whose text shrinks, down to a minimum scale, when its room is short;
// what still does not fit is elided. Its accessible name is its text.
class FittingLabel final : public QWidget {
    Q_OBJECT
public:
    FittingLabel(const QString& text, const QFont& font, const QColor& color, double minimumScale,
                 QWidget* parent = nullptr);

    [[nodiscard]] const QString& text() const { return m_text; }
    void setText(const QString& text);
    [[nodiscard]] double minimumScale() const { return m_minimumScale; }
    // The scale the text is drawn at in the current width.
    [[nodiscard]] double shownScale() const;
    void setAlignment(Qt::Alignment alignment);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    QFont m_font;
    QColor m_color;
    double m_minimumScale;
    Qt::Alignment m_alignment = Qt::AlignLeft | Qt::AlignVCenter;
};
