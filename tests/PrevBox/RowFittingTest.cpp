// Row fitting on a fixed-pitch canvas (every byte one unit) and on the real IPA Gothic at 600 dpi,
// where a half-width character is exactly 50 pixels and a full-width one 100: the same table of
// cases gives the same byte counts on both.

#include "PrevBox/layout/PageLayout.h"
#include "PrevBox/layout/PageSamples.h"
#include "PrevBox/layout/SourceLines.h"
#include "support/FixedPitch.h"

#include <gtest/gtest.h>

#include <random>

namespace {

std::string Sjis(const char* utf8)
{
    return CodePage::Ansi().FromUtf8(utf8);
}

// Fixed pitch that also remembers the width of every string it measured, and offers no table of
// character widths, so that every candidate row is measured as a string.
class LoggingFixedPitch : public FixedPitchMetrics {
public:
    using FixedPitchMetrics::FixedPitchMetrics;
    int TextWidth(const TFont& font, const CodePage& codePage, std::string_view bytes) override
    {
        const int width = FixedPitchMetrics::TextWidth(font, codePage, bytes);
        Widths.push_back(width);
        return width;
    }
    CharWidths* WidthsOf(const TFont&, const CodePage&) override { return nullptr; }
    std::vector<int> Widths;
};

// One unit per byte except the byte 0x88, which is three: "亜" (0x88 0x9F) is four units wide.
// Measured as strings (no table of character widths).
class WideAMetrics : public FixedPitchMetrics {
public:
    CharWidths* WidthsOf(const TFont&, const CodePage&) override { return nullptr; }
    int TextWidth(const TFont&, const CodePage&, std::string_view bytes) override
    {
        int width = 0;
        for (char byte : bytes)
            width += static_cast<unsigned char>(byte) == 0x88 ? 3 : 1;
        return width;
    }
};

TRect RowOfWidth(int width, int height = 1000)
{
    return TRect{0, 0, width - 1, height - 1};
}

std::vector<TextOp> TextOps(const TMetafile& picture)
{
    std::vector<TextOp> ops;
    for (const MetafileOp& op : picture.Ops)
        ops.push_back(std::get<TextOp>(op));
    return ops;
}

struct RowCase {
    const char* name;
    std::string text;
    int width;       // available width in half-width characters
    int tabSize;
    int expected;    // bytes the first row takes
};

std::vector<RowCase> RowCases()
{
    return {
        {"line wider than the row", "abcdefghijklmno\r\nxyz", 10, 8, 10},
        {"line that fits takes its CR LF", "abcdefghij\r\nxyz", 10, 8, 12},
        {"exact fit", "abcdefghij", 10, 8, 10},
        {"last line without CR LF", "abc", 10, 8, 3},
        {"empty line", "\r\nabc", 10, 8, 2},
        {"final tab is one blank", "a\tb\tc", 10, 8, 4},
        {"tab size 0 drops tabs", "\t\t\t\tabcdefghij\r\n", 10, 0, 16},
        {"tab size 32 at column 0", "\tab", 10, 32, 1},
        {"lone CR and LF are ordinary bytes", "a\rb\nc\r\n", 10, 8, 7},
        {"NUL ends the text", std::string("ab\0cd", 5), 10, 8, 2},
        {"break on a trail byte keeps the character", Sjis("漢字漢字漢字"), 10, 8, 10},
        {"break on a lead byte leaves it to the next row", Sjis("a漢字漢字漢字"), 10, 8, 9},
        // A mend (docs/design.md): held back, the lone lead byte would leave a row that takes nothing.
        {"lone lead byte before CR LF is taken alone", "ab\x8A\r\nxy", 10, 8, 5},
        {"lone lead byte at the end of the text is taken alone", "ab\x8A", 10, 8, 3},
        {"lead bytes by run count", "\x93\xFA\x93\xFA\x93\xFA", 3, 8, 2},
    };
}

} // namespace

