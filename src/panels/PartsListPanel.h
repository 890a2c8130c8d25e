#pragma once

#include "panels/ViewServices.h"

#include <QWidget>

// The parts list: the eight build steps with their state, and the way to the report.
class PartsListPanel final : public QWidget {
    Q_OBJECT
public:
    explicit PartsListPanel(const ViewServices& services, QWidget* parent = nullptr);

private:
    ViewServices m_services;
};
