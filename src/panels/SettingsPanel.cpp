#include "panels/SettingsPanel.h"

SettingsPanel::SettingsPanel(const ViewServices& services, QWidget* parent) : QWidget(parent), m_services(services)
{
    setObjectName(QStringLiteral("settingsPanel"));
}
