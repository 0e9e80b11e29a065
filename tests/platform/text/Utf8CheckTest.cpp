// The UTF-8 check of whole files, both ways, against the standard's table of well-formed
// sequences: each sequence alone, at every place around the 32-byte blocks, and at the end.

#include "platform/text/Utf8Check.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

struct Sequence {
    const char* Bytes;
    bool Valid;
    std::size_t Longest; // when valid
};

constexpr Sequence Sequences[] = {
    {"A", true, 1},
    {"\xC2\x80", true, 2},
    {"\xDF\xBF", true, 2},
    {"\xE0\xA0\x80", true, 3},
    {"\xE3\x81\x82", true, 3}, // あ
    {"\xED\x9F\xBF", true, 3}, // the last before the surrogates
    {"\xEE\x80\x80", true, 3},
    {"\xEF\xBF\xBF", true, 3},
    {"\xF0\x90\x80\x80", true, 4},
    {"\xF3\xBF\xBF\xBF", true, 4},
    {"\xF4\x8F\xBF\xBF", true, 4}, // U+10FFFF
    {"\x80", false, 0},            // a continuation without a lead
    {"\xBF", false, 0},
    {"\xC0\x80", false, 0}, // overlong forms
    {"\xC1\xBF", false, 0},
    {"\xE0\x80\x80", false, 0},
    {"\xE0\x9F\xBF", false, 0},
    {"\xF0\x80\x80\x80", false, 0},
    {"\xF0\x8F\xBF\xBF", false, 0},
    {"\xED\xA0\x80", false, 0}, // surrogates
    {"\xED\xBF\xBF", false, 0},
    {"\xF4\x90\x80\x80", false, 0}, // beyond U+10FFFF
    {"\xF5\x80\x80\x80", false, 0},
    {"\xF7\xBF\xBF\xBF", false, 0},
    {"\xFE", false, 0},
    {"\xFF", false, 0},
    {"\xC2", false, 0}, // cut short
    {"\xC2\x41", false, 0},
    {"\xE3\x81", false, 0},
    {"\xE3\x81\x41", false, 0},
    {"\xE3\x41\x81", false, 0},
    {"\xF0\x90\x80", false, 0},
    {"\xF0\x90\x80\x41", false, 0},
    {"\xC2\x80\x80", false, 0}, // a continuation too many
    {"\xE3\x81\x82\x80", false, 0},
    {"\xF0\x90\x80\x80\x80", false, 0},
};

using Checker = std::function<Utf8Check(std::string_view)>;

std::vector<std::pair<const char*, Checker>> Checkers()
{
    std::vector<std::pair<const char*, Checker>> checkers{{"byte by byte", CheckUtf8ByteByByte}};
    if (ProcessorHasAvx2())
        checkers.emplace_back("AVX2", CheckUtf8Avx2);
    return checkers;
}

} // namespace

TEST(Utf8Check, EverySequenceAnywhereAroundTheBlocks)
{
    const std::string kana = "\xE3\x81\x82"; // before the sequence: ASCII, or kana up to a place
    for (const auto& [name, check] : Checkers()) {
        EXPECT_EQ(check("").Valid, true) << name;
        EXPECT_EQ(check("").Longest, 0u) << name;
        for (const Sequence& sequence : Sequences) {
            for (size_t before : {0, 1, 2, 3, 28, 29, 30, 31, 32, 33, 61, 62, 63, 64, 95}) {
                for (size_t after : {0, 1, 2, 31, 40}) {
                    for (bool kanaBefore : {false, true}) {
                        std::string text = kanaBefore ? std::string() : std::string(before, 'x');
                        while (kanaBefore && text.size() + kana.size() <= before)
                            text += kana;
                        text.resize(before, 'x');
                        text += sequence.Bytes;
                        text += std::string(after, 'z');
                        const Utf8Check got = check(text);
                        const std::string where = std::string(name) + ", " + std::to_string(before) + " bytes before (kana " +
                                                  std::to_string(kanaBefore) + "), " + std::to_string(after) + " after";
                        ASSERT_EQ(got.Valid, sequence.Valid) << where;
                        if (sequence.Valid) {
                            EXPECT_EQ(got.Longest, std::max(sequence.Longest, kanaBefore && before >= 3 ? size_t{3} : size_t{1}))
                                << where;
                        }
                    }
                }
            }
        }
    }
}

// Long Japanese text with one bad byte put at every place of a block, and cut at every place.
TEST(Utf8Check, OneBadByteOrACutAnywhereInLongText)
{
    std::string text;
    for (int i = 0; i < 40; ++i)
        text += "\xE6\xBC\xA2\xE5\xAD\x97 ok \xF0\x9F\x98\x80\n"; // 漢字 ok 😀
    for (const auto& [name, check] : Checkers()) {
        ASSERT_TRUE(check(text).Valid) << name;
        EXPECT_EQ(check(text).Longest, 4u) << name;
        for (size_t place = 64; place < 64 + 96; ++place) {
            std::string bad = text;
            bad[place] = '\xFF';
            EXPECT_FALSE(check(bad).Valid) << name << ", 0xFF at " << place;
        }
        // A cut inside a character is no UTF-8: a line is 漢 0..2, 字 3..5, " ok " 6..9, 😀
        // 10..13 and its end 14.
        for (size_t cut = 1; cut < 15; ++cut) {
            const bool inside = cut == 1 || cut == 2 || cut == 4 || cut == 5 || (cut >= 11 && cut <= 13);
            EXPECT_EQ(check(std::string_view(text).substr(0, 15 * 3 + cut)).Valid, !inside) << name << ", cut at " << cut;
        }
    }
}

// The two ways agree on short runs of bytes that the table's edges are made of.
TEST(Utf8Check, BothWaysAgreeOnRandomBytes)
{
    if (!ProcessorHasAvx2())
        GTEST_SKIP() << "the processor has no AVX2";
    const unsigned char edges[] = {0x00, 0x41, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0, 0xC1, 0xC2, 0xDF,
                                   0xE0, 0xE1, 0xEC, 0xED, 0xEE, 0xEF, 0xF0, 0xF1, 0xF3, 0xF4, 0xF5, 0xFF};
    std::mt19937 random(29);
    for (int round = 0; round < 200000; ++round) {
        std::string text(random() % 70, 'a');
        for (char& byte : text)
            byte = static_cast<char>(edges[random() % std::size(edges)]);
        const Utf8Check slow = CheckUtf8ByteByByte(text);
        const Utf8Check fast = CheckUtf8Avx2(text);
        ASSERT_EQ(fast.Valid, slow.Valid) << round;
        if (slow.Valid) {
            ASSERT_EQ(fast.Longest, slow.Longest) << round;
        }
    }
}
