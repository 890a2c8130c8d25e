#include "desk/PrizeBook.h"

std::set<QString> PrizeBook::starterOwned()
{
    return {QStringLiteral("case.0"),   QStringLiteral("power.0"), QStringLiteral("board.0"),
            QStringLiteral("cpu.0"),    QStringLiteral("memory.0"), QStringLiteral("ssd.0"),
            QStringLiteral("gpu.0"),    QStringLiteral("fan.0")};
}
