#pragma once

#include "panels/ViewServices.h"

#include <QWidget>

// The finished build's estimated frame rate, power and speeds by resolution.
class ReportPanel final : public QWidget {
    Q_OBJECT
public:
    explicit ReportPanel(const ViewServices& services, QWidget* parent = nullptr);

private:
    ViewServices m_services;
};
