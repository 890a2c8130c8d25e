#pragma once

#include "panels/ViewServices.h"

#include <QWidget>

// The close-up inspection of the desk: zoom, pan, the bars and the hidden mode.
class Inspection final : public QWidget {
    Q_OBJECT
public:
    explicit Inspection(const ViewServices& services, QWidget* parent = nullptr);

private:
    ViewServices m_services;
};
