#pragma once

#include <QWidget>

// The hairline between the rows of a panel's card: one point of ink, faint.
class Divider final : public QWidget {
    Q_OBJECT
public:
    static constexpr double kOpacity = 0.14;

    explicit Divider(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
