/*
 * Gives each part its stored name, Korean title, build hint and picture name. The stored name
 * carries the most weight: partFromRaw() searches by it, and artName() and the ids of HardwareKey
 * begin with it, so changing one invalidates ids already saved.
 */
#include "desk/Part.h"

#include "desk/Localized.h"

QString rawValue(Part part)
{
    switch (part) {
    // "case" is a C++ keyword, so the enumerator is chassis while saved text says "case".
    case Part::chassis: return QStringLiteral("case");
    case Part::power: return QStringLiteral("power");
    case Part::board: return QStringLiteral("board");
    case Part::cpu: return QStringLiteral("cpu");
    case Part::memory: return QStringLiteral("memory");
    case Part::ssd: return QStringLiteral("ssd");
    case Part::gpu: return QStringLiteral("gpu");
    case Part::fan: return QStringLiteral("fan");
    }
    return {};
}

std::optional<Part> partFromRaw(QStringView raw)
{
    // Searching through rawValue() keeps both directions in step; a part missing from kAllParts
    // would not be found.
    for (Part part : kAllParts) {
        if (rawValue(part) == raw)
            return part;
    }
    return std::nullopt;
}

QString title(Part part)
{
    switch (part) {
    case Part::chassis: return localized("케이스");
    case Part::power: return localized("파워");
    case Part::board: return localized("메인보드");
    case Part::cpu: return localized("프로세서");
    case Part::memory: return localized("메모리");
    case Part::ssd: return localized("저장장치");
    case Part::gpu: return localized("그래픽카드");
    case Part::fan: return localized("CPU 쿨러");
    }
    return {};
}

QString hint(Part part)
{
    switch (part) {
    case Part::chassis: return localized("책상 위에 놓을 케이스를 골라요.");
    case Part::power: return localized("아래쪽에 파워를 넣어 전기를 공급해요.");
    case Part::board: return localized("본체 안쪽에 부품을 연결할 기판을 넣어요.");
    case Part::cpu: return localized("금색 소켓에 PC의 두뇌를 쏙 끼워요.");
    case Part::memory: return localized("프로세서 옆에 메모리 두 개를 꽂아요.");
    case Part::ssd: return localized("메모리 아래쪽에 작은 SSD를 고정해요.");
    case Part::gpu: return localized("긴 슬롯에 그래픽카드를 끼워요.");
    case Part::fan: return localized("프로세서 위에 쿨러를 얹어 열을 식혀요.");
    }
    return {};
}

// No full stop separates the two, unlike in HardwareKey::id(): gpu with option 3 gives "gpu3", not
// "gpu.3".
QString artName(Part part, int option) { return rawValue(part) + QString::number(option); }
