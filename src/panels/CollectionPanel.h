#pragma once

#include "panels/ViewServices.h"

#include <QWidget>

// The desk collection: every desk with its thumbnail; create, rename, delete and switch.
class CollectionPanel final : public QWidget {
    Q_OBJECT
public:
    explicit CollectionPanel(const ViewServices& services, QWidget* parent = nullptr);

private:
    ViewServices m_services;
};
