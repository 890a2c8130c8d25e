#include "panels/NoteBoard.h"

NoteBoard::NoteBoard(const ViewServices& services, QWidget* parent) : QWidget(parent), m_services(services)
{
    setObjectName(QStringLiteral("noteBoard"));
}
