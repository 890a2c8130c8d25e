#pragma once

#include "panels/ViewServices.h"

#include <QWidget>

// The desk image page: the square or wallpaper picture of the desk, saved as PNG or copied.
class DeskImagePage final : public QWidget {
    Q_OBJECT
public:
    explicit DeskImagePage(const ViewServices& services, QWidget* parent = nullptr);

private:
    ViewServices m_services;
};
