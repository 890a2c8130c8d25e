/*
 * Holds the texts of the decor slots in one table and answers lookups by slot or by raw name. The
 * table is indexed by the enum's numeric value, so its rows must follow the order of Decor. Titles
 * and variant texts pass through localized() on each call, while raw names are fixed keys and are
 * never translated.
 */
#include "desk/Decor.h"

#include "desk/Localized.h"

#include <algorithm>

namespace {

struct VariantText {
    const char* name;
    const char* spec;
};

struct SlotText {
    const char* raw;
    const char* title;
    std::array<VariantText, kVariantsPerSlot> variants;
};

// Row n belongs to the slot with value n: Decor::clock is 17 and its texts are in row 17. A row
// left out would still compile, shifting the later slots and leaving null pointers at the end. The
// raw names are keys in Desk::decor, so after a rename desks with the old key would read as having
// that slot empty.
const std::array<SlotText, kDecorCount> kSlots{{
    {"screen", "모니터", {{{"바닐라", "크림 베젤"}, {"피치", "분홍 베젤"}, {"라일락", "보라 베젤"}}}},
    {"keys", "키보드", {{{"말차", "보글보글"}, {"딸기", "도각도각"}, {"라벤더", "톡톡톡"}}}},
    {"mouse", "마우스", {{{"청사과", "연두빛"}, {"복숭아", "살구빛"}, {"블루베리", "보랏빛"}}}},
    {"mat", "데스크 매트", {{{"세이지", "쑥빛 펠트"}, {"로즈", "장밋빛 펠트"}, {"라일락", "보랏빛 펠트"}}}},
    {"pet", "친구", {{{"냥이", "새근새근"}, {"토끼", "쫑긋쫑긋"}, {"병아리", "삐약삐약"}}}},
    {"mug", "머그컵", {{{"코코아", "따끈따끈"}, {"말차 라테", "마시멜로"}, {"딸기 라테", "하트 한 잔"}}}},
    {"plant", "화분", {{{"새싹", "싱그러운 잎"}, {"민들레", "샛노란 꽃"}, {"양귀비", "다홍빛 꽃"}}}},
    {"speaker", "스피커", {{{"바닐라", "잔잔한 저음"}, {"자몽", "따뜻한 중음"}, {"민트", "맑은 고음"}}}},
    {"books", "책", {{{"그림 일기", "포근한 하루"}, {"여행 노트", "파란 하늘"}, {"식물 도감", "작은 정원"}}}},
    {"timer", "탁상 타이머", {{{"버터 알람", "포모도로"}, {"민트 베어", "포모도로"}, {"베리 젤리", "포모도로"}}}},
    {"drapes", "커튼", {{{"귤빛 커튼", "햇살 가득"}, {"허브 리본", "살랑살랑"}, {"보랏빛 꿈", "별 자수"}}}},
    {"sill", "창가 소품", {{{"데이지", "하얀 꽃잎"}, {"선인장", "초록 짝꿍"}, {"작은 집", "창가의 불빛"}}}},
    {"garland", "전구 줄", {{{"꿀빛 전구", "따뜻한 빛"}, {"유성우", "반짝이는 별"}, {"딸기 하트", "사랑스러운 빛"}}}},
    {"shelf", "벽 선반", {{{"자작나무", "나뭇결"}, {"생크림", "물결 테두리"}, {"비취 서랍", "작은 손잡이"}}}},
    {"library", "책꽂이", {{{"그림책", "알록달록"}, {"여름 시집", "바다의 색"}, {"산책 일지", "가을의 색"}}}},
    {"ivy", "덩굴 화분", {{{"아이비", "덩굴 한 쌍"}, {"봄꽃", "꽃분홍 한 쌍"}, {"등나무", "보랏빛 한 쌍"}}}},
    {"frame", "액자", {{{"봄 언덕", "초록 풍경"}, {"빨간 사과", "작은 정물화"}, {"달빛 산", "고요한 풍경"}}}},
    {"clock", "시계", {{{"귤빛 알람", "포모도로"}, {"숲속 시계", "포모도로"}, {"디지털", "포모도로"}}}},
    {"memo", "메모 보드", {{{"코르크판", "메모 쓰기"}, {"달력", "메모 쓰기"}, {"레코드", "메모 쓰기"}}}},
    {"paper", "벽지", {{{"살구 점박이", "작은 마름모"}, {"민트 줄무늬", "산뜻한 아침"}, {"별무리", "연보라 밤하늘"}}}},
}};

const SlotText& slotText(Decor slot) { return kSlots[static_cast<std::size_t>(slot)]; }

} // namespace

QString rawValue(Decor slot)
{
    // Made once: a desk drawing names slots many times a frame, to look up their choices.
    static const std::array<QString, kDecorCount> names = [] {
        std::array<QString, kDecorCount> made;
        for (std::size_t index = 0; index < kDecorCount; ++index)
            made[index] = QString::fromLatin1(kSlots[index].raw);
        return made;
    }();
    return names[static_cast<std::size_t>(slot)];
}

std::optional<Decor> decorFromRaw(QStringView raw)
{
    for (Decor slot : kAllDecor) {
        // The match is exact, including case, so "Clock" finds nothing.
        if (QLatin1StringView(slotText(slot).raw) == raw)
            return slot;
    }
    return std::nullopt;
}

QString title(Decor slot) { return localized(slotText(slot).title); }

std::vector<Item> items(Decor slot)
{
    // Built anew on each call in table order, since a variant's number is its position here;
    // reordering a row's variants would change what placed decor shows.
    std::vector<Item> list;
    list.reserve(kVariantsPerSlot);
    for (const VariantText& variant : slotText(slot).variants)
        list.push_back(Item{localized(variant.name), localized(variant.spec), {}, {}, {}});
    return list;
}

bool isWall(Decor slot) { return std::ranges::find(kWallDecor, slot) != kWallDecor.end(); }
