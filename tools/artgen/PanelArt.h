#pragma once

#include <QPainter>
#include <QSizeF>

// The processor socket of a CPU model seen from above, for the thermal paste panel.
void paintSocket(QPainter& painter, QSizeF size, int model);
// The capsule machine of the prize panel.
void paintPrizeMachine(QPainter& painter, QSizeF size);
