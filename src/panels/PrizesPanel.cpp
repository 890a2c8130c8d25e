#include "panels/PrizesPanel.h"

PrizesPanel::PrizesPanel(const ViewServices& services, QWidget* parent) : QWidget(parent), m_services(services)
{
    setObjectName(QStringLiteral("prizesPanel"));
}