TEST(RowFitting, TableOfCasesOnTheFixedPitchCanvas)
{
    ScopedFixedPitch pitch;
    for (const RowCase& c : RowCases()) {
        TMetafile picture;
        TCanvas canvas(picture);
        const LineSettings settings{0, c.tabSize};
        EXPECT_EQ(FitLine(canvas, c.text, RowOfWidth(c.width), 1, 1, settings).Consumed, c.expected) << c.name;
    }
}

TEST(RowFitting, TableOfCasesOnTheRealFontAt600Dpi)
{
    for (const RowCase& c : RowCases()) {
        TMetafile picture;
        TCanvas canvas(picture);
        canvas.Font.PixelsPerInch = 600;
        canvas.Font.Name = "ＭＳ ゴシック";
        canvas.Font.SetSize(12); // half-width 50 pixels
        const LineSettings settings{0, c.tabSize};
        EXPECT_EQ(FitLine(canvas, c.text, RowOfWidth(c.width * 50), 1, 1, settings).Consumed, c.expected) << c.name;
    }
}

TEST(RowFitting, BisectionProbesTheWorkedExampleCandidatesInOrder)
{
    auto metrics = std::make_shared<LoggingFixedPitch>();
    TextMetrics::SetCurrent(metrics);
    TMetafile picture;
    TCanvas canvas(picture);
    const int taken = FitLine(canvas, "abcdefghijklmno\r\n", RowOfWidth(10), 1, 1, LineSettings{}).Consumed;
    TextMetrics::SetCurrent(nullptr);
    EXPECT_EQ(taken, 10);
    // The prefix, "漢", then W(15) and the four probes W(8), W(11), W(9), W(10).
    EXPECT_EQ(metrics->Widths, (std::vector<int>{0, 2, 15, 8, 11, 9, 10}));
}

TEST(RowFitting, TabExampleContinuesAfterTheTab)
{
    ScopedFixedPitch pitch;
    TMetafile picture;
    TCanvas canvas(picture);
    const std::string line = "a\tb\tc";
    const LayoutResult result = DrawPage(canvas, line, RowOfWidth(10), 1, LineSettings{0, 8});
    EXPECT_EQ(result.ByteCount, 5);
    EXPECT_EQ(result.LineCount, 2);
    const auto ops = TextOps(picture);
    ASSERT_EQ(ops.size(), 2u);
    EXPECT_EQ(ops[0].Text, "a       b ");
    EXPECT_EQ(ops[1].Text, "c");
}

TEST(RowFitting, ExpandTabsCountsColumnsFromTheRowsFirstByte)
{
    EXPECT_EQ(ExpandTabs("a\tb", 8, CodePage::Ansi()), "a       b");
    EXPECT_EQ(ExpandTabs("abcdefgh\tx", 8, CodePage::Ansi()), "abcdefgh        x");
    EXPECT_EQ(ExpandTabs("\tx", 32, CodePage::Ansi()), std::string(32, ' ') + "x");
    EXPECT_EQ(ExpandTabs("ab\t", 4, CodePage::Ansi()), "ab ");
    EXPECT_EQ(ExpandTabs("a\tb\t", 0, CodePage::Ansi()), "ab");
    EXPECT_EQ(ExpandTabs(Sjis("漢\tx"), 4, CodePage::Ansi()), Sjis("漢") + "  x"); // a double-byte character is two columns
}

