#pragma once

#include <QStringList>
#include <QWidget>

#include <vector>

class ControlButton;

// A row of equally wide segments of which one is chosen, drawn on a sand capsule with the
// chosen segment on a cream pill. Each segment is its own button, read as a radio button
// by screen readers. Tab reaches the chosen segment; the arrow keys, Home and End choose
// another and move the focus with it; a click chooses the segment under it.
class SegmentedPicker final : public QWidget {
    Q_OBJECT
public:
    static constexpr double kHeight = 34;
    static constexpr double kInset = 2;

    explicit SegmentedPicker(const QStringList& segments, QWidget* parent = nullptr);

    [[nodiscard]] int current() const { return m_current; }
    // Chooses a segment; an index out of range is ignored. Emits currentChanged on a change.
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
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void choose(int index, bool moveFocus);
    void placeSegments();
    [[nodiscard]] QRectF segmentRect(int index) const;

    QStringList m_segments;
    std::vector<ControlButton*> m_buttons;
    int m_current = 0;
};
