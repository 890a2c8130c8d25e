#include "desk/KoreanParticle.h"
#include "desk/Localized.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using KoreanParticle::Kind;

struct ParticleCase {
    const char* name;
    const char* word;
    // The forms the word takes: object, subject, topic, direction.
    const char* object;
    const char* subject;
    const char* topic;
    const char* direction;
};

class ParticleTable : public ::testing::TestWithParam<ParticleCase> {};

TEST_P(ParticleTable, TakesTheFormsThatFitTheLastSound)
{
    const ParticleCase& row = GetParam();
    const QString word = QString::fromUtf8(row.word);
    EXPECT_EQ(KoreanParticle::particle(word, Kind::object), QString::fromUtf8(row.object));
    EXPECT_EQ(KoreanParticle::particle(word, Kind::subject), QString::fromUtf8(row.subject));
    EXPECT_EQ(KoreanParticle::particle(word, Kind::topic), QString::fromUtf8(row.topic));
    EXPECT_EQ(KoreanParticle::particle(word, Kind::direction), QString::fromUtf8(row.direction));
}

// A vowel takes 를 가 는 로; ㄹ takes 을 이 은 but 로; other final consonants 을 이 은 으로.
INSTANTIATE_TEST_SUITE_P(
    Words, ParticleTable,
    ::testing::Values(
        // Hangul by the last syllable's final consonant.
        ParticleCase{"HangulVowel", "포근한 낮이야기", "를", "가", "는", "로"},
        ParticleCase{"HangulRieul", "저녁 노을", "을", "이", "은", "로"},
        ParticleCase{"HangulNieun", "고요한 밤", "을", "이", "은", "으로"},
        ParticleCase{"HangulJieut", "포근한 낮", "을", "이", "은", "으로"},
        ParticleCase{"HangulDoubleFinal", "닭", "을", "이", "은", "으로"},
        // Latin letters as Korean reads them: 엘 알 end in ㄹ, 엠 엔 in other consonants.
        ParticleCase{"LetterL", "SSD-L", "을", "이", "은", "로"},
        ParticleCase{"LetterR", "GTR", "을", "이", "은", "로"},
        ParticleCase{"LetterM", "RAM", "을", "이", "은", "으로"},
        ParticleCase{"LetterN", "Fan", "을", "이", "은", "으로"},
        ParticleCase{"LetterX", "Nova X", "를", "가", "는", "로"},
        ParticleCase{"LowerCaseLetter", "core", "를", "가", "는", "로"},
        // Digits as Korean numbers, a run of digits read as one number.
        ParticleCase{"DigitZero", "모델 0", "을", "이", "은", "으로"},
        ParticleCase{"DigitOne", "모델 1", "을", "이", "은", "로"},
        ParticleCase{"DigitTwo", "모델 2", "를", "가", "는", "로"},
        ParticleCase{"DigitThree", "모델 3", "을", "이", "은", "으로"},
        ParticleCase{"DigitFour", "Gen4", "를", "가", "는", "로"},
        ParticleCase{"DigitSix", "모델 6", "을", "이", "은", "으로"},
        ParticleCase{"DigitSeven", "모델 7", "을", "이", "은", "로"},
        ParticleCase{"DigitEight", "모델 8", "을", "이", "은", "로"},
        ParticleCase{"DigitNine", "모델 9", "를", "가", "는", "로"},
        ParticleCase{"Ten", "모델 10", "을", "이", "은", "으로"},
        ParticleCase{"Twelve", "모델 12", "를", "가", "는", "로"},
        ParticleCase{"Hundred", "모델 100", "을", "이", "은", "으로"},
        ParticleCase{"LettersBeforeDigits", "70S", "를", "가", "는", "로"},
        // Marks, spaces and closing brackets at the end are read past.
        ParticleCase{"TrailingMarks", "고요한 밤!", "을", "이", "은", "으로"},
        ParticleCase{"TrailingBracket", "책상 (새 것)", "을", "이", "은", "으로"},
        ParticleCase{"TrailingQuote", "\"노을\" ", "을", "이", "은", "로"},
        // Nothing to read: the form written with both in mind.
        ParticleCase{"Empty", "", "을", "이", "은", "으로"},
        ParticleCase{"OnlyMarks", "?!", "을", "이", "은", "으로"}),
    [](const ::testing::TestParamInfo<ParticleCase>& info) { return std::string(info.param.name); });

