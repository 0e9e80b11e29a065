#include "PrevBox/layout/RowFitting.h"

#include "PrevBox/layout/CandidateWidths.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>

namespace {

bool TextEndsAt(std::string_view data, size_t position)
{
    return position >= data.size() || data[position] == '\0';
}

bool CrLfAt(std::string_view data, size_t position)
{
    return position + 1 < data.size() && data[position] == '\r' && data[position + 1] == '\n';
}

// The code-page bytes of "漢" (the narrowest a row may be, beside its prefix) and "漢字" (whose
// height is the row height), converted once per code page.
struct Samples {
    std::string Kan;
    std::string Kanji;
};
const Samples& SamplesOf(const CodePage& codePage)
{
    static std::map<const CodePage*, Samples> converted;
    auto found = converted.find(&codePage);
    if (found == converted.end())
        found = converted.emplace(&codePage, Samples{codePage.FromUtf8("漢"), codePage.FromUtf8("漢字")}).first;
    return found->second;
}

// The bisection for the longest prefix of the line whose expanded width fits, probing exactly
// these candidates; never less than one byte of a non-empty line.
int Bisect(int lineLength, const std::function<bool(int count)>& tooWide)
{
    int lo = 0;
    int hi = lineLength - 1;
    if (!tooWide(lineLength))
        lo = hi = lineLength - 1;
    while (hi > lo) {
        const int mid = (lo + hi) / 2;
        if (tooWide(mid + 1))
            hi = mid;
        else
            lo = mid;
        if (lo == hi - 1)
            break;
    }
    return lo + 1;
}

// The bytes of the line that fit in `available` pixels.  With a table of character widths each
// character is measured once; else every candidate is expanded and measured as a string.  Both
// give the same widths, so the same row.
int LongestFittingPrefix(TCanvas& canvas, std::string_view line, int available, const RowSettings& settings,
                         CandidateWidths& candidates)
{
    if (CharWidths* widths = canvas.CharacterWidths()) {
        candidates.Start(line, settings.TabSize, available, *widths, *canvas.Code);
        return Bisect(static_cast<int>(line.size()), [&](int count) { return candidates.TooWide(count); });
    }
    const CodePage& codePage = *canvas.Code;
    return Bisect(static_cast<int>(line.size()), [&](int count) {
        const size_t measured = codePage.MeasuresCutBytes() ? static_cast<size_t>(count)
                                                            : codePage.CodePointEnd(line, static_cast<size_t>(count));
        return canvas.TextWidth(ExpandTabs(line.substr(0, measured), settings.TabSize, codePage)) > available;
    });
}

// FitRow with the length of the row's line known: the rows of one long line share its end.
int FitRowInLine(TCanvas& canvas, std::string_view data, int lineLength, const TRect& rect, int rowIndex, int lineNo,
                 bool measureOnly, const RowSettings& settings, CandidateWidths& candidates)
{
    if (TextEndsAt(data, 0))
        return 0;
    const std::string prefix = FormatLineNumber(lineNo, settings.LineNumber);
    const int available = rect.Right - rect.Left + 1 - canvas.TextWidth(prefix);
    const CodePage& codePage = *canvas.Code;
    if (canvas.TextWidth(SamplesOf(codePage).Kan) > available)
        return 0;
    const int y = rect.Top + (rowIndex - 1) * canvas.TextHeight(SamplesOf(codePage).Kanji);

    const std::string_view line = data.substr(0, static_cast<size_t>(lineLength));
    const int count = LongestFittingPrefix(canvas, line, available, settings, candidates);
    // Never split a character: back off to the start of a cut one.  A character cut short by its
    // line's end is taken as far as it goes; a character wider than the whole row is taken whole,
    // overflowing, as a too wide single byte is: either way the row takes something and the page
    // goes on.
    int taken = count;
    if (taken >= 1 && taken < lineLength) {
        taken = static_cast<int>(codePage.CharacterStart(line, static_cast<size_t>(taken)));
        if (taken == 0)
            taken = static_cast<int>(codePage.CharacterLength(line, 0));
    }

    const int consumed = CrLfAt(data, static_cast<size_t>(taken)) ? taken + 2 : taken;
    if (!measureOnly)
        canvas.TextOut(rect.Left, y,
                       prefix + ExpandTabs(data.substr(0, static_cast<size_t>(taken)), settings.TabSize, codePage));
    return consumed;
}

} // namespace

