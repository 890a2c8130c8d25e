#pragma once

#include "panels/ViewServices.h"

#include <QWidget>

// The bottom band: tabs, the build or decor header, the card row and the primary action.
class Drawer final : public QWidget {
    Q_OBJECT
public:
    explicit Drawer(const ViewServices& services, QWidget* parent = nullptr);

private:
    ViewServices m_services;
};