TEST(RowFitting, LineNumberPrefixes)
{
    struct Case { int setting, lineNo; const char* expected; };
    const Case cases[] = {
        {4, 7, "   7: "}, {-4, 7, "0007: "}, {4, 12345, "2345: "}, {2, 100, "00: "}, {3, 1234, "234: "},
        {-3, 1, "001: "}, {-8, 12, "00000012: "}, {1, 10, "0: "}, {0, 5, ""}, {9, 5, ""}, {-9, 5, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatLineNumber(c.lineNo, c.setting), c.expected) << c.setting << " " << c.lineNo;
}

TEST(RowFitting, LeadOrTrailIsDecidedFromTheRowsFirstByte)
{
    const CodePage& cp932 = CodePage::Ansi();
    // 日日: trail bytes 0xFA lie in the lead range too.
    const std::string bytes = "\x93\xFA\x93\xFA";
    EXPECT_EQ(cp932.CharacterStart(bytes, 0), 0u);
    EXPECT_EQ(cp932.CharacterStart(bytes, 1), 0u);
    EXPECT_EQ(cp932.CharacterStart(bytes, 2), 2u);
    EXPECT_EQ(cp932.CharacterStart(bytes, 3), 2u);
    EXPECT_EQ(cp932.CharacterStart("a\x93\xFA", 2), 1u);
    const CodePage latin("windows-1252");
    EXPECT_EQ(latin.CharacterStart(bytes, 1), 1u);
}

TEST(RowFitting, WithoutDoubleByteSupportRowsBreakAnywhere)
{
    ScopedFixedPitch pitch;
    const CodePage latin("windows-1252");
    TMetafile picture;
    TCanvas canvas(picture);
    canvas.Code = &latin;
    EXPECT_EQ(FitLine(canvas, Sjis("a漢字漢字漢字"), RowOfWidth(10), 1, 1, LineSettings{0, 8}).Consumed, 10);
}

// A mend (docs/design.md): held back, the wide character would leave a row that takes nothing.
TEST(RowFitting, CharacterWiderThanTheRowIsTakenWhole)
{
    TextMetrics::SetCurrent(std::make_shared<WideAMetrics>());
    TMetafile picture;
    TCanvas canvas(picture);
    const std::string line = Sjis("亜") + "\r\n" + Sjis("亜");
    const int taken = DrawLine(canvas, line, RowOfWidth(3), 1, 1, LineSettings{});
    const LayoutResult page = MeasurePage(canvas, line, RowOfWidth(3), 1, LineSettings{});
    TextMetrics::SetCurrent(nullptr);
    EXPECT_EQ(taken, 4);
    ASSERT_EQ(picture.Ops.size(), 1u);
    EXPECT_EQ(TextOps(picture)[0].Text, Sjis("亜"));
    EXPECT_EQ(page.ByteCount, 6);
    EXPECT_EQ(page.LineCount, 2);
}

TEST(RowFitting, NothingIsPlacedInAColumnTooNarrowOrTooLow)
{
    ScopedFixedPitch pitch(1, 10);
    TMetafile picture;
    TCanvas canvas(picture);
    const std::string text = "abc\r\n";
    // "漢" is 2 units, the prefix "1: " 3 more.
    EXPECT_EQ(MeasurePage(canvas, text, RowOfWidth(1, 100), 1, LineSettings{}).LineCount, 0);
    EXPECT_EQ(MeasurePage(canvas, text, RowOfWidth(4, 100), 1, LineSettings{1, 8}).ByteCount, 0);
    EXPECT_EQ(MeasurePage(canvas, text, RowOfWidth(5, 100), 1, LineSettings{1, 8}).ByteCount, 5);
    EXPECT_EQ(MeasurePage(canvas, text, RowOfWidth(10, 9), 1, LineSettings{}).ByteCount, 0);
    EXPECT_EQ(MeasurePage(canvas, text, RowOfWidth(10, 10), 1, LineSettings{}).ByteCount, 5);
    EXPECT_EQ(MeasurePage(canvas, "", RowOfWidth(10, 10), 1, LineSettings{}).ByteCount, 0);
    EXPECT_EQ(MeasurePage(canvas, std::string("\0a", 2), RowOfWidth(10, 10), 1, LineSettings{}).ByteCount, 0);
}

TEST(RowFitting, DrawingModeDrawsOneTextPerRowAtItsRowTop)
{
    ScopedFixedPitch pitch(1, 3);
    TMetafile picture;
    TCanvas canvas(picture);
    const TRect rect{7, 5, 7 + 9, 5 + 3 * 4 - 1}; // ten units wide, four rows high
    const std::string text = "abc\r\n\r\ndefghijklm\r\nnext page";
    const LayoutResult result = DrawPage(canvas, text, rect, 41, LineSettings{2, 8});
    // The prefix "41: " leaves 6 units: "defghijklm" wraps after "defghi".
    EXPECT_EQ(result.LineCount, 4);
    EXPECT_EQ(result.ByteCount, 5 + 2 + 6 + 6);
    const auto ops = TextOps(picture);
    ASSERT_EQ(ops.size(), 4u);
    const std::pair<int, std::string> expected[] = {{5, "41: abc"}, {8, "42: "}, {11, "43: defghi"}, {14, "44: jklm"}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(ops[i].X, 7);
        EXPECT_EQ(ops[i].Y, expected[i].first);
        EXPECT_EQ(ops[i].Text, expected[i].second);
    }
}

// Measuring notes each row's bytes, its line end included; drawing takes the rows where the
// lengths it is given end them, without measuring them, and measures the rows past them and a
// length longer than the text left.
TEST(RowFitting, DrawingTakesTheRowLengthsMeasuringNoted)
{
    ScopedFixedPitch pitch(1, 3);
    const TRect rect{7, 5, 7 + 9, 5 + 3 * 4 - 1}; // ten units wide, four rows high
    const std::string text = "abc\r\n\r\ndefghijklm\r\nnext page";
    TMetafile measuring;
    TCanvas measuringCanvas(measuring);
    RowLengths rows{99};
    MeasurePage(measuringCanvas, text, rect, 41, LineSettings{2, 8}, nullptr, &rows);
    EXPECT_EQ(rows, (RowLengths{5, 2, 6, 6}));

    auto drawn = [&](RowLengths given) {
        TMetafile picture;
        TCanvas canvas(picture);
        const LayoutResult result = DrawPage(canvas, text, rect, 41, LineSettings{2, 8}, &given);
        std::vector<std::string> texts;
        for (const TextOp& op : TextOps(picture))
            texts.push_back(op.Text);
        texts.push_back(std::to_string(result.ByteCount));
        return texts;
    };
    EXPECT_EQ(drawn({5, 2, 6, 6}), (std::vector<std::string>{"41: abc", "42: ", "43: defghi", "44: jklm", "19"}));
    // Lengths that end the third row early: the fourth, past them, is measured from there.
    EXPECT_EQ(drawn({5, 2, 3}), (std::vector<std::string>{"41: abc", "42: ", "43: def", "44: ghijkl", "16"}));
    EXPECT_EQ(drawn({5, 2, 3000}), (std::vector<std::string>{"41: abc", "42: ", "43: defghi", "44: jklm", "19"}));
}

TEST(RowFitting, LineLengthStopsAtCrLfOrTheEnd)
{
    EXPECT_EQ(LineLength("abc\r\nd"), 3);
    EXPECT_EQ(LineLength("a\rb\nc"), 5);
    EXPECT_EQ(LineLength(""), 0);
    EXPECT_EQ(LineLength("\r\n"), 0);
    EXPECT_EQ(LineLength(std::string("ab\0c", 4)), 2);
}

namespace {

// Random text: valid Shift-JIS characters, or any bytes but NUL; with short and long lines.
std::string RandomText(std::mt19937& random, bool validShiftJis)
{
    std::uniform_int_distribution<int> length(0, 400);
    std::uniform_int_distribution<int> byte(1, 255);
    std::uniform_int_distribution<int> kind(0, 9);
    std::string text;
    const int size = length(random);
    while (static_cast<int>(text.size()) < size) {
        const int k = kind(random);
        if (k == 0) {
            text += "\r\n";
        } else if (!validShiftJis) {
            text += static_cast<char>(byte(random));
        } else if (k < 5) {
            text += static_cast<char>(std::uniform_int_distribution<int>(0x20, 0x7E)(random));
        } else if (k == 5) {
            text += '\t';
        } else {
            const int lead = std::uniform_int_distribution<int>(0x88, 0x9F)(random);
            int trail = std::uniform_int_distribution<int>(0x40, 0xFC)(random);
            if (trail == 0x7F)
                trail = 0x80;
            text += static_cast<char>(lead);
            text += static_cast<char>(trail);
        }
    }
    return text;
}

// The positions at which characters begin, parsing a valid Shift-JIS text from its first byte.
std::vector<bool> CharacterStarts(const std::string& text)
{
    std::vector<bool> starts(text.size() + 1, false);
    for (size_t i = 0; i < text.size();) {
        starts[i] = true;
        i += CodePage::Ansi().IsLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1;
    }
    starts[text.size()] = true;
    return starts;
}

} // namespace

TEST(RowFitting, RandomTextsTileIntoPagesWithoutSplittingCharacters)
{
    ScopedFixedPitch pitch(1, 1);
    for (unsigned seed = 1; seed <= 300; ++seed) {
        std::mt19937 random(seed);
        const bool valid = seed % 2 == 0;
        const std::string text = RandomText(random, valid);
        const std::vector<bool> starts = CharacterStarts(text);
        const LineSettings settings{static_cast<int>(seed % 17) - 8, static_cast<int>(seed % 33)};
        const int width = 2 + static_cast<int>(seed % 40) + static_cast<int>(FormatLineNumber(1, settings.LineNumber).size());
        const TRect rect = RowOfWidth(width, 1 + static_cast<int>(seed % 7));

        size_t offset = 0;
        int lineNo = 1;
        while (offset < text.size()) {
            TMetafile picture;
            TCanvas canvas(picture);
            const std::string_view rest = std::string_view(text).substr(offset);
            const LayoutResult page = MeasurePage(canvas, rest, rect, lineNo, settings);
            ASSERT_GT(page.ByteCount, 0) << "seed " << seed << " at " << offset;
            // Drawing the page consumes exactly what measuring took, row by row.
            size_t rowOffset = offset;
            for (int row = 1; row <= page.LineCount; ++row) {
                const int taken = DrawLine(canvas, std::string_view(text).substr(rowOffset), rect, row, lineNo + row - 1, settings);
                ASSERT_GT(taken, 0);
                rowOffset += static_cast<size_t>(taken);
                if (valid) {
                    ASSERT_TRUE(starts[rowOffset]) << "seed " << seed << ": a row ends inside a character at " << rowOffset;
                }
            }
            ASSERT_EQ(rowOffset, offset + static_cast<size_t>(page.ByteCount)) << "seed " << seed;
            offset += static_cast<size_t>(page.ByteCount);
            lineNo += page.LineCount;
        }
        EXPECT_EQ(offset, text.size());
    }
}

// A row never splits a character of the text's code page, nor begins with what belongs to the
// character before it.  Fixed pitch: every byte one unit, so the bisection's cut falls where the
// row's width says.
TEST(RowFitting, RowsEndBetweenCharactersInEveryCodePage)
{
    ScopedFixedPitch pitch;
    struct Case {
        const char* what;
        const char* codePage;
        std::string line;
        int width;
        int taken;
    };
    const Case cases[] = {
        {"UTF-8 kanji cut after its second byte", "UTF-8", "aa漢字", 4, 2},
        {"UTF-8 kanji cut after its first byte", "UTF-8", "aa漢字", 6, 5},
        {"a combining mark stays with its base", "UTF-8", "aか\u3099b", 5, 1},
        {"a base with its mark wider than the row is taken whole", "UTF-8", "か\u3099b", 4, 6},
        {"an ideographic variation sequence stays whole", "UTF-8", "a葛\U000E0100x", 6, 1},
        {"a zero-width joiner sequence stays whole", "UTF-8", "a👨\u200D👩b", 9, 1},
        {"a bad byte is a character of its own", "UTF-8", "ab\xE3\x81z", 3, 3},
        {"EUC-JP JIS X 0212 stays whole", "EUC-JP", "a\x8F\xB0\xA1" "b", 3, 1},
        {"EUC-JP half-width katakana stays whole", "EUC-JP", "a\x8E\xB6" "b", 2, 1},
    };
    for (const Case& c : cases) {
        TMetafile picture;
        TCanvas canvas(picture);
        canvas.Code = &CodePage::Named(c.codePage);
        EXPECT_EQ(DrawLine(canvas, c.line, RowOfWidth(c.width), 1, 1, LineSettings{}), c.taken) << c.what;
        ASSERT_EQ(picture.Ops.size(), 1u) << c.what;
        EXPECT_EQ(TextOps(picture)[0].Text, c.line.substr(0, static_cast<size_t>(c.taken))) << c.what;
    }
}

// Tab stops in a UTF-8 text fall where they fall in its Shift-JIS twin: a kanji two columns,
// a half-width katakana one, never its three bytes.
TEST(RowFitting, TabsCountShiftJisColumnsInUtf8)
{
    EXPECT_EQ(ExpandTabs("漢\tx", 4, CodePage::Utf8()), "漢  x");
    EXPECT_EQ(ExpandTabs("ｶ\tx", 4, CodePage::Utf8()), "ｶ   x");
    EXPECT_EQ(ExpandTabs("か\u3099\tx", 4, CodePage::Utf8()), "か\u3099  x");
    EXPECT_EQ(ExpandTabs("\x8E\xB6\tx", 4, CodePage::Named("EUC-JP")), "\x8E\xB6   x");
}

// With form feeds on, a form feed ends its line and the page: pages of four rows of ten units,
// each page's bytes and rows.  Off, it is a byte like any other.
TEST(RowFitting, AFormFeedEndsThePage)
{
    ScopedFixedPitch pitch(1, 3);
    struct Case {
        const char* name;
        std::string text;
        bool formFeed;
        bool vertical;
        std::vector<std::pair<int, int>> pages; // bytes, rows
    };
    const std::string sjisA = CodePage::Ansi().FromUtf8("あ");
    const std::string sjisI = CodePage::Ansi().FromUtf8("い");
    const Case cases[] = {
        {"in a line", "ab\fcd", true, false, {{3, 1}, {2, 1}}},
        {"with its CR LF", "ab\f\r\ncd", true, false, {{5, 1}, {2, 1}}},
        {"at a line's start", "ab\r\n\fcd\r\nef", true, false, {{5, 2}, {6, 2}}},
        {"at the page's start: an empty row", "\fab", true, false, {{3, 2}}},
        {"two: the second starts its page", "ab\f\fcd", true, false, {{3, 1}, {3, 2}}},
        {"off: a byte", "ab\fcd", false, false, {{5, 1}}},
        {"in a column", sjisA + "\f" + sjisI, true, true, {{3, 1}, {2, 1}}},
    };
    for (const Case& c : cases) {
        LineSettings settings;
        settings.FormFeed = c.formFeed;
        settings.Vertical = c.vertical;
        std::vector<std::pair<int, int>> pages;
        std::string_view rest = c.text;
        std::string drawn;
        while (!rest.empty() && pages.size() < 10) {
            TMetafile picture;
            TCanvas canvas(picture);
            const LayoutResult page = DrawPage(canvas, rest, TRect{0, 0, 9, 11}, 1, settings);
            pages.emplace_back(page.ByteCount, page.LineCount);
            for (const TextOp& op : TextOps(picture))
                drawn += op.Text;
            rest.remove_prefix(static_cast<size_t>(std::max(page.ByteCount, 1)));
        }
        EXPECT_EQ(pages, c.pages) << c.name;
        EXPECT_EQ(drawn.find('\f') == std::string::npos, c.formFeed) << c.name; // never drawn
    }
    EXPECT_EQ(LineLength("ab\fcd", true), 2);
    EXPECT_EQ(LineLength("ab\fcd"), 5);
}