int LineLength(std::string_view data)
{
    size_t length = 0;
    while (!TextEndsAt(data, length) && !CrLfAt(data, length))
        ++length;
    return static_cast<int>(length);
}

std::string ExpandTabs(std::string_view rowText, int tabSize, const CodePage& codePage)
{
    static const std::string blanks(32, ' ');
    std::string output;
    output.reserve(rowText.size());
    size_t columns = 0;
    for (size_t i = 0; i < rowText.size();) {
        if (rowText[i] != '\t') {
            const CodePage::ColumnStep step = codePage.ColumnsAt(rowText, i);
            output.append(rowText, i, step.Length);
            columns += static_cast<size_t>(step.Columns);
            i += step.Length;
            continue;
        }
        if (tabSize != 0 && i + 1 == rowText.size()) {
            output += ' ';
        } else if (tabSize != 0) {
            const size_t stop = static_cast<size_t>(tabSize);
            const size_t blankCount = stop - columns % stop;
            output.append(blanks, 0, blankCount);
            columns += blankCount;
        }
        ++i;
    }
    return output;
}

std::string FormatLineNumber(int lineNo, int lineNumberSetting)
{
    const int digits = std::abs(lineNumberSetting);
    if (digits < 1 || digits > 8)
        return {};
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%*d: ", digits, lineNo);
    std::string prefix = buffer;
    const size_t width = static_cast<size_t>(digits) + 2;
    if (prefix.size() > width)
        prefix.erase(0, prefix.size() - width);
    if (lineNumberSetting < 0) {
        for (size_t i = 0; i < static_cast<size_t>(digits) && prefix[i] == ' '; ++i)
            prefix[i] = '0';
    }
    return prefix;
}

int FitRow(TCanvas& canvas, std::string_view data, const TRect& rect, int rowIndex, int lineNo, bool measureOnly,
           const RowSettings& settings)
{
    CandidateWidths candidates;
    return FitRowInLine(canvas, data, LineLength(data), rect, rowIndex, lineNo, measureOnly, settings, candidates);
}

LayoutResult LayoutRows(TCanvas& canvas, std::string_view data, const TRect& rect, int lineNo, bool measureOnly,
                        const RowSettings& settings, const char** lineEnd)
{
    LayoutResult result;
    if (TextEndsAt(data, 0))
        return result;
    const int rowHeight = canvas.TextHeight(SamplesOf(*canvas.Code).Kanji);
    if (rowHeight <= 0)
        return result;
    const int rows = (rect.Bottom - rect.Top + 1) / rowHeight;
    CandidateWidths candidates; // its buffers serve every row of the page
    const char* ownLineEnd = nullptr;
    const char*& end = lineEnd ? *lineEnd : ownLineEnd; // where the line of the last row ends
    for (int i = 1; i <= rows; ++i) {
        // A row that starts inside the last row's line shares its end: a long line is not
        // searched for its end once per row.
        if (!end || data.data() >= end)
            end = data.data() + LineLength(data);
        const int consumed = FitRowInLine(canvas, data, static_cast<int>(end - data.data()), rect, i, lineNo,
                                          measureOnly, settings, candidates);
        if (consumed == 0)
            break;
        result.ByteCount += consumed;
        ++result.RowCount;
        ++lineNo;
        data.remove_prefix(static_cast<size_t>(consumed));
        if (TextEndsAt(data, 0))
            break;
    }
    return result;
}
