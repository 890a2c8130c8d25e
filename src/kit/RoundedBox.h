#pragma once

#include <QColor>
#include <QWidget>

// A plain widget drawn as a rounded rectangle of one colour: the card or box behind a group
// of a panel's controls, which are its children.
class RoundedBox : public QWidget {
    Q_OBJECT
public:
    RoundedBox(double radius, const QColor& fill, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_radius;
    QColor m_fill;
};
