/*
 * Each call draws fresh 64 bits from Qt's shared system generator.
 */
#include "desk/SystemRandomSource.h"

#include <QRandomGenerator>

std::uint64_t SystemRandomSource::next64() { return QRandomGenerator::system()->generate64(); }
