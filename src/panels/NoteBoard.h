#pragma once

#include "panels/ViewServices.h"

#include <QWidget>

// The desk's note on a paper board: edited, counted and cleared.
class NoteBoard final : public QWidget {
    Q_OBJECT
public:
    explicit NoteBoard(const ViewServices& services, QWidget* parent = nullptr);

private:
    ViewServices m_services;
};
