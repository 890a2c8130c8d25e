/*
 * Turns constant rows into catalogue records for eight kinds of PC part, each record joining the
 * part's numbers with an Item that holds its texts and specification list. Each kind has a Row
 * struct, a constexpr table and a make function; build runs the function over the table when that
 * kind's catalog is first called. items copies the Item of each record into one table for all
 * parts, and detail reads one option from it by index. That index is the row's position, so moving
 * or removing a row changes which product an option number names.
 */
#include "desk/Hardware.h"

#include "desk/Localized.h"

#include <array>
#include <cstddef>

namespace Hardware {

namespace {

// Integers in catalogue texts are plain digits, never grouped ("3072개", "12000").
QString digits(std::int64_t value) { return QString::number(static_cast<qlonglong>(value)); }

// Model codes, sizes and protocol names carry no Korean and are shown as they stand.
QString plain(const char* text) { return QString::fromUtf8(text); }

// Compares UTF-16 units with the ranges of Hangul syllables, Jamo and compatibility Jamo. All
// three lie below the surrogates, so half of a two-unit character is never taken for Korean.
bool hasHangul(const QString& text)
{
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if ((u >= 0xAC00 && u <= 0xD7A3) || (u >= 0x1100 && u <= 0x11FF) || (u >= 0x3130 && u <= 0x318F))
            return true;
    }
    return false;
}

// A column that mixes Korean words with codes ("없음" beside "Wi-Fi 7"): only the
// Korean pieces go through the string table.
QString piece(const char* text)
{
    const QString value = plain(text);
    return hasHangul(value) ? localized(text) : value;
}

// Joins the four display texts with a Product made of the model code and the facts. The parameters
// are taken by value and moved on, so nothing is copied a second time. The four texts share one
// type: swapping spec and secondary would still compile.
Item catalogueItem(QString name, QString spec, QString secondary, QString note, const char* model,
                   std::vector<Specification> facts)
{
    return Item{std::move(name), std::move(spec), std::move(secondary), std::move(note),
                Product{plain(model), std::move(facts)}};
}

// ---- enclosures ----

struct EnclosureRow {
    // Rows are filled by position and neighbouring fields often share a type, here as in the other
    // Row structs, so two swapped numbers compile without complaint.
    const char* model;
    const char* name;
    std::int64_t litres;
    std::int64_t graphicsMM;
    std::int64_t towerMM;
    std::int64_t radiatorMM;
    const char* size;
    const char* finish;
    const char* note;
};

// The rows hold only numbers and string literals, so no text is localized before a catalog is
// first asked for. The outer braces belong to std::array, the inner ones to the array inside it.
constexpr std::array<EnclosureRow, 3> kEnclosures{{
    {"V22", "바닐라", 22, 300, 160, 240, "200×350×315", "크림 무광", "너비 20cm로 아담한 책상에 잘 어울려요."},
    {"P24", "피치", 24, 315, 163, 240, "205×350×335", "복숭아 무광",
     "긴 그래픽카드도 여유 있게 들어가는 분홍색 케이스예요."},
    {"M26", "민트", 26, 325, 165, 280, "210×360×345", "민트 새틴",
     "가장 넓어 큰 공랭 쿨러와 라디에이터를 넣기 편해요."},
}};

// The four measurements go into the record as numbers and again into the texts: V22 shows 22 L in
// its spec and "GPU 300 mm" as its secondary text. Facts shared by all rows, such as mATX and the
// three fans, are written here, so an enclosure that differs in one of them needs a new column.
Enclosure makeEnclosure(const EnclosureRow& row)
{
    std::vector<Specification> facts{
        {localized("크기 mm"), plain(row.size)},
        {localized("용적"), digits(row.litres) + QStringLiteral(" L")},
        {localized("보드 규격"), QStringLiteral("mATX")},
        {localized("GPU 길이"), digits(row.graphicsMM) + QStringLiteral(" mm")},
        {localized("쿨러 높이"), digits(row.towerMM) + QStringLiteral(" mm")},
        {localized("라디에이터"), digits(row.radiatorMM) + QStringLiteral(" mm")},
        {localized("기본 팬"), QStringLiteral("120 mm ×3")},
        {localized("전면 포트"), QStringLiteral("USB-C · A")},
        {localized("마감"), localized(row.finish)},
    };
    // The other arguments read only row, never facts, so it does not matter in which order they
    // are evaluated relative to the move. The other make functions keep to the same rule.
    return Enclosure{row.litres, row.graphicsMM, row.towerMM, row.radiatorMM,
                     catalogueItem(localized(row.name), localized("미니 타워 · %1$@ L", row.litres),
                                   QStringLiteral("GPU ") + digits(row.graphicsMM) + QStringLiteral(" mm"),
                                   localized(row.note), row.model, std::move(facts))};
}

// ---- power supplies ----

struct SupplyRow {
    const char* model;
    const char* name;
    std::int64_t watts;
    const char* wiring;
    const char* current12V;
    std::int64_t pcie8Pin;
    // In dBA at medium load, whereas the coolers' noise is labelled as their maximum.
    std::int64_t noise;
    const char* note;
};

constexpr std::array<SupplyRow, 3> kSupplies{{
    {"B550", "버터 550", 550, "일체형", "45.5 A", 2, 26, "기본 케이블이 붙어 있는 550 W 전원 공급 장치예요."},
    {"G650", "포도 650", 650, "세미 모듈러", "54.0 A", 4, 23, "추가 케이블을 골라 연결할 수 있어 정리하기 쉬워요."},
    {"S750", "소다 750", 750, "풀 모듈러", "62.4 A", 4, 21,
     "필요한 선만 연결하고 큰 그래픽카드에도 전력 여유를 남겨요."},
}};

// Only the wattage enters the record as a number; wiring, 12 V current, connector count and noise
// appear just in texts. The gold rating and the 92% are fixed for all rows, and gold is written
// twice, in the facts and in the spec, so both places must change together.
Supply makeSupply(const SupplyRow& row)
{
    std::vector<Specification> facts{
        {localized("정격 출력"), digits(row.watts) + QStringLiteral(" W")},
        {localized("12 V 출력"), plain(row.current12V)},
        {localized("효율 등급"), localized("골드")},
        {localized("50% 효율"), QStringLiteral("92%")},
        {localized("규격"), QStringLiteral("ATX 3.1")},
        {localized("배선"), localized(row.wiring)},
        {localized("PCIe 8핀"), localized("%1$@개", row.pcie8Pin)},
        {localized("팬 지름"), QStringLiteral("120 mm")},
        {localized("중부하 소음"), digits(row.noise) + QStringLiteral(" dBA")},
    };
    return Supply{row.watts,
                  catalogueItem(localized(row.name), digits(row.watts) + QStringLiteral(" W · ") + localized("골드"),
                                localized(row.wiring) + QStringLiteral(" · ATX"), localized(row.note), row.model,
                                std::move(facts))};
}

// ---- mainboards ----

struct MainboardRow {
    const char* model;
    const char* name;
    std::int64_t rate;
    // The PCIe generation of the first M.2 slot alone; 4 is shown as "PCIe 4.0 ×4".
    std::int64_t m2Generation;
    // Goes into the record but into none of the texts built here.
    std::int64_t delivery;
    const char* chipset;
    // The text adds a fixed 2 to this count, so 8 is shown as "8+2".
    std::int64_t powerStages;
    const char* graphicsSlot;
    std::int64_t m2Slots;
    // Holds the bare number because two endings are added to it: "2.5 GbE" in the facts and "2.5G"
    // in the secondary text.
    const char* wiredLAN;
    const char* wirelessLAN;
    const char* note;
};

constexpr std::array<MainboardRow, 3> kMainboards{{
    {"FR-62", "포레스트", 5600, 4, 27, "B620M", 8, "PCIe 4.0 ×16", 2, "1", "없음",
     "기본형 보드예요. 메모리는 최대 5600 MT/s로 동작해요."},
    {"BL-65", "블라썸", 6000, 4, 32, "B650M", 10, "PCIe 4.0 ×16", 3, "2.5", "Wi-Fi 6E",
     "무선 네트워크와 SSD 슬롯 세 개를 갖췄어요."},
    {"AU-67", "오로라", 6400, 5, 38, "X670M", 14, "PCIe 5.0 ×16", 3, "5", "Wi-Fi 7",
     "첫 번째 M.2 슬롯에서 Gen5 SSD의 최대 속도를 쓸 수 있어요."},
}};

// Chipset, graphics slot and wired LAN are codes or numbers and go through plain, while the
// wireless column can hold a Korean word and goes through piece. FR-62 gets the spec "B620M ·
// mATX" and the secondary text "M.2 ×2 · 1G".
Mainboard makeMainboard(const MainboardRow& row)
{
    std::vector<Specification> facts{
        {localized("칩셋"), plain(row.chipset)},
        {localized("소켓"), QStringLiteral("MD5")},
        {localized("보드 규격"), QStringLiteral("mATX")},
        {localized("전원부"), localized("%1$@+2 페이즈", row.powerStages)},
        {localized("메모리"), QStringLiteral("DDR5 ×4")},
        {localized("최대 속도"), digits(row.rate) + QStringLiteral(" MT/s")},
        {localized("최대 용량"), QStringLiteral("192 GB")},
        {localized("그래픽 슬롯"), plain(row.graphicsSlot)},
        {localized("M.2 슬롯"), localized("%1$@개", row.m2Slots)},
        {localized("첫 M.2"), QStringLiteral("PCIe ") + digits(row.m2Generation) + QStringLiteral(".0 ×4")},
        {localized("유선 LAN"), plain(row.wiredLAN) + QStringLiteral(" GbE")},
        {localized("무선 LAN"), piece(row.wirelessLAN)},
    };
    return Mainboard{row.rate, row.m2Generation, row.delivery,
                     catalogueItem(localized(row.name), plain(row.chipset) + QStringLiteral(" · mATX"),
                                   QStringLiteral("M.2 ×") + digits(row.m2Slots) + QStringLiteral(" · ")
                                       + plain(row.wiredLAN) + QStringLiteral("G"),
                                   localized(row.note), row.model, std::move(facts))};
}

// ---- processors ----

struct ProcessorRow {
    const char* model;
    const char* name;
    std::int64_t cores;
    std::int64_t threads;
    std::int64_t cache;
    std::int64_t watts;
    // Both clocks are in GHz, while the boost of a GraphicsRow is a whole number of MHz.
    double boost;
    double baseClock;
    std::int64_t l2;
    const char* note;
};

constexpr std::array<ProcessorRow, 6> kProcessors{{
    {"S5-640", "새싹 5", 6, 12, 32, 65, 4.5, 3.5, 6, "문서와 가벼운 게임에 어울리는 6코어 모델이에요."},
    {"C7-870", "구름 7", 8, 16, 32, 80, 4.8, 3.8, 8, "게임과 음성 채팅을 함께 할 때 쓰기 좋은 8코어예요."},
    {"N9-120", "노을 9", 12, 24, 64, 105, 5.1, 3.7, 12, "여러 코어에 일을 나눌 수 있는 영상 작업에 잘 맞아요."},
    {"D3-420", "이슬 3", 4, 8, 16, 45, 4.3, 3.4, 4, "소비전력이 낮아 작은 문서 작업용 PC에 어울려요."},
    {"C7-880X", "구름 7X", 8, 16, 96, 105, 5.2, 4.0, 8, "큰 L3 캐시에 자주 쓰는 게임 데이터를 가까이 보관해요."},
    {"D9-160P", "여명 9P", 16, 32, 64, 125, 5.3, 3.6, 16, "16코어와 32스레드로 여러 장면을 동시에 렌더링해요."},
}};

// Cores, L3 cache, watts and boost enter the record as numbers; threads, base clock and L2 cache
// are only shown. The socket is a literal that also stands in makeMainboard and makeCooler, so a
// change of socket has to be made in all three.
Processor makeProcessor(const ProcessorRow& row)
{
    std::vector<Specification> facts{
        {localized("코어"), localized("%1$@개", row.cores)},
        {localized("스레드"), localized("%1$@개", row.threads)},
        {localized("기본 클럭"), oneDecimal(row.baseClock) + QStringLiteral(" GHz")},
        {localized("최대 부스트"), oneDecimal(row.boost) + QStringLiteral(" GHz")},
        {localized("L2 캐시"), digits(row.l2) + QStringLiteral(" MB")},
        {localized("L3 캐시"), digits(row.cache) + QStringLiteral(" MB")},
        {localized("설계 전력"), digits(row.watts) + QStringLiteral(" W")},
        {localized("소켓"), QStringLiteral("MD5")},
        {localized("메모리"), localized("DDR5 듀얼")},
        {localized("제조 공정"), QStringLiteral("5 nm")},
    };
    return Processor{row.cores, row.cache, row.watts, row.boost,
                     catalogueItem(localized(row.name), localized("%1$@코어 %2$@스레드", row.cores, row.threads),
                                   localized("최대 %1$@", oneDecimal(row.boost)) + QStringLiteral(" GHz"),
                                   localized(row.note), row.model, std::move(facts))};
}

// ---- memory kits ----

struct MemoryRow {
    const char* model;
    const char* name;
    // The whole kit in GB. It must be even, because the facts halve it with integer division to
    // get the module size: 48 becomes "24 GB ×2".
    std::int64_t capacity;
    std::int64_t rate;
    std::int64_t cas;
    // The timings after CAS, without a leading dash: cas 32 and "38-38" are shown as "32-38-38".
    const char* timingTail;
    const char* voltage;
    const char* note;
};

constexpr std::array<MemoryRow, 6> kMemories{{
    {"L16", "레몬 듀오", 16, 5200, 40, "40-40", "1.10 V", "8 GB 모듈 두 개로 가벼운 일상 작업에 잘 맞아요."},
    {"B32", "베리 듀오", 32, 5600, 36, "36-36", "1.20 V", "여러 앱을 열어 두고 작업하기 좋은 32 GB 조합이에요."},
    {"O64", "오션 듀오", 64, 6000, 32, "38-38", "1.35 V", "큰 이미지와 긴 영상을 편집할 때 넉넉하게 쓸 수 있어요."},
    {"M32X", "말차 듀오", 32, 6000, 30, "36-36", "1.35 V", "첫 데이터를 기다리는 시간이 짧은 32 GB 키트예요."},
    {"L48X", "라일락", 48, 6400, 32, "39-39", "1.40 V", "전송률이 높은 24 GB 모듈 한 쌍이에요."},
    {"M96P", "모카 듀오", 96, 5600, 40, "40-40", "1.25 V", "48 GB 두 장에 큰 3D 장면과 원본 영상을 함께 담아요."},
}};

// Latency and bandwidth are worked out from the row, so they cannot disagree with its rate and
// CAS. At 6000 MT/s the clock runs at 3000 MHz, so 30 cycles take 30 * 2000 / 6000 = 10 ns, and
// the bandwidth is 6000 * 0.016 = 96 GB/s. The rate is a divisor and must not be 0.
Memory makeMemory(const MemoryRow& row)
{
    // The first-word latency in nanoseconds: CAS cycles at half the transfer rate.
    const double latency = static_cast<double>(row.cas * 2000) / static_cast<double>(row.rate);
    // Two 64-bit channels move 16 bytes per transfer.
    const double bandwidth = static_cast<double>(row.rate) * 0.016;
    std::vector<Specification> facts{
        {localized("총 용량"), digits(row.capacity) + QStringLiteral(" GB")},
        {localized("모듈"), digits(row.capacity / 2) + QStringLiteral(" GB ×2")},
        {localized("규격"), QStringLiteral("DDR5")},
        {localized("전송률"), digits(row.rate) + QStringLiteral(" MT/s")},
        {QStringLiteral("CAS"), QStringLiteral("CL") + digits(row.cas)},
        {localized("타이밍"), digits(row.cas) + QStringLiteral("-") + plain(row.timingTail)},
        {localized("지연 시간"), oneDecimal(latency) + QStringLiteral(" ns")},
        {localized("듀얼 대역폭"), oneDecimal(bandwidth) + QStringLiteral(" GB/s")},
        {localized("동작 전압"), plain(row.voltage)},
        {localized("채널"), localized("듀얼")},
    };
    return Memory{row.capacity, row.rate, row.cas,
                  catalogueItem(localized(row.name),
                                digits(row.capacity) + QStringLiteral(" GB · CL") + digits(row.cas),
                                QStringLiteral("DDR5-") + digits(row.rate), localized(row.note), row.model,
                                std::move(facts))};
}

// ---- drives ----

struct DriveRow {
    const char* model;
    const char* name;
    std::int64_t read;
    std::int64_t write;
    std::int64_t generation;
    // Text rather than a number, because the rows mix GB and TB.
    const char* capacity;
    const char* protocol;
    // In thousands: 420 is shown as "420k IOPS".
    std::int64_t randomReadK;
    const char* cache;
    std::int64_t enduranceTBW;
    const char* note;
};

constexpr std::array<DriveRow, 6> kDrives{{
    {"CL-512", "클로버", 3500, 2700, 3, "512 GB", "NVMe 1.4", 420, "HMB", 300,
     "가벼운 앱과 자주 여는 파일을 담기 좋은 SSD예요."},
    {"IR-1T", "아이리스", 5200, 4500, 4, "1 TB", "NVMe 2.0", 700, "HMB", 600, "여러 게임을 설치하기 좋은 1 TB 모델이에요."},
    {"MP-2T", "메이플", 7100, 6500, 4, "2 TB", "NVMe 2.0", 1050, "DRAM 2 GB", 1200,
     "큰 프로젝트 파일을 자주 읽고 쓰는 작업에 어울려요."},
    {"GL-1T", "빙하", 7400, 6300, 4, "1 TB", "NVMe 2.0", 1100, "DRAM 1 GB", 750,
     "용량보다 반응 속도를 우선한 1 TB 모델이에요."},
    {"AU-2T", "오로라", 12000, 10000, 5, "2 TB", "NVMe 2.0", 1500, "DRAM 2 GB", 1400,
     "Gen5 슬롯에서 순차 읽기 속도가 가장 빨라요."},
    {"NS-4T", "밤하늘", 7300, 6800, 4, "4 TB", "NVMe 2.0", 1200, "DRAM 4 GB", 2400,
     "원본 영상을 오래 보관할 수 있는 대용량 드라이브예요."},
}};

// The record keeps both speeds, the generation and the capacity text; the other columns only fill
// the facts. The generation is written in two forms, so 4 reads "PCIe 4.0 ×4" in the facts and
// "Gen4" in the spec.
Drive makeDrive(const DriveRow& row)
{
    std::vector<Specification> facts{
        {localized("용량"), plain(row.capacity)},
        {localized("크기"), QStringLiteral("M.2 2280")},
        {localized("인터페이스"), QStringLiteral("PCIe ") + digits(row.generation) + QStringLiteral(".0 ×4")},
        {localized("프로토콜"), plain(row.protocol)},
        {localized("순차 읽기"), digits(row.read) + QStringLiteral(" MB/s")},
        {localized("순차 쓰기"), digits(row.write) + QStringLiteral(" MB/s")},
        {localized("4K 읽기"), digits(row.randomReadK) + QStringLiteral("k IOPS")},
        {localized("낸드"), QStringLiteral("3D TLC")},
        {localized("캐시"), plain(row.cache)},
        {localized("쓰기 수명"), digits(row.enduranceTBW) + QStringLiteral(" TBW")},
    };
    return Drive{row.read, row.write, row.generation, plain(row.capacity),
                 catalogueItem(localized(row.name), plain(row.capacity) + QStringLiteral(" · Gen") + digits(row.generation),
                               localized("읽기 %1$@ MB/s", row.read), localized(row.note), row.model,
                               std::move(facts))};
}

// ---- graphics cards ----

struct GraphicsRow {
    const char* model;
    const char* name;
    std::int64_t vram;
    std::int64_t watts;
    std::int64_t length;
    std::int64_t shaders;
    std::int64_t boost;
    std::int64_t dataRateGbps;
    std::int64_t busBits;
    // Each value contains a Korean word, so the column is localized directly instead of through
    // piece.
    const char* extraPower;
    const char* note;
};

constexpr std::array<GraphicsRow, 6> kGraphics{{
    {"R60", "로지 60", 8, 120, 184, 3072, 2420, 16, 128, "8핀 ×1", "작고 가벼운 그래픽카드예요. FHD 게임에 어울려요."},
    {"N70", "나잇 70", 12, 170, 239, 4608, 2475, 18, 192, "8핀 ×1",
     "12 GB 메모리로 큰 텍스처를 담고 QHD 화면을 그려요."},
    {"L80", "라군 80", 16, 220, 284, 6144, 2520, 18, 256, "8핀 ×2",
     "넓은 메모리 버스와 팬 세 개를 갖춘 고해상도 모델이에요."},
    {"F50", "서리 50", 6, 75, 168, 2048, 2250, 14, 96, "없음", "보조 전원선 없이 작동하는 저전력 그래픽카드예요."},
    {"O70S", "오키드 70S", 12, 195, 254, 5376, 2580, 20, 192, "8핀 ×1",
     "셰이더가 많아 QHD에서 높은 프레임을 노릴 수 있어요."},
    {"A90", "앰버 90", 24, 260, 298, 8192, 2550, 20, 384, "8핀 ×2",
     "24 GB의 그래픽 메모리로 큰 3D 장면과 4K 게임을 그려요."},
}};

Graphics makeGraphics(const GraphicsRow& row)
{
    // Gigabits per line times the number of lines, divided by 8 for bytes. The product comes first
    // to keep the integer result exact: 18 * 192 / 8 is 432 GB/s, while 18 / 8 would be cut to 2
    // and give 384.
    const std::int64_t bandwidth = row.dataRateGbps * row.busBits / 8;
    std::vector<Specification> facts{
        {localized("셰이더"), localized("%1$@개", row.shaders)},
        {localized("부스트"), digits(row.boost) + QStringLiteral(" MHz")},
        {QStringLiteral("VRAM"), digits(row.vram) + QStringLiteral(" GB")},
        {localized("메모리"), QStringLiteral("GDDR6")},
        {localized("데이터율"), digits(row.dataRateGbps) + QStringLiteral(" Gbps")},
        {localized("버스 폭"), digits(row.busBits) + QStringLiteral(" bit")},
        {localized("대역폭"), digits(bandwidth) + QStringLiteral(" GB/s")},
        {localized("보드 전력"), digits(row.watts) + QStringLiteral(" W")},
        {localized("보조 전원"), localized(row.extraPower)},
        {localized("카드 길이"), digits(row.length) + QStringLiteral(" mm")},
        {localized("출력"), QStringLiteral("DP ×3 · HDMI")},
    };
    return Graphics{row.vram, row.watts, row.length, row.shaders, row.boost,
                    catalogueItem(localized(row.name),
                                  digits(row.vram) + QStringLiteral(" GB · ") + digits(row.watts) + QStringLiteral(" W"),
                                  QStringLiteral("GDDR6 · ") + digits(row.busBits) + QStringLiteral(" bit"),
                                  localized(row.note), row.model, std::move(facts))};
}

// ---- coolers ----

struct CoolerRow {
    const char* model;
    const char* name;
    std::int64_t height;
    std::int64_t radiator; // 0 for an air cooler
    std::int64_t cooling;
    std::int64_t fanDiameter;
    std::int64_t fans;
    std::int64_t minRPM;
    std::int64_t maxRPM;
    // For one fan, not the whole cooler: H240's 72 applies to each of its two fans.
    std::int64_t airflowCFM;
    std::int64_t noise;
    const char* note;
};

constexpr std::array<CoolerRow, 3> kCoolers{{
    {"C120", "크림 팬", 148, 0, 150, 120, 1, 450, 1500, 61, 26, "120 mm 팬 한 개로 방열판 사이에 바람을 보내요."},
    {"H240", "하트 펌프", 52, 240, 240, 120, 2, 500, 1800, 72, 32, "펌프와 240 mm 라디에이터로 프로세서의 열을 식혀요."},
    {"N140", "네온 팬", 158, 0, 190, 140, 1, 350, 1200, 78, 23,
     "큰 팬이 천천히 돌아 세 제품 중 최대 소음이 가장 작아요."},
}};

// The radiator size alone tells the two kinds apart, so there is no separate flag to keep in step.
// H240 with 240 reads "수랭 · 240 mm"; C120 with 0 falls back to its fan and reads "공랭 · 120 mm",
// and its radiator fact says "없음" instead of "0 mm".
Cooler makeCooler(const CoolerRow& row)
{
    const bool liquid = row.radiator > 0;
    // The size a shopper compares: the radiator of a liquid cooler, the fan of an air one.
    const std::int64_t size = liquid ? row.radiator : row.fanDiameter;
    std::vector<Specification> facts{
        {localized("구조"), liquid ? localized("일체형 수랭") : localized("타워 공랭")},
        {localized("팬 지름"), digits(row.fanDiameter) + QStringLiteral(" mm")},
        {localized("팬 개수"), localized("%1$@개", row.fans)},
        {localized("최소 회전"), digits(row.minRPM) + QStringLiteral(" RPM")},
        {localized("최대 회전"), digits(row.maxRPM) + QStringLiteral(" RPM")},
        {localized("팬당 풍량"), digits(row.airflowCFM) + QStringLiteral(" CFM")},
        {localized("최대 소음"), digits(row.noise) + QStringLiteral(" dBA")},
        {localized("냉각 용량"), digits(row.cooling) + QStringLiteral(" W")},
        {localized("높이"), digits(row.height) + QStringLiteral(" mm")},
        {localized("라디에이터"), liquid ? digits(row.radiator) + QStringLiteral(" mm") : localized("없음")},
        {localized("소켓"), QStringLiteral("MD5")},
    };
    return Cooler{row.height, row.radiator, row.cooling,
                  catalogueItem(localized(row.name),
                                (liquid ? localized("수랭") : localized("공랭")) + QStringLiteral(" · ") + digits(size)
                                    + QStringLiteral(" mm"),
                                localized("최대 %1$@ RPM", row.maxRPM), localized(row.note), row.model,
                                std::move(facts))};
}

// Row is deduced from both the table and the function, so pairing a table with another kind's make
// function does not compile. Records come out in table order, which makes the first row option 0.
template <typename Record, typename Row, std::size_t N>
std::vector<Record> build(const std::array<Row, N>& rows, Record (*make)(const Row&))
{
    std::vector<Record> records;
    records.reserve(N);
    for (const Row& row : rows)
        records.push_back(make(row));
    return records;
}

// Copies the Item of each record in the same order, so an index names the same product in a
// catalog and in its item list.
template <typename Record>
std::vector<Item> itemsOf(const std::vector<Record>& records)
{
    std::vector<Item> items;
    items.reserve(records.size());
    for (const Record& record : records)
        items.push_back(record.item);
    return items;
}

} // namespace

