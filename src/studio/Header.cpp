#include "studio/Header.h"

Header::Header(const ViewServices& services, QWidget* parent) : QWidget(parent), m_services(services)
{
    setObjectName(QStringLiteral("header"));
}
