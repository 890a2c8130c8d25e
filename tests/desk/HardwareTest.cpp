/*
 * Compares the hardware catalogue with values written out by hand, so a changed figure or wording
 * fails here. The large table covers the short card texts of the 36 models, while the sheet tests
 * flatten the facts of chosen models into label and value pairs and compare them in order. Other
 * tests read the typed records behind the items, because the build rules work on those numbers and
 * not on the displayed text. Derived rows, such as latency and bandwidth, are checked for both
 * their arithmetic and their rounding. The tests share no changing state and can run in any order.
 */
#include "desk/Hardware.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

// One expected row of the catalogue, found by part and option. The texts stay plain UTF-8
// pointers, so the table needs no QString objects before the tests run; they are converted at the
// moment of comparison.
struct ModelCase {
    Part part;
    // Position in the part's own list, counted from 0. Moving a model within the catalogue
    // therefore breaks its row even when its texts are unchanged.
    int option;
    const char* model;
    const char* name;
    const char* spec;
    const char* secondary;
    const char* note;
    // Number of rows on the model's full sheet. It catches an added or dropped fact on models
    // whose sheets are not spelled out below.
    std::size_t factCount;
};

// Every model of the catalogue, written out as the cards and the comparison show it.
const ModelCase kModels[] = {
    {Part::chassis, 0, "V22", "바닐라", "미니 타워 · 22 L", "GPU 300 mm", "너비 20cm로 아담한 책상에 잘 어울려요.", 9},
    {Part::chassis, 1, "P24", "피치", "미니 타워 · 24 L", "GPU 315 mm",
     "긴 그래픽카드도 여유 있게 들어가는 분홍색 케이스예요.", 9},
    {Part::chassis, 2, "M26", "민트", "미니 타워 · 26 L", "GPU 325 mm",
     "가장 넓어 큰 공랭 쿨러와 라디에이터를 넣기 편해요.", 9},

    {Part::power, 0, "B550", "버터 550", "550 W · 골드", "일체형 · ATX", "기본 케이블이 붙어 있는 550 W 전원 공급 장치예요.", 9},
    {Part::power, 1, "G650", "포도 650", "650 W · 골드", "세미 모듈러 · ATX",
     "추가 케이블을 골라 연결할 수 있어 정리하기 쉬워요.", 9},
    {Part::power, 2, "S750", "소다 750", "750 W · 골드", "풀 모듈러 · ATX",
     "필요한 선만 연결하고 큰 그래픽카드에도 전력 여유를 남겨요.", 9},

    {Part::board, 0, "FR-62", "포레스트", "B620M · mATX", "M.2 ×2 · 1G", "기본형 보드예요. 메모리는 최대 5600 MT/s로 동작해요.", 12},
    {Part::board, 1, "BL-65", "블라썸", "B650M · mATX", "M.2 ×3 · 2.5G", "무선 네트워크와 SSD 슬롯 세 개를 갖췄어요.", 12},
    {Part::board, 2, "AU-67", "오로라", "X670M · mATX", "M.2 ×3 · 5G",
     "첫 번째 M.2 슬롯에서 Gen5 SSD의 최대 속도를 쓸 수 있어요.", 12},

    {Part::cpu, 0, "S5-640", "새싹 5", "6코어 12스레드", "최대 4.5 GHz", "문서와 가벼운 게임에 어울리는 6코어 모델이에요.", 10},
    {Part::cpu, 1, "C7-870", "구름 7", "8코어 16스레드", "최대 4.8 GHz", "게임과 음성 채팅을 함께 할 때 쓰기 좋은 8코어예요.", 10},
    {Part::cpu, 2, "N9-120", "노을 9", "12코어 24스레드", "최대 5.1 GHz",
     "여러 코어에 일을 나눌 수 있는 영상 작업에 잘 맞아요.", 10},
    {Part::cpu, 3, "D3-420", "이슬 3", "4코어 8스레드", "최대 4.3 GHz", "소비전력이 낮아 작은 문서 작업용 PC에 어울려요.", 10},
    {Part::cpu, 4, "C7-880X", "구름 7X", "8코어 16스레드", "최대 5.2 GHz",
     "큰 L3 캐시에 자주 쓰는 게임 데이터를 가까이 보관해요.", 10},
    {Part::cpu, 5, "D9-160P", "여명 9P", "16코어 32스레드", "최대 5.3 GHz",
     "16코어와 32스레드로 여러 장면을 동시에 렌더링해요.", 10},

    {Part::memory, 0, "L16", "레몬 듀오", "16 GB · CL40", "DDR5-5200", "8 GB 모듈 두 개로 가벼운 일상 작업에 잘 맞아요.", 10},
    {Part::memory, 1, "B32", "베리 듀오", "32 GB · CL36", "DDR5-5600", "여러 앱을 열어 두고 작업하기 좋은 32 GB 조합이에요.", 10},
    {Part::memory, 2, "O64", "오션 듀오", "64 GB · CL32", "DDR5-6000",
     "큰 이미지와 긴 영상을 편집할 때 넉넉하게 쓸 수 있어요.", 10},
    {Part::memory, 3, "M32X", "말차 듀오", "32 GB · CL30", "DDR5-6000", "첫 데이터를 기다리는 시간이 짧은 32 GB 키트예요.", 10},
    {Part::memory, 4, "L48X", "라일락", "48 GB · CL32", "DDR5-6400", "전송률이 높은 24 GB 모듈 한 쌍이에요.", 10},
    {Part::memory, 5, "M96P", "모카 듀오", "96 GB · CL40", "DDR5-5600",
     "48 GB 두 장에 큰 3D 장면과 원본 영상을 함께 담아요.", 10},

    {Part::ssd, 0, "CL-512", "클로버", "512 GB · Gen3", "읽기 3500 MB/s", "가벼운 앱과 자주 여는 파일을 담기 좋은 SSD예요.", 10},
    {Part::ssd, 1, "IR-1T", "아이리스", "1 TB · Gen4", "읽기 5200 MB/s", "여러 게임을 설치하기 좋은 1 TB 모델이에요.", 10},
    {Part::ssd, 2, "MP-2T", "메이플", "2 TB · Gen4", "읽기 7100 MB/s", "큰 프로젝트 파일을 자주 읽고 쓰는 작업에 어울려요.", 10},
    {Part::ssd, 3, "GL-1T", "빙하", "1 TB · Gen4", "읽기 7400 MB/s", "용량보다 반응 속도를 우선한 1 TB 모델이에요.", 10},
    {Part::ssd, 4, "AU-2T", "오로라", "2 TB · Gen5", "읽기 12000 MB/s", "Gen5 슬롯에서 순차 읽기 속도가 가장 빨라요.", 10},
    {Part::ssd, 5, "NS-4T", "밤하늘", "4 TB · Gen4", "읽기 7300 MB/s", "원본 영상을 오래 보관할 수 있는 대용량 드라이브예요.", 10},

    {Part::gpu, 0, "R60", "로지 60", "8 GB · 120 W", "GDDR6 · 128 bit", "작고 가벼운 그래픽카드예요. FHD 게임에 어울려요.", 11},
    {Part::gpu, 1, "N70", "나잇 70", "12 GB · 170 W", "GDDR6 · 192 bit", "12 GB 메모리로 큰 텍스처를 담고 QHD 화면을 그려요.", 11},
    {Part::gpu, 2, "L80", "라군 80", "16 GB · 220 W", "GDDR6 · 256 bit",
     "넓은 메모리 버스와 팬 세 개를 갖춘 고해상도 모델이에요.", 11},
    {Part::gpu, 3, "F50", "서리 50", "6 GB · 75 W", "GDDR6 · 96 bit", "보조 전원선 없이 작동하는 저전력 그래픽카드예요.", 11},
    {Part::gpu, 4, "O70S", "오키드 70S", "12 GB · 195 W", "GDDR6 · 192 bit",
     "셰이더가 많아 QHD에서 높은 프레임을 노릴 수 있어요.", 11},
    {Part::gpu, 5, "A90", "앰버 90", "24 GB · 260 W", "GDDR6 · 384 bit",
     "24 GB의 그래픽 메모리로 큰 3D 장면과 4K 게임을 그려요.", 11},

    {Part::fan, 0, "C120", "크림 팬", "공랭 · 120 mm", "최대 1500 RPM", "120 mm 팬 한 개로 방열판 사이에 바람을 보내요.", 11},
    {Part::fan, 1, "H240", "하트 펌프", "수랭 · 240 mm", "최대 1800 RPM", "펌프와 240 mm 라디에이터로 프로세서의 열을 식혀요.", 11},
    {Part::fan, 2, "N140", "네온 팬", "공랭 · 140 mm", "최대 1200 RPM",
     "큰 팬이 천천히 돌아 세 제품 중 최대 소음이 가장 작아요.", 11},
};

