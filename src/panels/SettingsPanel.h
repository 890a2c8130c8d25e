#pragma once

#include "panels/ViewServices.h"

#include <QWidget>

// The settings page: sound switches, shortcuts to other panels, tips and the version line.
class SettingsPanel final : public QWidget {
    Q_OBJECT
public:
    explicit SettingsPanel(const ViewServices& services, QWidget* parent = nullptr);

private:
    ViewServices m_services;
};
