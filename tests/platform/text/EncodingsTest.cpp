#include "platform/text/CodePage.h"
#include "platform/text/Encodings.h"

#include <gtest/gtest.h>

namespace {

std::string In(const char* encoding, const std::string& utf8)
{
    return CodePage::Named(encoding).FromUtf8(utf8);
}

const std::string TwoLines = "日本語のテキスト。\r\n二行目もある。\r\n";

} // namespace

TEST(Encodings, DetectionTable)
{
    struct Case {
        const char* what;
        std::string bytes;
        const char* expected;
    };
    const Case cases[] = {
        {"empty", "", "windows-31j"},
        {"ASCII only", "plain text\r\n", "windows-31j"},
        {"two lines of Shift-JIS", In("windows-31j", TwoLines), "windows-31j"},
        {"half-width katakana that look like two-byte UTF-8", In("windows-31j", "ﾃｱ ﾃｱ\r\n"), "windows-31j"},
        {"half-width katakana", In("windows-31j", "ｶﾀｶﾅ ﾃｷｽﾄ\r\n"), "windows-31j"},
        {"two lines of UTF-8", TwoLines, "UTF-8"},
        {"UTF-8 of two bytes only", "caf\xC3\xA9\r\n", "windows-31j"},
        {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF" "abc", "UTF-8"},
        {"UTF-8 with a bad byte", TwoLines + "\xFF", "windows-31j"},
        {"two lines of EUC-JP", In("EUC-JP", TwoLines), "EUC-JP"},
        {"EUC-JP with JIS X 0212", In("EUC-JP", "丂と丄の字。日本語の文章です。\r\n"), "EUC-JP"},
        {"EUC-JP half-width katakana", In("EUC-JP", "ｶﾀｶﾅと日本語の文章です。\r\n"), "EUC-JP"},
        {"ISO-2022-JP", In("ISO-2022-JP", TwoLines), "ISO-2022-JP"},
        {"UTF-16 little-endian", std::string("\xFF\xFE" "a\0b\0", 6), "UTF-16LE"},
        {"UTF-16 big-endian", std::string("\xFE\xFF\0a\0b", 6), "UTF-16BE"},
        {"random high bytes", "\x80\x80\xFD\xFE", "windows-31j"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DetectEncoding(c.bytes), c.expected) << c.what;
}

TEST(Encodings, NamesAndAliases)
{
    struct Case {
        const char* name;
        const char* expected;
    };
    const Case cases[] = {
        {"sjis", "windows-31j"}, {"Shift_JIS", "windows-31j"}, {"CP932", "windows-31j"}, {"windows-31j", "windows-31j"},
        {"euc-jp", "EUC-JP"},    {"EUCJP", "EUC-JP"},          {"utf-8", "UTF-8"},       {"UTF8", "UTF-8"},
        {"iso-2022-jp", "ISO-2022-JP"}, {"utf-16", "UTF-16"},  {"latin1", ""},           {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EncodingNamed(c.name), c.expected) << c.name;
}

TEST(Encodings, DecodingGivesACodePageTheLayoutReads)
{
    struct Case {
        std::string bytes;
        const char* encoding;
        std::string text;
        const char* codePage;
    };
    const Case cases[] = {
        {In("windows-31j", TwoLines), "windows-31j", In("windows-31j", TwoLines), "windows-31j"},
        {In("EUC-JP", TwoLines), "EUC-JP", In("EUC-JP", TwoLines), "EUC-JP"},
        {"\xEF\xBB\xBF" + TwoLines, "UTF-8", TwoLines, "UTF-8"},
        {In("ISO-2022-JP", TwoLines), "ISO-2022-JP", TwoLines, "UTF-8"},
        {std::string("\xFF\xFE\xE5\x65\x2C\x67\r\0\n\0", 10), "UTF-16LE", "日本\r\n", "UTF-8"},
        {std::string("\xFE\xFF\x65\xE5\x67\x2C", 6), "UTF-16BE", "日本", "UTF-8"},
        {std::string("\xFE\xFF\x65\xE5\x67\x2C", 6), "UTF-16", "日本", "UTF-8"},
        {std::string("\x3D\xD8", 2), "UTF-16LE", "\uFFFD", "UTF-8"}, // a lone surrogate
    };
    for (const Case& c : cases) {
        const DecodedText decoded = Decode(c.bytes, c.encoding);
        EXPECT_EQ(decoded.Bytes, c.text) << c.encoding;
        EXPECT_EQ(decoded.CodePageName, c.codePage) << c.encoding;
    }
}
