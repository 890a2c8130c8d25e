#pragma once

#include <QLayoutItem>
#include <QMargins>
#include <QWidget>

// A layout item for a fixed-size widget that is larger than what it shows, such as a chip
// with room for its shadows: the layout sizes and spaces the item by its visible frame,
// and the widget is placed on that frame grown by its outsets.
class OutsetItem final : public QLayoutItem {
public:
    OutsetItem(QWidget* widget, const QMargins& outsets) : m_widget(widget), m_outsets(outsets) {}

    QSize sizeHint() const override { return m_widget->sizeHint().shrunkBy(m_outsets); }
    QSize minimumSize() const override { return sizeHint(); }
    QSize maximumSize() const override { return sizeHint(); }
    Qt::Orientations expandingDirections() const override { return {}; }
    bool isEmpty() const override
    {
        return m_widget->isHidden() && !m_widget->sizePolicy().retainSizeWhenHidden();
    }
    void setGeometry(const QRect& frame) override
    {
        QRect placed(frame.topLeft(), sizeHint());
        placed.moveCenter(frame.center());
        m_frame = placed;
        m_widget->setGeometry(placed.marginsAdded(m_outsets));
    }
    QRect geometry() const override { return m_frame; }
    QWidget* widget() const override { return m_widget; }

private:
    QWidget* m_widget;
    QMargins m_outsets;
    QRect m_frame;
};
