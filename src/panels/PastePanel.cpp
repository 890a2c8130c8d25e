#include "panels/PastePanel.h"

PastePanel::PastePanel(const ViewServices& services, QWidget* parent) : QWidget(parent), m_services(services)
{
    setObjectName(QStringLiteral("pastePanel"));
}
