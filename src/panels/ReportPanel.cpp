#include "panels/ReportPanel.h"

ReportPanel::ReportPanel(const ViewServices& services, QWidget* parent) : QWidget(parent), m_services(services)
{
    setObjectName(QStringLiteral("reportPanel"));
}
