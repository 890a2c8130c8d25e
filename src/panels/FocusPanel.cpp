#include "panels/FocusPanel.h"

FocusPanel::FocusPanel(const ViewServices& services, QWidget* parent) : QWidget(parent), m_services(services)
{
    setObjectName(QStringLiteral("focusPanel"));
}