// Each list is built on first use (function-local statics are initialised once, safely
// from any thread) and its texts are localized at that moment.

const std::vector<Enclosure>& Enclosure::catalog()
{
    // The list is never rebuilt, so references to it stay valid while the program runs, and a
    // later change in what localized returns does not reach its texts. The same holds for the
    // other seven catalogs.
    static const std::vector<Enclosure> list = build(kEnclosures, &makeEnclosure);
    return list;
}

const std::vector<Supply>& Supply::catalog()
{
    static const std::vector<Supply> list = build(kSupplies, &makeSupply);
    return list;
}

const std::vector<Mainboard>& Mainboard::catalog()
{
    static const std::vector<Mainboard> list = build(kMainboards, &makeMainboard);
    return list;
}

const std::vector<Processor>& Processor::catalog()
{
    static const std::vector<Processor> list = build(kProcessors, &makeProcessor);
    return list;
}

const std::vector<Memory>& Memory::catalog()
{
    static const std::vector<Memory> list = build(kMemories, &makeMemory);
    return list;
}

const std::vector<Drive>& Drive::catalog()
{
    static const std::vector<Drive> list = build(kDrives, &makeDrive);
    return list;
}

const std::vector<Graphics>& Graphics::catalog()
{
    static const std::vector<Graphics> list = build(kGraphics, &makeGraphics);
    return list;
}

