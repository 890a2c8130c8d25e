#pragma once

#include <QStringList>
#include <QWidget>

#include <vector>

class ControlButton;

// A row of equally wide segments of which one is chosen, drawn on a sand capsule with the
// chosen segment on a cream pill. Each segment is its own button, so the keyboard (Tab to
// the picker, arrow keys between segments) and screen readers reach every one.
class SegmentedPicker final : public QWidget {
    Q_OBJECT
public:
    static constexpr double kHeight = 34;

    explicit SegmentedPicker(const QStringList& segments, QWidget* parent = nullptr);

    [[nodiscard]] int current() const { return m_current; }
    void setCurrent(int index);
    [[nodiscard]] int count() const { return static_cast<int>(m_buttons.size()); }
    [[nodiscard]] const QStringList& segments() const { return m_segments; }
    // The button of one segment, for tests and for setting its object name.
    [[nodiscard]] ControlButton* segment(int index) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void currentChanged(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void choose(int index, bool byUser);
    void placeSegments();

    QStringList m_segments;
    std::vector<ControlButton*> m_buttons;
    int m_current = 0;
};
