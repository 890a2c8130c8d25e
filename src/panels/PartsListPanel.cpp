#include "panels/PartsListPanel.h"

PartsListPanel::PartsListPanel(const ViewServices& services, QWidget* parent) : QWidget(parent), m_services(services)
{
    setObjectName(QStringLiteral("partsListPanel"));
}
