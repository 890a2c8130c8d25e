#pragma once

#include "panels/ViewServices.h"

#include <QWidget>

// Painting the thermal paste on the chip before the cooler goes on.
class PastePanel final : public QWidget {
    Q_OBJECT
public:
    explicit PastePanel(const ViewServices& services, QWidget* parent = nullptr);

private:
    ViewServices m_services;
};
