#pragma once

#include "panels/ViewServices.h"

#include <QWidget>

// The star-candy draw with its reveal, and the collection of owned models.
class PrizesPanel final : public QWidget {
    Q_OBJECT
public:
    explicit PrizesPanel(const ViewServices& services, QWidget* parent = nullptr);

private:
    ViewServices m_services;
};