// Decodes the literals as UTF-8 explicitly, because the expected strings hold Korean text and the
// catalogue hands out QString.
QString text(const char* utf8) { return QString::fromUtf8(utf8); }

// Reduces an item's facts to plain pairs so that a whole sheet can be compared with one EXPECT_EQ.
// The order is kept, so two swapped rows count as a difference.
std::vector<std::pair<QString, QString>> rows(const Item& item)
{
    std::vector<std::pair<QString, QString>> out;
    // An item without a product gives an empty list, which then fails against the expected rows
    // instead of dereferencing an empty optional.
    if (item.product) {
        for (const Specification& fact : item.product->facts)
            out.emplace_back(fact.label, fact.value);
    }
    return out;
}

// Overload for the expected side. A braced list of literal pairs selects it, and it yields the
// same type as the item overload, so the comparison covers row count, order, labels and values
// together.
std::vector<std::pair<QString, QString>> rows(std::initializer_list<std::pair<const char*, const char*>> expected)
{
    std::vector<std::pair<QString, QString>> out;
    for (const auto& [label, value] : expected)
        out.emplace_back(text(label), text(value));
    return out;
}

} // namespace

TEST(HardwareCatalogue, EveryModelReadsAsListed)
{
    // Counts the rows that were checked to the end. The total below, 3+3+3+6+6+6+6+3 = 36, guards
    // against a model silently missing from the table.
    std::size_t seen = 0;
    for (const ModelCase& c : kModels) {
        // Adds the model code to any failure message, since the assertions in the loop look alike
        // for all rows.
        SCOPED_TRACE(c.model);
        const std::vector<Item>& list = Hardware::items(c.part);
        // Must be an ASSERT: the next line indexes the list without a bounds check, so the test
        // has to stop here if the catalogue is shorter than the table.
        ASSERT_LT(static_cast<std::size_t>(c.option), list.size());
        const Item& item = list[static_cast<std::size_t>(c.option)];
        EXPECT_EQ(item.name, text(c.name));
        EXPECT_EQ(item.spec, text(c.spec));
        EXPECT_EQ(item.secondary, text(c.secondary));
        EXPECT_EQ(item.note, text(c.note));
        // Also an ASSERT, because the lines after it dereference the product.
        ASSERT_TRUE(item.product.has_value());
        EXPECT_EQ(item.product->model, text(c.model));
        EXPECT_EQ(item.product->facts.size(), c.factCount);
        // The detail line is the two card texts joined by a spaced middle dot. For the first
        // chassis that gives "미니 타워 · 22 L · GPU 300 mm".
        EXPECT_EQ(Hardware::detail(c.part, c.option), text(c.spec) + QStringLiteral(" · ") + text(c.secondary));
        ++seen;
    }
    EXPECT_EQ(seen, 36u);
}

