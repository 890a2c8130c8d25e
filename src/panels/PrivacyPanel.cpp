#include "panels/PrivacyPanel.h"

PrivacyPanel::PrivacyPanel(const ViewServices& services, QWidget* parent) : QWidget(parent), m_services(services)
{
    setObjectName(QStringLiteral("privacyPanel"));
}
