#include "studio/Stage.h"

Stage::Stage(const ViewServices& services, QWidget* parent) : QWidget(parent), m_services(services)
{
    setObjectName(QStringLiteral("stage"));
}