const std::vector<Cooler>& Cooler::catalog()
{
    static const std::vector<Cooler> list = build(kCoolers, &makeCooler);
    return list;
}

// The first call builds all eight catalogs, whichever part is asked for, because the table is
// filled in one go.
const std::vector<Item>& items(Part part)
{
    // The order must match buildPosition, which picks the entry; all entries share one type, so a
    // misplaced list would still compile. The array is sized by kAllParts: a part added there but
    // not here would get an empty list.
    static const std::array<std::vector<Item>, kAllParts.size()> table{
        itemsOf(Enclosure::catalog()), itemsOf(Supply::catalog()), itemsOf(Mainboard::catalog()),
        itemsOf(Processor::catalog()), itemsOf(Memory::catalog()), itemsOf(Drive::catalog()),
        itemsOf(Graphics::catalog()),  itemsOf(Cooler::catalog()),
    };
    return table[static_cast<std::size_t>(buildPosition(part))];
}

// An option outside the list gives none instead of failing: with three enclosures 0 to 2 have a
// detail, -1 and 3 do not.
std::optional<QString> detail(Part part, std::int64_t option)
{
    const std::vector<Item>& list = items(part);
    // The negative case has to be caught before the cast to size_t below, which would turn -1 into
    // a huge index. The size is cast to the signed type so that both sides compare as signed
    // numbers.
    if (option < 0 || option >= static_cast<std::int64_t>(list.size()))
        return std::nullopt;
    return list[static_cast<std::size_t>(option)].detail();
}

} // namespace Hardware
