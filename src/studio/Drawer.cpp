#include "studio/Drawer.h"

Drawer::Drawer(const ViewServices& services, QWidget* parent) : QWidget(parent), m_services(services)
{
    setObjectName(QStringLiteral("drawer"));
}