TEST(HardwareCatalogue, ModelCountsPerPart)
{
    // Written separately from the model table, so an extra model at the end of a part's list is
    // caught here. The table test looks up only the options it names and would not notice one.
    const std::pair<Part, std::size_t> counts[] = {
        {Part::chassis, 3}, {Part::power, 3}, {Part::board, 3}, {Part::cpu, 6},
        {Part::memory, 6},  {Part::ssd, 6},   {Part::gpu, 6},   {Part::fan, 3},
    };
    for (const auto& [part, count] : counts) {
        SCOPED_TRACE(rawValue(part).toStdString());
        EXPECT_EQ(Hardware::items(part).size(), count);
    }
    // The records the rules index and the items the cards show are the same lists.
    EXPECT_EQ(Hardware::Enclosure::catalog().size(), 3u);
    // Each typed catalogue must have the same length as its part's item list, because one option
    // number is used to index both.
    EXPECT_EQ(Hardware::Supply::catalog().size(), 3u);
    EXPECT_EQ(Hardware::Mainboard::catalog().size(), 3u);
    EXPECT_EQ(Hardware::Processor::catalog().size(), 6u);
    EXPECT_EQ(Hardware::Memory::catalog().size(), 6u);
    EXPECT_EQ(Hardware::Drive::catalog().size(), 6u);
    EXPECT_EQ(Hardware::Graphics::catalog().size(), 6u);
    EXPECT_EQ(Hardware::Cooler::catalog().size(), 3u);
    // Equal lengths alone would not show that the lists run in the same order, so one entry from
    // the middle of two lists is compared as a whole item.
    EXPECT_EQ(Hardware::items(Part::ssd)[4], Hardware::Drive::catalog()[4].item);
    EXPECT_EQ(Hardware::items(Part::fan)[1], Hardware::Cooler::catalog()[1].item);
}

