#include "panels/CollectionPanel.h"

CollectionPanel::CollectionPanel(const ViewServices& services, QWidget* parent) : QWidget(parent), m_services(services)
{
    setObjectName(QStringLiteral("collectionPanel"));
}
