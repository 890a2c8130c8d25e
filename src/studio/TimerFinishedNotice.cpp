#include "studio/TimerFinishedNotice.h"

TimerFinishedNotice::TimerFinishedNotice(const ViewServices& services, QWidget* parent) : QWidget(parent), m_services(services)
{
    setObjectName(QStringLiteral("timerFinishedNotice"));
}