TEST(HardwareCatalogue, DetailOutsideTheListIsNothing)
{
    for (Part part : kAllParts) {
        SCOPED_TRACE(rawValue(part).toStdString());
        // Converted to a signed type because options are signed: the test passes -1 as well as the
        // count itself.
        const auto count = static_cast<std::int64_t>(Hardware::items(part).size());
        EXPECT_EQ(Hardware::detail(part, -1), std::nullopt);
        // The count is the first position past the end. For a part with three models, 3 gives
        // nothing while 2 still gives a text, which fixes the boundary exactly.
        EXPECT_EQ(Hardware::detail(part, count), std::nullopt);
        EXPECT_TRUE(Hardware::detail(part, count - 1).has_value());
    }
}

// The figures the build rules read, which no card text shows in full.
TEST(HardwareCatalogue, RuleFigures)
{
    // Boards are read by option number, so these figures belong to the models in the same
    // positions of the table at the top.
    const auto& boards = Hardware::Mainboard::catalog();
    EXPECT_EQ(boards[0].delivery, 27);
    EXPECT_EQ(boards[1].delivery, 32);
    EXPECT_EQ(boards[2].delivery, 38);
    // Matches the "PCIe 5.0 ×4" row on this board's sheet. The monitor scene tests show the effect
    // of a board without it, where a Gen5 drive is held to a lower speed.
    EXPECT_EQ(boards[2].m2Generation, 5);
    EXPECT_EQ(boards[1].rate, 6000);

    const auto& cpus = Hardware::Processor::catalog();
    // The boost clock is a floating-point number, so it is compared with a tolerance of a few
    // units in the last place rather than bit for bit.
    EXPECT_DOUBLE_EQ(cpus[5].boost, 5.3);
    // The same 96 MB that the processor's sheet prints as its L3 cache; the record keeps the bare
    // number and the unit is added for display.
    EXPECT_EQ(cpus[4].cache, 96);
    EXPECT_EQ(cpus[5].watts, 125);

    const auto& drives = Hardware::Drive::catalog();
    // The write speed appears on the sheet but not on the card, whose second line gives only the
    // read speed.
    EXPECT_EQ(drives[4].write, 10000);
    // Capacity is kept as text with its unit, unlike the numeric fields around it, so it cannot be
    // compared by size without parsing.
    EXPECT_EQ(drives[0].capacity, QStringLiteral("512 GB"));

    const auto& cards = Hardware::Graphics::catalog();
    EXPECT_EQ(cards[5].shaders, 8192);
    EXPECT_EQ(cards[5].boost, 2550);
    // The shortest side of the length rule: 168 mm is well within the 300 mm that the first
    // enclosure's sheet allows, while card 5 with 298 mm only just fits.
    EXPECT_EQ(cards[3].length, 168);

    const auto& coolers = Hardware::Cooler::catalog();
    // Zero stands for a cooler without a radiator. The air coolers' sheet shows such a case as
    // "없음" and not as a length of 0 mm.
    EXPECT_EQ(coolers[0].radiator, 0);
    EXPECT_EQ(coolers[1].radiator, 240);
    EXPECT_EQ(coolers[2].cooling, 190);
}

