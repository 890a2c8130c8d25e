#include "kit/SegmentedPicker.h"

#include "kit/ControlButton.h"

#include <QPainter>

SegmentedPicker::SegmentedPicker(const QStringList& segments, QWidget* parent)
    : QWidget(parent), m_segments(segments)
{
}

void SegmentedPicker::setCurrent(int index)
{
    choose(index, false);
}

ControlButton* SegmentedPicker::segment(int index) const
{
    return index >= 0 && index < count() ? m_buttons[static_cast<std::size_t>(index)] : nullptr;
}

QSize SegmentedPicker::sizeHint() const
{
    return {static_cast<int>(80 * m_segments.size()), static_cast<int>(kHeight)};
}

QSize SegmentedPicker::minimumSizeHint() const
{
    return sizeHint();
}

void SegmentedPicker::paintEvent(QPaintEvent*) {}

void SegmentedPicker::resizeEvent(QResizeEvent*) {}

bool SegmentedPicker::eventFilter(QObject* watched, QEvent* event)
{
    return QWidget::eventFilter(watched, event);
}

void SegmentedPicker::choose(int index, bool)
{
    if (index == m_current || index < 0 || index >= m_segments.size())
        return;
    m_current = index;
    emit currentChanged(index);
}

void SegmentedPicker::placeSegments() {}
