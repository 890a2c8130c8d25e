#pragma once

#include "panels/ViewServices.h"

#include <QWidget>

// The pill that tells a focus phase has finished; a click opens the focus panel.
class TimerFinishedNotice final : public QWidget {
    Q_OBJECT
public:
    explicit TimerFinishedNotice(const ViewServices& services, QWidget* parent = nullptr);

private:
    ViewServices m_services;
};