TEST(KoreanParticleTest, ReadsTheEndingOfTheLastReadableCharacter)
{
    using KoreanParticle::Ending;
    EXPECT_EQ(KoreanParticle::ending(u"노을"), Ending::rieul);
    EXPECT_EQ(KoreanParticle::ending(u"밤."), Ending::consonant);
    EXPECT_EQ(KoreanParticle::ending(u"낮이야기"), Ending::vowel);
    EXPECT_EQ(KoreanParticle::ending(u"..."), std::nullopt);
    // A letter the table cannot read (a kana) gives no ending instead of a guess.
    EXPECT_EQ(KoreanParticle::ending(u"テスト"), std::nullopt);
}

struct LeadingCase {
    const char* name;
    const char* text;
    bool found;
    Kind kind;
    int length;
};

class LeadingParticleTable : public ::testing::TestWithParam<LeadingCase> {};

TEST_P(LeadingParticleTable, FindsAParticleOnlyWhenItEndsThere)
{
    const LeadingCase& row = GetParam();
    const auto match = KoreanParticle::leadingParticle(QString::fromUtf8(row.text));
    ASSERT_EQ(match.has_value(), row.found);
    if (row.found) {
        EXPECT_EQ(match->kind, row.kind);
        EXPECT_EQ(match->length, row.length);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, LeadingParticleTable,
    ::testing::Values(LeadingCase{"DirectionLong", "으로 바뀌어요.", true, Kind::direction, 2},
                      LeadingCase{"DirectionShort", "로 바뀌어요.", true, Kind::direction, 1},
                      LeadingCase{"ObjectAtEnd", "를", true, Kind::object, 1},
                      LeadingCase{"SubjectBeforeMark", "이?", true, Kind::subject, 1},
                      LeadingCase{"TopicBeforeSpace", "은 준비됐어요", true, Kind::topic, 1},
                      // The copula is no particle: "이에요" goes on with another syllable.
                      LeadingCase{"Copula", "이에요.", false, Kind::subject, 0},
                      LeadingCase{"WordGoesOn", "가방", false, Kind::subject, 0},
                      LeadingCase{"NoParticle", " 바꾸기", false, Kind::subject, 0},
                      LeadingCase{"Empty", "", false, Kind::subject, 0}),
    [](const ::testing::TestParamInfo<LeadingCase>& info) { return std::string(info.param.name); });

struct LocalizedCase {
    const char* name;
    const char* key;
    const char* argument;
    const char* expected;
};

class LocalizedParticleTable : public ::testing::TestWithParam<LocalizedCase> {};

TEST_P(LocalizedParticleTable, FitsTheParticleAfterThePlaceholder)
{
    const LocalizedCase& row = GetParam();
    EXPECT_EQ(localized(row.key, QString::fromUtf8(row.argument)), QString::fromUtf8(row.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, LocalizedParticleTable,
    ::testing::Values(
        LocalizedCase{"MoodAfterRieul", "누르면 %1$@으로 바뀌어요.", "저녁 노을", "누르면 저녁 노을로 바뀌어요."},
        LocalizedCase{"MoodAfterNieun", "누르면 %1$@으로 바뀌어요.", "고요한 밤", "누르면 고요한 밤으로 바뀌어요."},
        LocalizedCase{"MoodAfterJieut", "누르면 %1$@으로 바뀌어요.", "포근한 낮", "누르면 포근한 낮으로 바뀌어요."},
        LocalizedCase{"ObjectAfterVowel", "%1$@을 골랐어요", "케이스", "케이스를 골랐어요"},
        // Only a particle right after the placeholder changes; "이에요" stays as written.
        LocalizedCase{"CopulaUntouched", "%1$@이에요", "고요한 밤", "고요한 밤이에요"}),
    [](const ::testing::TestParamInfo<LocalizedCase>& info) { return std::string(info.param.name); });

} // namespace
