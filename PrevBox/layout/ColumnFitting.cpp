#include "PrevBox/layout/ColumnFitting.h"

#include "PrevBox/layout/LineBreakRules.h"
#include "platform/text/VerticalGlyphs.h"

#include <algorithm>
#include <map>

namespace {

// The column's measures: an upright character's advance and the distance between columns.
struct ColumnMeasures {
    int Em;    // "漢" across: each upright character's advance down the column
    int Pitch; // a row's height ("漢字"): from one column to the next
    int Cell;  // a turned text's cell height, centred on the column
};

ColumnMeasures MeasuresOf(TCanvas& canvas)
{
    const RowSamples& samples = RowSamplesOf(*canvas.Code);
    const int pitch = canvas.TextHeight(samples.Kanji);
    return {canvas.TextWidth(samples.Kan), pitch, pitch};
}

// Whether the character (by its first code point) is turned, looked up once per code point's
// bytes and code page.
bool Turned(const CodePage& codePage, std::string_view character)
{
    static std::map<const CodePage*, PieceMap<std::int8_t>> known;
    auto table = known.find(&codePage);
    if (table == known.end())
        table = known.emplace(&codePage, PieceMap<std::int8_t>(-1)).first;
    const std::string_view piece = character.substr(0, codePage.CodePointLength(character, 0));
    std::int8_t& turned = table->second[piece];
    if (turned < 0) {
        // Half-width kana stand upright as the full-width ones they are drawn as.
        const char32_t codePoint = codePage.CodePointsOf(piece)[0];
        turned = FullWidthKanaOf(codePoint) == codePoint && VerticalOrientationOf(codePoint) == VerticalOrientation::Turned;
    }
    return turned == 1;
}

// How far down the column a character reaches: an em upright, its width across turned; nothing
// for what takes no room across.
int Advance(TCanvas& canvas, const ColumnMeasures& m, std::string_view character)
{
    const int across = canvas.TextWidth(character);
    if (across == 0 || Turned(*canvas.Code, character))
        return across;
    return m.Em;
}

// The length down the column of a row's text, tabs expanded.
int LengthDown(TCanvas& canvas, const ColumnMeasures& m, std::string_view row, int tabSize)
{
    const std::string expanded = ExpandTabs(row, tabSize, *canvas.Code);
    int length = 0;
    for (size_t i = 0; i < expanded.size();) {
        const size_t size = canvas.Code->CharacterLength(expanded, i);
        length += Advance(canvas, m, std::string_view(expanded).substr(i, size));
        i += size;
    }
    return length;
}

// The bytes of the line that fit `available` pixels down: whole characters, at least one.
int LongestFittingPrefix(TCanvas& canvas, const ColumnMeasures& m, std::string_view line, int available, int tabSize)
{
    const CodePage& codePage = *canvas.Code;
    int length = 0;
    int columns = 0; // for the tab stops, counted as ExpandTabs counts them
    const int blank = Advance(canvas, m, " ");
    size_t end = 0;
    while (end < line.size()) {
        const size_t size = codePage.CharacterLength(line, end);
        int advance = 0;
        if (line[end] == '\t') {
            if (tabSize != 0) {
                const int blanks = tabSize - columns % tabSize;
                advance = blanks * blank;
                columns += blanks;
            }
        } else {
            advance = Advance(canvas, m, line.substr(end, size));
            for (size_t at = end; at < end + size;) {
                const CodePage::ColumnStep step = codePage.ColumnsAt(line, at);
                columns += step.Columns;
                at += step.Length;
            }
        }
        if (length + advance > available && end > 0)
            break;
        length += advance;
        end += size;
    }
    return static_cast<int>(end);
}

// Draws a column: the line number's digits stacked, then each character upright in its em (a
// half-width kana as the full-width one it is drawn as) and each run of turned characters
// turned, all centred on the column.
void DrawColumn(TCanvas& canvas, const ColumnMeasures& m, int centre, int top, const std::string& prefix, std::string_view row)
{
    const CodePage& codePage = *canvas.Code;
    int down = top;
    canvas.Setting = TextSetting::Upright;
    for (size_t i = 0; i < prefix.size(); ++i) {
        const std::string_view digit = std::string_view(prefix).substr(i, 1);
        if (digit != " ")
            canvas.TextOut(centre - canvas.TextWidth(digit) / 2, down, digit);
        down += m.Em;
    }
    for (size_t i = 0; i < row.size();) {
        const size_t size = codePage.CharacterLength(row, i);
        const std::string_view character = row.substr(i, size);
        if (!Turned(codePage, character)) {
            canvas.Setting = TextSetting::Upright;
            canvas.TextOut(centre - std::max(canvas.TextWidth(character), m.Em) / 2, down, character);
            down += Advance(canvas, m, character);
            i += size;
            continue;
        }
        size_t end = i + size;
        while (end < row.size() && Turned(codePage, row.substr(end, codePage.CharacterLength(row, end))))
            end += codePage.CharacterLength(row, end);
        const std::string_view run = row.substr(i, end - i);
        canvas.Setting = TextSetting::Turned;
        if (run.find_first_not_of(' ') != std::string_view::npos)
            canvas.TextOut(centre + m.Cell / 2, down, run);
        down += canvas.TextWidth(run);
        i = end;
    }
    canvas.Setting = TextSetting::Across;
}

} // namespace

int ColumnsIn(TCanvas& canvas, const TRect& rect)
{
    const int pitch = MeasuresOf(canvas).Pitch;
    return pitch > 0 ? (rect.Right - rect.Left + 1) / pitch : 0;
}

int FitColumn(TCanvas& canvas, std::string_view data, int lineLength, const TRect& rect, int columnIndex, int lineNo,
              bool measureOnly, const RowSettings& settings)
{
    if (data.empty() || data[0] == '\0')
        return 0;
    const ColumnMeasures m = MeasuresOf(canvas);
    const CodePage& codePage = *canvas.Code;
    const std::string prefix = FormatLineNumber(lineNo, settings.LineNumber);
    const int available = rect.Bottom - rect.Top + 1 - static_cast<int>(prefix.size()) * m.Em;
    if (m.Em > available)
        return 0;
    const std::string_view line = data.substr(0, static_cast<size_t>(lineLength));
    int taken = LongestFittingPrefix(canvas, m, line, available, settings.TabSize);
    if (settings.Kinsoku && taken < lineLength) {
        taken = static_cast<int>(KinsokuRowEnd(line, static_cast<size_t>(taken), codePage, [&](size_t end) {
            return LengthDown(canvas, m, line.substr(0, end), settings.TabSize) <= available + settings.HangRoom;
        }));
    }
    const bool lineEnds = static_cast<size_t>(taken) + 1 < data.size() && data[static_cast<size_t>(taken)] == '\r' &&
                          data[static_cast<size_t>(taken) + 1] == '\n';
    if (!measureOnly) {
        const int centre = rect.Right + 1 - (columnIndex - 1) * m.Pitch - m.Pitch / 2;
        DrawColumn(canvas, m, centre, rect.Top, prefix, ExpandTabs(data.substr(0, static_cast<size_t>(taken)), settings.TabSize, codePage));
    }
    return lineEnds ? taken + 2 : taken;
}
