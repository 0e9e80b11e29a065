// Japanese line breaking on a canvas measured in half cells: a half-width character (ASCII,
// half-width katakana) one unit, any other two, so a row of five cells is ten units in every code
// page.  Each case is a text and the rows it must break into ("|" between rows), read back from
// the drawn rows.

#include "PrevBox/layout/PageLayout.h"
#include "PrevBox/layout/PageSamples.h"
#include "PrevBox/layout/SourceLines.h"
#include "platform/text/TextMetrics.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

int HalfCells(char32_t codePoint)
{
    return codePoint < 0x80 || (codePoint >= 0xFF61 && codePoint <= 0xFF9F) ? 1 : 2;
}

class HalfCellMetrics : public TextMetrics {
public:
    int TextWidth(const TFont&, const CodePage& codePage, std::string_view bytes) override
    {
        int width = 0;
        for (size_t i = 0; i < bytes.size();) {
            const size_t length = codePage.CodePointLength(bytes, i);
            width += HalfCells(codePage.CodePointsOf(bytes.substr(i, length))[0]);
            i += length;
        }
        return width;
    }
    int TextHeight(const TFont&) override { return 1; }
    CharWidths* WidthsOf(const TFont&, const CodePage&) override { return nullptr; }
};

struct BreakCase {
    const char* text;     // UTF-8
    const char* expected; // the rows, "|" between them
    int hangRoom = 2;     // units right of the row a mark may hang into
};

// Five cells a row.
std::vector<BreakCase> BreakCases()
{
    return {
        // Closing brackets, hyphens, dividing punctuation, middle dots, iteration marks, the
        // prolonged sound mark and small kana do not begin a row: the last character moves with it.
        {"あいうえお」かき", "あいうえ|お」かき"},
        {"あいうえお）かき", "あいうえ|お）かき"},
        {"あいうえお’かき", "あいうえ|お’かき"},
        {"あいうえお‐かき", "あいうえ|お‐かき"},
        {"あいうえお～か", "あいうえ|お～か"},
        {"あいうえお？か", "あいうえ|お？か"},
        {"あいうえお！か", "あいうえ|お！か"},
        {"あいうえお・か", "あいうえ|お・か"},
        {"あいうえお：か", "あいうえ|お：か"},
        {"あいうえ時々か", "あいうえ|時々か"},
        {"あいうえおーか", "あいうえ|おーか"},
        {"あいうえおっか", "あいうえ|おっか"},
        {"あいうえおァか", "あいうえ|おァか"},
        {"あいうえおｰか", "あいうえ|おｰか"},
        {"あいうえおｯか", "あいうえ|おｯか"},
        {"あいうえお｣か", "あいうえ|お｣か"},
        // ASCII closing punctuation and quotes stay with what they follow, Japanese or Latin;
        // after a blank a quote opens and stays with what follows.
        {"あいうえお)か", "あいうえ|お)か"},
        {"あいうえお!か", "あいうえ|お!か"},
        {"ab cd efgh)", "ab cd |efgh)"},
        {"abcd efghi.", "abcd |efghi."},
        {"abcd efgh\"\"", "abcd |efgh\"\""},
        {"abc defgh's", "abc |defgh's"},
        {"abcdefg \"xy\"", "abcdefg |\"xy\""},
        {"abcdefgh \"x", "abcdefgh |\"x"},
        {"ab don't it", "ab don't |it"},
        {"abcde don't", "abcde |don't"},
        // An ASCII opening bracket does not end a row.
        {"abc def (ghij)", "abc def |(ghij)"},
        {"abc defg [hij]", "abc defg |[hij]"},
        // Digits joined by a slash, a colon or a hyphen are one run.
        {"あいう（5/12）", "あいう|（5/12）"},
        {"あいうえ12:30", "あいうえ|12:30"},
        {"あいうえ10-20", "あいうえ|10-20"},
        {"あいうえ1/2", "あいうえ|1/2"},
        // A run longer than a row breaks where the row is full instead of leaving it short.
        {"abc abcdefghijklmnop", "abc abcdef|ghijklmnop"},
        {"あいabcdefghijklmnop", "あいabcdef|ghijklmnop"},
        // The row's tab counts to its stop: "abcde" fits a row, so it moves on whole.
        {"\tabcde f", " |abcde f"},
        // Opening brackets do not end a row.
        {"あいうえ「おか", "あいうえ|「おか"},
        {"あいうえ（おか", "あいうえ|（おか"},
        // One full stop or comma hangs, when there is room for it.
        {"あいうえお。かき", "あいうえお。|かき"},
        {"あいうえお、かき", "あいうえお、|かき"},
        {"あいうえお．かき", "あいうえお．|かき"},
        {"あいうえお｡かき", "あいうえお｡|かき", 1},
        {"あいうえお。かき", "あいうえ|お。かき", 0},
        {"あいうえお。かき", "あいうえ|お。かき", 1},
        // Two marks cannot hang.
        {"あいうえお。」か", "あいうえ|お。」か"},
        {"あいうえお、、か", "あいうえ|お、、か"},
        // A mark that fits does not hang.
        {"あいうえ。かき", "あいうえ。|かき"},
        // Runs that stay together.
        {"あいうえ――か", "あいうえ|――か"},
        {"あいうえ……か", "あいうえ|……か"},
        {"あいうえ‥‥か", "あいうえ|‥‥か"},
        {"あいうえ3.14", "あいうえ|3.14"},
        {"あいう1,000円", "あいう|1,000円"},
        {"あいうえ50%", "あいうえ|50%"},
        {"あいうえ￥500", "あいうえ|￥500"},
        {"あいうえ$50", "あいうえ|$50"},
        {"hello world", "hello |world"},
        // A word wider than the row breaks where it fits.
        {"abcdefghijklmn", "abcdefghij|klmn"},
        // Nothing but prohibited characters: each row breaks where it fits; the last mark hangs.
        {"あ。。。。。。。。。。。。。。。。。。。。", "あ。。。。|。。。。。|。。。。。|。。。。。。"},
        {"あ。。。。。。。。。。。。。。。。。。。。", "あ。。。。|。。。。。|。。。。。|。。。。。|。", 0},
        // A mark that ends its line hangs with the line end.
        {"あいうえお。\r\nか", "あいうえお。|か"},
    };
}