// Latency and dual-channel bandwidth are computed, and must always show one decimal.
TEST(HardwareCatalogue, MemoryDecimalsShowOneDigit)
{
    // Latency is CL × 2000 / transfer rate: CL40 at 5200 MT/s is 15.38, shown as 15.4 ns.
    // Dual-channel bandwidth is the rate × 16 bytes / 1000, so 5200 gives 83.2 GB/s. The kits at
    // 6000 and 6400 matter most, since 10.0 and 96.0 would lose their zero under shortest-number
    // formatting.
    const std::pair<const char*, const char*> expected[] = {
        {"15.4 ns", "83.2 GB/s"}, {"12.9 ns", "89.6 GB/s"}, {"10.7 ns", "96.0 GB/s"},
        {"10.0 ns", "96.0 GB/s"}, {"10.0 ns", "102.4 GB/s"}, {"14.3 ns", "89.6 GB/s"},
    };
    const auto& kits = Hardware::Memory::catalog();
    // The loop uses one index for both lists, so their lengths must agree before it starts.
    ASSERT_EQ(kits.size(), std::size(expected));
    for (std::size_t i = 0; i < kits.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& facts = kits[i].item.product->facts;
        // Facts are picked by position: 6 is the latency row and 7 the bandwidth row, as the full
        // memory sheet below lists them. Inserting a fact before them shifts both indexes.
        EXPECT_EQ(facts[6].value, text(expected[i].first));
        EXPECT_EQ(facts[7].value, text(expected[i].second));
    }
}

TEST(HardwareCatalogue, EnclosureSheet)
{
    // The volume agrees with the dimensions: 200 × 350 × 315 mm is 22.05 litres, shown as 22 L.
    // The 300 mm card length is the same figure that the enclosure's card text carries.
    EXPECT_EQ(rows(Hardware::items(Part::chassis)[0]), rows({
                                                           {"크기 mm", "200×350×315"},
                                                           {"용적", "22 L"},
                                                           {"보드 규격", "mATX"},
                                                           {"GPU 길이", "300 mm"},
                                                           {"쿨러 높이", "160 mm"},
                                                           {"라디에이터", "240 mm"},
                                                           {"기본 팬", "120 mm ×3"},
                                                           {"전면 포트", "USB-C · A"},
                                                           {"마감", "크림 무광"},
                                                       }));
}

TEST(HardwareCatalogue, SupplySheet)
{
    // The 12 V current keeps one decimal even when it is whole. 54.0 A at 12 V is 648 W, just
    // under the 650 W rating, so this row is not simply the rating divided by 12, which would show
    // 54.2.
    EXPECT_EQ(rows(Hardware::items(Part::power)[1]), rows({
                                                         {"정격 출력", "650 W"},
                                                         {"12 V 출력", "54.0 A"},
                                                         {"효율 등급", "골드"},
                                                         {"50% 효율", "92%"},
                                                         {"규격", "ATX 3.1"},
                                                         {"배선", "세미 모듈러"},
                                                         {"PCIe 8핀", "4개"},
                                                         {"팬 지름", "120 mm"},
                                                         {"중부하 소음", "23 dBA"},
                                                     }));
}

