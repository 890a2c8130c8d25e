#pragma once

#include "panels/ViewServices.h"

#include <QWidget>

// Three models of the selected part side by side, with the swap preview and advice.
class ComparePanel final : public QWidget {
    Q_OBJECT
public:
    explicit ComparePanel(const ViewServices& services, QWidget* parent = nullptr);

private:
    ViewServices m_services;
};
