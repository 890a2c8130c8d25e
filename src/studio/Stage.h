#pragma once

#include "panels/ViewServices.h"

#include <QWidget>

// The middle band: the interactive desk (or the case close-up), the drop outline and the controls row.
class Stage final : public QWidget {
    Q_OBJECT
public:
    explicit Stage(const ViewServices& services, QWidget* parent = nullptr);

private:
    ViewServices m_services;
};