TEST(HardwareCatalogue, MainboardSheets)
{
    // Covers the board without wireless, where the row stays on the sheet and reads "없음". Keeping
    // the row gives the boards the same twelve labels, so two of them can be compared line by
    // line.
    EXPECT_EQ(rows(Hardware::items(Part::board)[0]), rows({
                                                         {"칩셋", "B620M"},
                                                         {"소켓", "MD5"},
                                                         {"보드 규격", "mATX"},
                                                         {"전원부", "8+2 페이즈"},
                                                         {"메모리", "DDR5 ×4"},
                                                         {"최대 속도", "5600 MT/s"},
                                                         {"최대 용량", "192 GB"},
                                                         {"그래픽 슬롯", "PCIe 4.0 ×16"},
                                                         {"M.2 슬롯", "2개"},
                                                         {"첫 M.2", "PCIe 4.0 ×4"},
                                                         {"유선 LAN", "1 GbE"},
                                                         {"무선 LAN", "없음"},
                                                     }));
    // The contrasting board: a Gen5 graphics slot and first M.2 slot, three M.2 slots and
    // wireless. With the sheet above it exercises both outcomes of the wireless row and both PCIe
    // generations.
    EXPECT_EQ(rows(Hardware::items(Part::board)[2]), rows({
                                                         {"칩셋", "X670M"},
                                                         {"소켓", "MD5"},
                                                         {"보드 규격", "mATX"},
                                                         {"전원부", "14+2 페이즈"},
                                                         {"메모리", "DDR5 ×4"},
                                                         {"최대 속도", "6400 MT/s"},
                                                         {"최대 용량", "192 GB"},
                                                         {"그래픽 슬롯", "PCIe 5.0 ×16"},
                                                         {"M.2 슬롯", "3개"},
                                                         {"첫 M.2", "PCIe 5.0 ×4"},
                                                         {"유선 LAN", "5 GbE"},
                                                         {"무선 LAN", "Wi-Fi 7"},
                                                     }));
}

// Uses the model whose base clock is a whole number, the case in which a formatter is most likely
// to drop the decimal.
TEST(HardwareCatalogue, ProcessorSheet)
{
    // A whole-number clock still shows its decimal: 4.0 GHz.
    EXPECT_EQ(rows(Hardware::items(Part::cpu)[4]), rows({
                                                       {"코어", "8개"},
                                                       {"스레드", "16개"},
                                                       {"기본 클럭", "4.0 GHz"},
                                                       {"최대 부스트", "5.2 GHz"},
                                                       {"L2 캐시", "8 MB"},
                                                       {"L3 캐시", "96 MB"},
                                                       {"설계 전력", "105 W"},
                                                       {"소켓", "MD5"},
                                                       {"메모리", "DDR5 듀얼"},
                                                       {"제조 공정", "5 nm"},
                                                   }));
}

TEST(HardwareCatalogue, MemorySheet)
{
    // The kit has a whole latency, 30 × 2000 / 6000 = 10.0 ns, and a whole bandwidth, 6000 × 16 /
    // 1000 = 96.0 GB/s, so both computed rows have to keep their zero. The module row splits the
    // 32 GB total into two sticks of 16.
    EXPECT_EQ(rows(Hardware::items(Part::memory)[3]), rows({
                                                          {"총 용량", "32 GB"},
                                                          {"모듈", "16 GB ×2"},
                                                          {"규격", "DDR5"},
                                                          {"전송률", "6000 MT/s"},
                                                          {"CAS", "CL30"},
                                                          {"타이밍", "30-36-36"},
                                                          {"지연 시간", "10.0 ns"},
                                                          {"듀얼 대역폭", "96.0 GB/s"},
                                                          {"동작 전압", "1.35 V"},
                                                          {"채널", "듀얼"},
                                                      }));
}

