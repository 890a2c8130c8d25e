#pragma once

#include <QColor>
#include <QWidget>

// A symbol of the symbol font drawn in a colour beside its text. It is decoration only:
// screen readers skip it.
class SymbolMark final : public QWidget {
    Q_OBJECT
public:
    SymbolMark(const QString& symbol, double size, const QColor& color, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QChar m_glyph;
    double m_size;
    QColor m_color;
};