// The rows `text` breaks into at five cells, "|" between them, in UTF-8.
std::string BrokenRows(const std::string& utf8, int hangRoom, const CodePage& codePage)
{
    TMetafile picture;
    TCanvas canvas(picture);
    canvas.Code = &codePage;
    LineSettings settings;
    settings.Kinsoku = true;
    settings.HangRoom = hangRoom;
    const std::string text = codePage.FromUtf8(utf8);
    const LayoutResult laidOut = DrawPage(canvas, text, TRect{0, 0, 9, 99}, 1, settings);
    EXPECT_EQ(laidOut.ByteCount, static_cast<int>(text.size())) << utf8; // every byte on the page
    std::string rows;
    for (const MetafileOp& op : picture.Ops) {
        if (!rows.empty())
            rows += '|';
        rows += codePage.ToUtf8(std::get<TextOp>(op).Text);
    }
    return rows;
}

class LineBreaking : public ::testing::Test {
protected:
    void SetUp() override { TextMetrics::SetCurrent(std::make_shared<HalfCellMetrics>()); }
    void TearDown() override { TextMetrics::SetCurrent(nullptr); }
};

TEST_F(LineBreaking, TableOfRowsInEveryCodePage)
{
    for (const char* encoding : {"windows-31j", "EUC-JP", "UTF-8"}) {
        const CodePage& codePage = CodePage::Named(encoding);
        for (const BreakCase& c : BreakCases()) {
            ASSERT_EQ(codePage.ToUtf8(codePage.FromUtf8(c.text)), c.text) << encoding << " lacks a character of " << c.text;
            EXPECT_EQ(BrokenRows(c.text, c.hangRoom, codePage), c.expected) << encoding << ": " << c.text;
        }
    }
}

