#pragma once

#include "panels/ViewServices.h"

#include <QWidget>

// The game screen's top band: the desk button, the star-candy chip, sound and settings.
class Header final : public QWidget {
    Q_OBJECT
public:
    explicit Header(const ViewServices& services, QWidget* parent = nullptr);

private:
    ViewServices m_services;
};
