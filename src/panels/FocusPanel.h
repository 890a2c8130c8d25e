#pragma once

#include "panels/ViewServices.h"

#include <QWidget>

// The focus timer: mode, dial, duration, controls, completed phases and notices.
class FocusPanel final : public QWidget {
    Q_OBJECT
public:
    explicit FocusPanel(const ViewServices& services, QWidget* parent = nullptr);

private:
    ViewServices m_services;
};
