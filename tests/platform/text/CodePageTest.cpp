#include "platform/text/CodePage.h"

#include <gtest/gtest.h>

TEST(CodePage, Windows31jLeadBytesAreTheShiftJisRanges)
{
    const CodePage& cp932 = CodePage::Ansi();
    EXPECT_TRUE(cp932.DbcsEnabled());
    for (int byte = 0; byte < 256; ++byte) {
        const bool expected = (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
        EXPECT_EQ(cp932.IsLeadByte(static_cast<unsigned char>(byte)), expected) << "byte " << byte;
    }
}

TEST(CodePage, ConvertsShiftJisBothWays)
{
    const CodePage& cp932 = CodePage::Ansi();
    EXPECT_EQ(cp932.ToUtf8("\x81\x7E"), "×");
    EXPECT_EQ(cp932.FromUtf8("漢字"), "\x8A\xBF\x8E\x9A");
    EXPECT_EQ(cp932.ToUtf8("\xB6\xC5"), "ｶﾅ"); // half-width katakana are single bytes
}

TEST(CodePage, InvalidBytesBecomeASubstituteInsteadOfFailing)
{
    const CodePage& cp932 = CodePage::Ansi();
    EXPECT_FALSE(cp932.ToUtf16("a\x81").empty()); // a lead byte without its trail byte
    EXPECT_EQ(cp932.ToUtf16("a\x81").front(), u'a');
}

TEST(CodePage, SingleByteCodePageHasNoLeadBytes)
{
    const CodePage latin("windows-1252");
    EXPECT_FALSE(latin.DbcsEnabled());
    for (int byte = 0; byte < 256; ++byte)
        EXPECT_FALSE(latin.IsLeadByte(static_cast<unsigned char>(byte)));
    EXPECT_EQ(latin.ToUtf8("\xE9"), "é");
}

TEST(CodePage, UnknownNameIsAnError)
{
    EXPECT_ANY_THROW(CodePage("no-such-code-page"));
}

// What one character is in each code page: the bytes a row never splits.
TEST(CodePage, CharacterLengthsInEachCodePage)
{
    struct Case {
        const char* codePage;
        std::string text;
        size_t length; // of the character at the text's first byte
    };
    const Case cases[] = {
        {"windows-31j", "\x8A\xBF", 2},         // 漢
        {"windows-31j", "\x81\x20", 2},         // a lead byte takes the byte after it, whatever it is
        {"windows-31j", "\xB6\xC5", 1},         // half-width katakana are single bytes
        {"windows-31j", "\x81", 1},             // a lead byte at the end stands alone
        {"UTF-8", "a", 1},
        {"UTF-8", "é", 2},
        {"UTF-8", "漢字", 3},
        {"UTF-8", "𠮷", 4},
        {"UTF-8", "\xE3\x81" "A", 1},           // a cut sequence: each byte on its own
        {"UTF-8", "\xC0\xAF", 1},               // an overlong slash
        {"UTF-8", "\xED\xA0\x80", 1},           // a surrogate
        {"UTF-8", "\xF4\x90\x80\x80", 1},       // beyond U+10FFFF
        {"UTF-8", "か\u3099き", 6},             // a combining mark stays with its base
        {"UTF-8", "e\u0301", 3},
        {"UTF-8", "葛\U000E0100x", 7},          // an ideographic variation sequence
        {"UTF-8", "\u2603\uFE0F", 6},           // a variation selector
        {"UTF-8", "👨\u200D👩\u200D👧x", 18},    // a zero-width joiner sequence
        {"UTF-8", "a\u200D\r\n", 4},            // a joiner never joins a line end
        {"EUC-JP", "\xB4\xC1", 2},              // 漢
        {"EUC-JP", "\x8E\xB6", 2},              // ｶ
        {"EUC-JP", "\x8F\xB0\xA1", 3},          // 丂, JIS X 0212
        {"EUC-JP", "\xA9\xA1", 1},              // a pair that stands for no character
        {"EUC-JP", "\xA1\x41", 1},              // a lead byte before a byte that is no trail byte
        {"EUC-JP", "\x8E\xE0", 1},              // no half-width katakana
        {"EUC-JP", "\x8F\xB0", 1},              // cut short
    };
    for (const Case& c : cases) {
        const CodePage& codePage = CodePage::Named(c.codePage);
        EXPECT_EQ(codePage.CharacterLength(c.text, 0), c.length) << c.codePage << " " << c.text;
    }
}

TEST(CodePage, EveryBadByteIsOneReplacementCharacter)
{
    const CodePage& utf8 = CodePage::Utf8();
    const std::string text = "a\xE3\x81" "b\xFF";
    std::u32string shown;
    for (size_t i = 0; i < text.size();) {
        const size_t length = utf8.CodePointLength(text, i);
        shown += utf8.CodePointsOf(text.substr(i, length));
        i += length;
    }
    EXPECT_EQ(shown, U"a\uFFFD\uFFFDb\uFFFD");
    const CodePage& euc = CodePage::Named("EUC-JP");
    EXPECT_EQ(euc.CodePointsOf("\xA1"), U"\uFFFD");
    EXPECT_EQ(euc.CodePointsOf("\x8F\xB0\xA1"), U"丂");
    EXPECT_EQ(euc.CodePointsOf("\x8E\xB6"), U"ｶ");
}

// Tab stops count columns as Shift-JIS does, whatever the code page.
TEST(CodePage, ColumnsAreThoseOfShiftJis)
{
    struct Case {
        const char* codePage;
        std::string text;
        size_t length;
        int columns;
    };
    const Case cases[] = {
        {"UTF-8", "a", 1, 1},
        {"UTF-8", "漢", 3, 2},
        {"UTF-8", "ｶ", 3, 1},          // one Shift-JIS byte
        {"UTF-8", "Ω", 2, 2},          // two Shift-JIS bytes
        {"UTF-8", "한", 3, 2},          // not in Shift-JIS, wide
        {"UTF-8", "é", 2, 2},          // not in Shift-JIS, ambiguous
        {"UTF-8", "ก", 3, 1},          // not in Shift-JIS, neutral
        {"UTF-8", "か\u3099", 6, 2},    // a mark adds no column
        {"UTF-8", "\xFF", 1, 2},       // shown as U+FFFD, ambiguous
        {"EUC-JP", "\x8E\xB6", 2, 1},
        {"EUC-JP", "\xB4\xC1", 2, 2},
        {"windows-31j", "\x8A\xBF", 1, 1}, // byte by byte, as a tab byte may follow a lead byte
    };
    for (const Case& c : cases) {
        const CodePage::HalfCellStep step = CodePage::Named(c.codePage).HalfCellsAt(c.text, 0);
        EXPECT_EQ(step.Length, c.length) << c.codePage << " " << c.text;
        EXPECT_EQ(step.HalfCells, c.columns) << c.codePage << " " << c.text;
    }
}

// Going back one character finds the start that going forward cut, wherever a character's bytes
// could also be read as another's: lead bytes as trail bytes, half-width katakana, bad bytes.
TEST(CodePage, PreviousCharacterStartAgreesWithTheForwardCut)
{
    struct Case {
        const char* encoding;
        std::string text;
    };
    const Case cases[] = {
        {"windows-31j", "\x88\x9F\x88\x9F" "a\x81\x81\x81\x81\xB1\x81\x40\x82\xA0\xE0\xE0\x9F\x9F" "b\x81"},
        {"windows-31j", "\x81\x81\x81\x81\x81\x81\x81\x81\x81\x81"},
        {"EUC-JP", "\xB4\xC1\xBB\xFA" "a\x8E\xB1\x8F\xB0\xA1\xA4\xA2\xFF\xA4" "b\x8E"},
        {"UTF-8", "漢字a\xCC\x81" "e\xCC\x81\xE2\x80\x8D\xF0\x9F\x98\x80\xFF" "b"},
        {"ISO-8859-1", "caf\xE9"},
    };
    for (const Case& c : cases) {
        const CodePage& codePage = CodePage::Named(c.encoding);
        for (size_t start = 0; start < c.text.size();) {
            const size_t end = start + codePage.CharacterLength(c.text, start);
            EXPECT_EQ(codePage.PreviousCharacterStart(c.text, end), start) << c.encoding << " at " << end;
            start = end;
        }
    }
}
