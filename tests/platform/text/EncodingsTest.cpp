#include "platform/text/CodePage.h"
#include "platform/text/Encodings.h"

#include <gtest/gtest.h>

namespace {

std::string In(const char* encoding, const std::string& utf8)
{
    return CodePage::Named(encoding).FromUtf8(utf8);
}

const std::string TwoLines = "日本語のテキスト。\r\n二行目もある。\r\n";

// About 200 KB of dense Japanese text in `encoding` whose character `character` begins at byte
// `start`: the filler is cut where the character that holds byte `start` begins and padded with
// ASCII up to `start`.
std::string DenseTextWithCharacterAt(const char* encoding, size_t start, const std::string& character)
{
    const std::string line = In(encoding, "日本語の文章を書いています。漢字と仮名が続く行です\r\n");
    std::string filler;
    while (filler.size() < 210 * 1024)
        filler += line;
    const size_t cut = CodePage::Named(encoding).CharacterStart(filler, start);
    std::string text = filler.substr(0, cut);
    text.append(start - cut, 'x');
    return text + In(encoding, character) + filler.substr(0, 200 * 1024);
}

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
        {"UTF-8 of two bytes only", "caf\xC3\xA9\r\n", "UTF-8"},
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

// Valid UTF-8 without a sequence of three bytes: the characters of the UTF-8 reading decide.
TEST(Encodings, TwoByteUtf8IsUtf8WhereItReadsAsAnAlphabetAndShiftJisWhereItReadsAsKatakana)
{
    struct Case {
        const char* what;
        std::string bytes;
        const char* expected;
    };
    const Case cases[] = {
        {"a Spanish name and a copyright sign", "Copyright \u00A9 2016 Jos\u00E9 Rinc\u00F3n\n", "UTF-8"},
        {"a header's first line", "// \u00A9 2016 and later: Unicode, Inc.\n", "UTF-8"},
        {"French", "Le na\u00EFf gar\u00E7on a d\u00E9j\u00E0 mang\u00E9.\n", "UTF-8"},
        {"German", "Gr\u00FC\u00DFe aus M\u00FCnchen\n", "UTF-8"},
        {"Greek", "\u0395\u03BB\u03BB\u03AC\u03B4\u03B1 \u03BA\u03B1\u03B9 \u03BA\u03CC\u03C3\u03BC\u03BF\u03C2\r\n", "UTF-8"},
        {"Cyrillic", "\u0420\u043E\u0441\u0441\u0438\u044F, 25\u00B0C\n", "UTF-8"},
        {"symbols among ASCII", "3 \u00D7 4 \u00B1 0.5, 90\u00B0\n", "UTF-8"},
        {"a Greek letter in a formula", "roll-off factor \u03B1=35%\n", "UTF-8"},
        {"one Italian word", "\u00E8\n", "windows-31j"},
        {"half-width katakana words", In("windows-31j", "\uFF8F\uFF72\uFF85\uFF7D \uFF8A\uFF72\uFF83\uFF78\r\n"), "windows-31j"},
        {"katakana outvote one name", In("windows-31j", "\uFF8F\uFF72\uFF85\uFF7D \uFF8A\uFF72\uFF83\uFF78 caf") + "\xC3\xA9\r\n", "windows-31j"},
        {"a C1 control", "a\xC2\x85" "b\n", "windows-31j"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DetectEncoding(c.bytes), c.expected) << c.what;
}

// The detector reads the first 65,536 bytes (offsets 0 to 65535); where that end falls inside a
// character, the cut is no evidence against the encoding.
TEST(Encodings, LargeFilesAreJudgedOnWholeCharacters)
{
    struct Case {
        const char* what;
        const char* encoding;
        size_t start; // of the character that holds byte 65535
        const char* character;
    };
    const Case cases[] = {
        {"EUC-JP, byte 65535 a character's first", "EUC-JP", 65535, "字"},
        {"EUC-JP, byte 65535 a character's second", "EUC-JP", 65534, "字"},
        {"EUC-JP, byte 65535 the second of three (JIS X 0212)", "EUC-JP", 65534, "丂"},
        {"EUC-JP, byte 65535 the third of three (JIS X 0212)", "EUC-JP", 65533, "丂"},
        {"UTF-8, byte 65535 a character's first", "UTF-8", 65535, "字"},
        {"UTF-8, byte 65535 a character's second", "UTF-8", 65534, "字"},
        {"UTF-8, byte 65535 a character's third", "UTF-8", 65533, "字"},
    };
    for (const Case& c : cases) {
        const std::string text = DenseTextWithCharacterAt(c.encoding, c.start, c.character);
        ASSERT_EQ(text.substr(c.start, In(c.encoding, c.character).size()), In(c.encoding, c.character)) << c.what;
        EXPECT_EQ(DetectEncoding(text), c.encoding) << c.what;
    }
}

TEST(Encodings, EditorsDeclarationsNameTheEncodingWhereTheBytesBearThemOut)
{
    const std::string shortEucJp = In("EUC-JP", "漢字\n");
    ASSERT_EQ(DetectEncoding(shortEucJp), "windows-31j"); // too short for the detector to be sure
    const std::string tenLines = "1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n";
    struct Case {
        const char* what;
        std::string bytes;
        const char* expected;
    };
    const Case cases[] = {
        {"Emacs, first line", "-*- coding: euc-jp -*-\n" + shortEucJp, "EUC-JP"},
        {"Emacs, second line after #!", "#!/bin/sh\n# -*- mode: sh; coding: euc-japan-unix -*-\n" + shortEucJp, "EUC-JP"},
        {"Python's form", "# coding=euc-jp\n" + shortEucJp, "EUC-JP"},
        {"vim, last line", shortEucJp + "# vim: set ts=4 fenc=euc-jp :\n", "EUC-JP"},
        {"vim, first line, long name", "/* vim: set fileencoding=euc-jp: */\n" + shortEucJp, "EUC-JP"},
        {"Shift-JIS declared over bytes that are also UTF-8", "# coding: cp932\n日本\n", "windows-31j"},
        {"declared UTF-8, bytes Shift-JIS", "-*- coding: utf-8 -*-\n" + In("windows-31j", TwoLines), "windows-31j"},
        {"declared EUC-JP, bytes UTF-8", "-*- coding: euc-jp -*-\n" + TwoLines, "UTF-8"},
        {"an unknown name", "-*- coding: latin-1 -*-\n" + shortEucJp, "windows-31j"},
        {"Emacs on the third line", "a\nb\n-*- coding: euc-jp -*-\n" + shortEucJp, "windows-31j"},
        {"vim in the middle", tenLines + "vim: fenc=euc-jp\n" + shortEucJp + tenLines, "windows-31j"},
        {"fenc outside a modeline", "fenc=euc-jp\n" + shortEucJp, "windows-31j"},
        {"vim after a tab", shortEucJp + "x\tvim: set fenc=euc-jp :\n", "EUC-JP"},
        {"vim inside a word", shortEucJp + "xvim: set fenc=euc-jp :\n", "windows-31j"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DetectEncoding(c.bytes), c.expected) << c.what;
}

TEST(Encodings, Utf16WithoutAByteOrderMarkIsRecognisedByItsZeros)
{
    const std::string japaneseOnly = "日本語のテキスト。\r\n　一行目と二行目。\r\n";
    std::string tie;
    for (int i = 0; i < 40; ++i)
        tie += "\x30\x42";
    tie += std::string("\x4E\x00\x00\x0A\x0A\x30", 6);
    struct Case {
        const char* what;
        std::string bytes;
        const char* expected;
    };
    const Case cases[] = {
        {"Japanese and ASCII, little-endian", In("UTF-16LE", "title: " + TwoLines), "UTF-16LE"},
        {"Japanese and ASCII, big-endian", In("UTF-16BE", "title: " + TwoLines), "UTF-16BE"},
        {"Japanese with line ends only, little-endian", In("UTF-16LE", japaneseOnly), "UTF-16LE"},
        {"Japanese with line ends only, big-endian", In("UTF-16BE", japaneseOnly), "UTF-16BE"},
        {"ASCII only, big-endian", In("UTF-16BE", "plain text\r\n"), "UTF-16BE"},
        {"Shift-JIS with a stray zero byte", In("windows-31j", TwoLines) + std::string(1, '\0') + "ab", "windows-31j"},
        {"binary with runs of zeros", std::string("\x7F" "ELF\x02\x01\x01\0\0\0\0\0", 12), "windows-31j"},
        {"an odd number of bytes", In("UTF-16LE", "plain text\r\n") + "x", "windows-31j"},
        {"no line end", In("UTF-16BE", "plain text"), "windows-31j"},
        {"a zero byte first", std::string("\0a", 2), "windows-31j"},
        // As many units read as Japanese text in either order (あ is U+3042 or U+4230, 一 U+4E00 or
        // "N", 0x0A30 nothing or 《): where the zeros fall decides, one high, one low: big-endian.
        {"a tie of the byte orders", tie, "UTF-16BE"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DetectEncoding(c.bytes), c.expected) << c.what;
    EXPECT_EQ(Decode(In("UTF-16BE", japaneseOnly), "UTF-16BE").Bytes, japaneseOnly);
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
        {"iso-2022-jp", "ISO-2022-JP"}, {"utf-16", "UTF-16"},  {"latin1", "ISO-8859-1"}, {"", ""},
        {"CP1252", "windows-1252"}, {"gbk", "GB18030"}, {"Big5", "Big5"}, {"EUC-KR", "EUC-KR"}, {"koi8-r", ""},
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
        {"Rinc\xF3n \xA9 \xB0\r\n", "ISO-8859-1", "Rinc\u00F3n \u00A9 \u00B0\r\n", "UTF-8"},
        {"\x93quoted\x94 \x80 \x96", "windows-1252", "\u201Cquoted\u201D \u20AC \u2013", "UTF-8"},
        {"\xD6\xD0\xCE\xC4\x81\x30\x81\x30", "GB18030", "\u4E2D\u6587\u0080", "UTF-8"},
        {"\xA4\xA4\xA4\xE5", "Big5", "\u4E2D\u6587", "UTF-8"},
        {"\xC7\xD1\xB1\xB9\xBE\xEE", "EUC-KR", "\uD55C\uAD6D\uC5B4", "UTF-8"},
    };
    for (const Case& c : cases) {
        const DecodedText decoded = Decode(c.bytes, c.encoding);
        EXPECT_EQ(decoded.Bytes, c.text) << c.encoding;
        EXPECT_EQ(decoded.Code->Name(), c.codePage) << c.encoding;
    }
}
