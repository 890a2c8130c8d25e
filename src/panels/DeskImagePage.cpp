#include "panels/DeskImagePage.h"

DeskImagePage::DeskImagePage(const ViewServices& services, QWidget* parent) : QWidget(parent), m_services(services)
{
    setObjectName(QStringLiteral("deskImagePage"));
}
