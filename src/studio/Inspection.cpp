#include "studio/Inspection.h"

Inspection::Inspection(const ViewServices& services, QWidget* parent) : QWidget(parent), m_services(services)
{
    setObjectName(QStringLiteral("inspection"));
}
