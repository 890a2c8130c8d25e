#pragma once

#include "panels/ViewServices.h"

#include <QWidget>

// The privacy text, in five headed sections.
class PrivacyPanel final : public QWidget {
    Q_OBJECT
public:
    explicit PrivacyPanel(const ViewServices& services, QWidget* parent = nullptr);

private:
    ViewServices m_services;
};
