#pragma once

#include <QWidget>

// The thin upright line between a bar's groups of items: one point of faint ink, with a
// point of room either side.
class UprightDivider final : public QWidget {
    Q_OBJECT
public:
    static constexpr double kOpacity = 0.25;
    static constexpr int kWidth = 3;

    explicit UprightDivider(int height, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