// A UTF-8 file holds the wave dash and the em dash where Shift-JIS and EUC-JP decode to the
// full-width tilde and the horizontal bar.
TEST_F(LineBreaking, UnicodeFormsOfTheWaveDashAndTheDash)
{
    const CodePage& utf8 = CodePage::Utf8();
    EXPECT_EQ(BrokenRows("あいうえお〜か", 2, utf8), "あいうえ|お〜か");
    EXPECT_EQ(BrokenRows("あいうえ——か", 2, utf8), "あいうえ|——か");
    EXPECT_EQ(BrokenRows("あいうえ――か", 2, utf8), "あいうえ|――か");
}

TEST_F(LineBreaking, OffBreaksWhereTheRowIsFull)
{
    TMetafile picture;
    TCanvas canvas(picture);
    canvas.Code = &CodePage::Utf8();
    DrawPage(canvas, "あいうえお」かき", TRect{0, 0, 9, 99}, 1, LineSettings{});
    ASSERT_EQ(picture.Ops.size(), 2u);
    EXPECT_EQ(std::get<TextOp>(picture.Ops[1]).Text, "」かき");
}

// Every member of JLREQ's classes (Appendix A, with the half-width forms of the Shift-JIS set),
// each on its own: a member left out of a class breaks here.
TEST_F(LineBreaking, EveryMemberOfTheClassesKeepsItsRule)
{
    struct Class {
        const char* name;
        std::vector<const char*> members;
    };
    const Class notAtRowStart[] = {
        {"cl-02 closing brackets", {"’", "”", "）", "〕", "］", "｝", "〉", "》", "」", "』", "】", "｠", "〙", "〗", "»", "〟", "｣"}},
        {"cl-03 hyphens", {"‐", "〜", "゠", "–", "～"}},
        {"cl-04 dividing punctuation", {"？", "！", "‼", "⁇", "⁈", "⁉"}},
        {"cl-05 middle dots", {"・", "：", "；", "･"}},
        {"cl-09 iteration marks", {"ヽ", "ヾ", "ゝ", "ゞ", "々", "〻"}},
        {"cl-10 prolonged sound mark", {"ー", "ｰ"}},
        {"cl-11 small kana", {"ぁ", "ぃ", "ぅ", "ぇ", "ぉ", "っ", "ゃ", "ゅ", "ょ", "ゎ", "ゕ", "ゖ", "ァ", "ィ", "ゥ", "ェ", "ォ", "ッ",
                              "ャ", "ュ", "ョ", "ヮ", "ヵ", "ヶ", "ㇰ", "ㇱ", "ㇲ", "ㇳ", "ㇴ", "ㇵ", "ㇶ", "ㇷ", "ㇸ", "ㇹ", "ㇺ", "ㇻ",
                              "ㇼ", "ㇽ", "ㇾ", "ㇿ", "ｧ", "ｨ", "ｩ", "ｪ", "ｫ", "ｯ", "ｬ", "ｭ", "ｮ"}},
    };
    const Class hanging[] = {{"cl-06 full stops", {"。", "．", "｡"}}, {"cl-07 commas", {"、", "，", "､"}}};
    const Class notAtRowEnd[] = {
        {"cl-01 opening brackets", {"‘", "“", "（", "〔", "［", "｛", "〈", "《", "「", "『", "【", "｟", "〘", "〖", "«", "〝", "｢"}}};
    const CodePage& utf8 = CodePage::Utf8();
    for (const Class& c : notAtRowStart) {
        for (const char* member : c.members)
            EXPECT_EQ(BrokenRows(std::string("あいうえお") + member + "か", 2, utf8), std::string("あいうえ|お") + member + "か")
                << c.name << " " << member;
    }
    for (const Class& c : hanging) {
        for (const char* member : c.members)
            EXPECT_EQ(BrokenRows(std::string("あいうえお") + member + "かき", 2, utf8), std::string("あいうえお") + member + "|かき")
                << c.name << " " << member;
    }
    for (const Class& c : notAtRowEnd) {
        for (const char* member : c.members) {
            // A half-width bracket leaves a unit of the row: the row ends before it all the same.
            EXPECT_EQ(BrokenRows(std::string("あいうえ") + member + "おか", 2, utf8), std::string("あいうえ|") + member + "おか")
                << c.name << " " << member;
        }
    }
}

} // namespace
