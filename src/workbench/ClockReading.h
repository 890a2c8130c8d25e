#pragma once

#include "desk/Date.h"

#include <QObject>

// The "now" that clock faces and timer readouts show, so they redraw together.
class ClockReading : public QObject {
    Q_OBJECT
public:
    explicit ClockReading(Date date, QObject* parent = nullptr) : QObject(parent), m_date(date) {}

    Date date() const { return m_date; }
    void setDate(Date date)
    {
        if (date == m_date)
            return;
        m_date = date;
        emit dateChanged();
    }

signals:
    void dateChanged();

private:
    Date m_date;
};
