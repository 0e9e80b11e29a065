// The same text in every encoding a file can come in lays out as its Shift-JIS twin: the same
// pages, and on every sheet the same rows at the same places showing the same characters.  Real
// fonts on the test server's default printer; the text is read as a file is (detected, decoded).

#include "PrevBox/PrevBox.h"
#include "platform/text/Encodings.h"
#include "support/BoxFixture.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Kanji, kana, ASCII, half-width katakana and tabs, in lines that wrap in a half-page column at
// every place a row can end.
std::string TwinText()
{
    const std::vector<std::string> pieces = {"日本語", "の", "テキスト", "。", "ｶﾀｶﾅ", "\t", "ABC", " ", "abc", "123",
                                             "　", "漢字", "とかな", "、", "English words", "行"};
    std::mt19937 random(17);
    std::string utf8;
    for (int line = 1; line <= 120; ++line) {
        utf8 += "第" + std::to_string(line) + "行";
        const int count = std::uniform_int_distribution<int>(0, 60)(random);
        for (int i = 0; i < count; ++i)
            utf8 += pieces[std::uniform_int_distribution<size_t>(0, pieces.size() - 1)(random)];
        utf8 += "\r\n";
    }
    return utf8;
}

struct Sheet {
    int X;
    int Y;
    std::string Utf8;
    bool operator==(const Sheet&) const = default;
};

// Every text of every sheet, in UTF-8, with its place.
std::vector<Sheet> SheetsOf(TPreviewBox& box, const CodePage& bodyCodePage)
{
    std::vector<Sheet> texts;
    for (int page = 1; page <= box.PageCount(); page += box.Partition()) {
        for (const PlacedText& text : TextsOf(*box.RenderSheet(page))) {
            const bool header = text.Y < 0 || text.X < 0; // never: every text is inside the printable area
            EXPECT_FALSE(header);
            texts.push_back({text.X, text.Y, bodyCodePage.ToUtf8(text.Text)});
        }
    }
    return texts;
}

std::string WithUtf16Bom(const std::string& utf8, bool littleEndian)
{
    const std::u16string units = CodePage::Utf8().ToUtf16(utf8);
    std::string bytes = littleEndian ? "\xFF\xFE" : "\xFE\xFF";
    for (char16_t unit : units) {
        const char high = static_cast<char>(unit >> 8);
        const char low = static_cast<char>(unit & 0xFF);
        bytes += littleEndian ? std::string{low, high} : std::string{high, low};
    }
    return bytes;
}

} // namespace

TEST(EncodingTwins, EveryEncodingLaysOutAsTheShiftJisTwin)
{
    const std::string utf8 = TwinText();
    TPreviewBox twin;
    twin.SetPartition(2);
    twin.SetPrintOption(0); // the header's file name and date are not the text's
    twin.SetText(CodePage::Ansi().FromUtf8(utf8));
    ASSERT_GE(twin.PageCount(), 3);
    const std::vector<Sheet> expected = SheetsOf(twin, CodePage::Ansi());

    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"UTF-8", utf8},
        {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF" + utf8},
        {"EUC-JP", CodePage::Named("EUC-JP").FromUtf8(utf8)},
        {"ISO-2022-JP (half-width katakana shifted out)", CodePage::Named("JIS7").FromUtf8(utf8)},
        {"UTF-16LE with a byte-order mark", WithUtf16Bom(utf8, true)},
        {"UTF-16BE with a byte-order mark", WithUtf16Bom(utf8, false)},
    };
    for (const Case& c : cases) {
        const DecodedText decoded = Decode(c.bytes, DetectEncoding(c.bytes));
        const CodePage& codePage = *decoded.Code;
        TPreviewBox box;
        box.SetPartition(2);
        box.SetPrintOption(0);
        box.SetDocument(decoded.Bytes, codePage);
        EXPECT_EQ(box.PageCount(), twin.PageCount()) << c.what;
        EXPECT_EQ(box.LineCount(), twin.LineCount()) << c.what;
        const std::vector<Sheet> sheets = SheetsOf(box, codePage);
        ASSERT_EQ(sheets.size(), expected.size()) << c.what;
        for (size_t i = 0; i < sheets.size(); ++i)
            ASSERT_EQ(sheets[i], expected[i]) << c.what << ", text " << i << ": " << sheets[i].Utf8 << " / " << expected[i].Utf8;
    }
}