TEST(HardwareCatalogue, DriveSheet)
{
    // The sheet states the drive's own rating of 12000 MB/s whatever board is fitted. The speed
    // reached in a build can be lower and is worked out elsewhere, as the 7400 MB/s in the monitor
    // scene tests shows.
    EXPECT_EQ(rows(Hardware::items(Part::ssd)[4]), rows({
                                                       {"용량", "2 TB"},
                                                       {"크기", "M.2 2280"},
                                                       {"인터페이스", "PCIe 5.0 ×4"},
                                                       {"프로토콜", "NVMe 2.0"},
                                                       {"순차 읽기", "12000 MB/s"},
                                                       {"순차 쓰기", "10000 MB/s"},
                                                       {"4K 읽기", "1500k IOPS"},
                                                       {"낸드", "3D TLC"},
                                                       {"캐시", "DRAM 2 GB"},
                                                       {"쓰기 수명", "1400 TBW"},
                                                   }));
}

TEST(HardwareCatalogue, GraphicsSheets)
{
    // Bandwidth follows from two other rows: 20 Gbps per pin × 384 bits / 8 = 960 GB/s. A change
    // to the data rate or the bus width must therefore move this row too.
    EXPECT_EQ(rows(Hardware::items(Part::gpu)[5]), rows({
                                                       {"셰이더", "8192개"},
                                                       {"부스트", "2550 MHz"},
                                                       {"VRAM", "24 GB"},
                                                       {"메모리", "GDDR6"},
                                                       {"데이터율", "20 Gbps"},
                                                       {"버스 폭", "384 bit"},
                                                       {"대역폭", "960 GB/s"},
                                                       {"보드 전력", "260 W"},
                                                       {"보조 전원", "8핀 ×2"},
                                                       {"카드 길이", "298 mm"},
                                                       {"출력", "DP ×3 · HDMI"},
                                                   }));
    // The bandwidth row of every card, as the comparison lists them.
    const char* bandwidths[] = {"256 GB/s", "432 GB/s", "576 GB/s", "168 GB/s", "480 GB/s", "960 GB/s"};
    // The loop takes its index from the card list, so the array above needs one entry for each
    // card, in option order.
    const auto& cards = Hardware::items(Part::gpu);
    for (std::size_t i = 0; i < cards.size(); ++i)
        EXPECT_EQ(cards[i].product->facts[6].value, text(bandwidths[i])) << i;
    // Fact 8 is the auxiliary power row. This card draws 75 W, which a PCIe ×16 slot can supply
    // alone, so the row says "없음" where card 5 lists two 8-pin plugs.
    EXPECT_EQ(cards[3].product->facts[8].value, text("없음"));
}

TEST(HardwareCatalogue, CoolerSheets)
{
    // The liquid cooler. Two 120 mm fans side by side match the 240 mm radiator, and the airflow
    // row is per fan, not for the pair.
    EXPECT_EQ(rows(Hardware::items(Part::fan)[1]), rows({
                                                       {"구조", "일체형 수랭"},
                                                       {"팬 지름", "120 mm"},
                                                       {"팬 개수", "2개"},
                                                       {"최소 회전", "500 RPM"},
                                                       {"최대 회전", "1800 RPM"},
                                                       {"팬당 풍량", "72 CFM"},
                                                       {"최대 소음", "32 dBA"},
                                                       {"냉각 용량", "240 W"},
                                                       {"높이", "52 mm"},
                                                       {"라디에이터", "240 mm"},
                                                       {"소켓", "MD5"},
                                                   }));
    // The air-cooled counterpart, where the radiator row reads "없음". Its 158 mm height stays below
    // the 160 mm limit on the first enclosure's sheet, and its 23 dBA is below the 32 dBA of the
    // liquid cooler.
    EXPECT_EQ(rows(Hardware::items(Part::fan)[2]), rows({
                                                       {"구조", "타워 공랭"},
                                                       {"팬 지름", "140 mm"},
                                                       {"팬 개수", "1개"},
                                                       {"최소 회전", "350 RPM"},
                                                       {"최대 회전", "1200 RPM"},
                                                       {"팬당 풍량", "78 CFM"},
                                                       {"최대 소음", "23 dBA"},
                                                       {"냉각 용량", "190 W"},
                                                       {"높이", "158 mm"},
                                                       {"라디에이터", "없음"},
                                                       {"소켓", "MD5"},
                                                   }));
}
