#include "panels/ComparePanel.h"

ComparePanel::ComparePanel(const ViewServices& services, QWidget* parent) : QWidget(parent), m_services(services)
{
    setObjectName(QStringLiteral("comparePanel"));
}
