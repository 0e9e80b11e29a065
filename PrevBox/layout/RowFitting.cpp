#include "PrevBox/layout/RowFitting.h"

#include "PrevBox/layout/CandidateWidths.h"
#include "PrevBox/layout/ColumnFitting.h"
#include "PrevBox/layout/GridRuns.h"
#include "PrevBox/layout/LineBreakRules.h"
#include "platform/text/Ascii.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>

namespace {

bool TextEndsAt(std::string_view data, size_t position)
{
    return position >= data.size() || data[position] == '\0';
}

bool CrLfAt(std::string_view data, size_t position)
{
    return position + 1 < data.size() && data[position] == '\r' && data[position + 1] == '\n';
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

// The bytes of the line that fit in `available` width units.  With a table of character widths
// each character is measured once; else every candidate is expanded and measured as a string.
// Both give the same widths, so the same row.
int LongestFittingPrefix(TCanvas& canvas, std::string_view line, int available, const RowSettings& settings,
                         CharWidths* widths, CandidateWidths& candidates)
{
    if (widths) {
        candidates.Start(line, settings.TabSize, available, *widths, *canvas.Code);
        if (const std::optional<int> count = candidates.LongestFitting())
            return *count;
        return Bisect(static_cast<int>(line.size()), [&](int count) { return candidates.TooWide(count); });
    }
    const CodePage& codePage = *canvas.Code;
    return Bisect(static_cast<int>(line.size()), [&](int count) {
        const size_t measured = codePage.MeasuresCutBytes() ? static_cast<size_t>(count)
                                                            : codePage.CodePointEnd(line, static_cast<size_t>(count));
        return canvas.TextWidth(ExpandTabs(line.substr(0, measured), settings.TabSize, codePage)) > available;
    });
}

// The width of a row's whole characters, as the fitting measures it.
int RowWidth(TCanvas& canvas, CharWidths* widths, std::string_view row, int tabSize)
{
    const std::string expanded = ExpandTabs(row, tabSize, *canvas.Code);
    return widths ? SumOfCharacterWidths(*widths, *canvas.Code, expanded) : canvas.TextWidth(expanded);
}

// A grid row: the line number before the grid, each full-width character at the left edge of its
// cell, each run of half-width ones at its own advances from the left edge of its first cell.
void DrawGridRow(TCanvas& canvas, const CharacterGrid& grid, int y, const std::string& prefix, std::string_view row)
{
    if (!prefix.empty())
        canvas.TextOut(grid.CellLeft(-static_cast<int>(prefix.size())), y, prefix);
    GridRow(canvas, grid).ForEachPiece(row, [&](int before, std::string_view piece) {
        if (piece.find_first_not_of(' ') != std::string_view::npos)
            canvas.TextOut(grid.CellLeft(before), y, piece);
    });
}

// The cells of a page, in a light colour, as manuscript paper has them; a grid of columns
// (ColumnGridIn) turned over the diagonal.
void DrawGridLines(TCanvas& canvas, const CharacterGrid& grid, bool columns)
{
    const TColor brush = canvas.Brush.Color;
    canvas.Brush.Color = 0xD8A8A8;
    auto fill = [&](TRect bar) { canvas.FillRect(columns ? TRect{bar.Top, bar.Left, bar.Bottom, bar.Right} : bar); };
    const int line = std::max(1, grid.Em / 48);
    for (int row = 1; row <= grid.Rows; ++row) {
        const int top = grid.RowTop(row);
        fill(TRect{grid.Left, top, grid.Right() + line, top + line});
        fill(TRect{grid.Left, top + grid.Em, grid.Right() + line, top + grid.Em + line});
        for (int column = 0; column <= grid.Columns; ++column) {
            const int x = grid.Left + column * grid.Em;
            fill(TRect{x, top, x + line, top + grid.Em + line});
        }
    }
    canvas.Brush.Color = brush;
}

// Draws the row's text, its tabs expanded, after its line-number prefix at height y.
void DrawRow(TCanvas& canvas, std::string_view text, const TRect& rect, int y, const std::string& prefix,
             const RowSettings& settings, const CharacterGrid* grid)
{
    std::string row = ExpandTabs(text, settings.TabSize, *canvas.Code);
    if (grid)
        DrawGridRow(canvas, *grid, y, prefix, row);
    else
        canvas.TextOut(rect.Left, y, prefix.empty() ? std::move(row) : prefix + row);
}

// FitRow with the length of the row's line known: the rows of one long line share its end.
// `grid`: the page's character grid, whose em the canvas's font has; null for rows as wide as
// the column.  `measured`: the bytes a measuring of the same row found it takes, or 0 to
// measure it now.
int FitRowInLine(TCanvas& canvas, std::string_view data, int lineLength, const TRect& rect, int rowIndex, int lineNo,
                 bool measureOnly, const RowSettings& settings, CandidateWidths& candidates, const CharacterGrid* grid,
                 PageSamples& samples, int measured = 0)
{
    if (TextEndsAt(data, 0))
        return 0;
    const std::string prefix = FormatLineNumber(lineNo, settings.LineNumber);
    const CodePage& codePage = *canvas.Code;
    // Widths in pixels, or in half cells on a grid; so is the room a mark may hang into.
    CharWidths* widths = nullptr;
    int available = 0;
    int hangRoom = 0;
    int y = 0;
    if (grid) {
        available = 2 * grid->Columns;
        hangRoom = (rect.Right + 1 - grid->Right() + settings.HangRoom) * 2 / grid->Em;
        y = grid->RowTop(rowIndex) + (grid->Em - samples.RowHeight()) / 2;
    } else {
        widths = canvas.CharacterWidths();
        available = rect.Right - rect.Left + 1 - canvas.TextWidth(prefix);
        if (samples.KanWidth() > available)
            return 0;
        hangRoom = settings.HangRoom;
        y = rect.Top + (rowIndex - 1) * samples.RowHeight();
    }

    if (measured > 0) {
        // The row's end, its line's end included, is known: a row that takes its whole line
        // takes more than the line.
        if (!measureOnly)
            DrawRow(canvas, data.substr(0, static_cast<size_t>(std::min(measured, lineLength))), rect, y, prefix, settings, grid);
        return measured;
    }
    const std::string_view line = data.substr(0, static_cast<size_t>(lineLength));
    const int count = grid ? GridRow(canvas, *grid).LongestFittingPrefix(line, available, settings.TabSize)
                           : LongestFittingPrefix(canvas, line, available, settings, widths, candidates);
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
    if (settings.Kinsoku && taken < lineLength) {
        taken = static_cast<int>(KinsokuRowEnd(line, static_cast<size_t>(taken), codePage, settings.TabSize, [&](size_t end) {
            const int width = grid ? GridRow(canvas, *grid).HalfCells(ExpandTabs(line.substr(0, end), settings.TabSize, codePage))
                                   : RowWidth(canvas, widths, line.substr(0, end), settings.TabSize);
            return width <= available + hangRoom;
        }));
    }

    if (!measureOnly)
        DrawRow(canvas, data.substr(0, static_cast<size_t>(taken)), rect, y, prefix, settings, grid);
    return ConsumedWithLineEnd(data, taken, settings.FormFeed);
}

// The page's grid, when the settings ask for one, with the canvas's font at its em while it lives.
class PageGrid {
public:
    PageGrid(TCanvas& canvas, const TRect& rect, const RowSettings& settings) : canvas_(canvas), height_(canvas.Font.Height)
    {
        if (!settings.Grid.On())
            return;
        // A line number's digit is a half cell before a row, a cell above a column.
        const int prefix = static_cast<int>(FormatLineNumber(1, settings.LineNumber).size());
        grid_ = settings.Vertical ? ColumnGridIn(rect, settings.Grid, 2 * prefix) : GridIn(rect, settings.Grid, prefix);
        if (grid_.Em > 0)
            canvas.Font.Height = -grid_.Em;
    }
    ~PageGrid() { canvas_.Font.Height = height_; }
    PageGrid(const PageGrid&) = delete;
    PageGrid& operator=(const PageGrid&) = delete;

    // Null for rows as wide as the column.
    const CharacterGrid* Grid() const { return grid_.Em > 0 ? &grid_ : nullptr; }

private:
    TCanvas& canvas_;
    int height_;
    CharacterGrid grid_;
};

// Places rows (or columns) of `data` from its first byte, row `i` of at most `count` by
// `fitOne(data, lineLength, i, lineNo)`, until the page is full, a row takes nothing, or the text
// ends.  `lineEnd` as for LayoutRows.
template <class FitOne>
LayoutResult FillPage(std::string_view data, int count, int lineNo, bool formFeed, const char** lineEnd, FitOne fitOne)
{
    LayoutResult result;
    const char* ownLineEnd = nullptr;
    const char*& end = lineEnd ? *lineEnd : ownLineEnd; // where the line of the last row ends
    for (int i = 1; i <= count; ++i) {
        // A row that starts inside the last row's line shares its end: a long line is not
        // searched for its end once per row.
        if (!end || data.data() >= end)
            end = data.data() + LineLength(data, formFeed);
        const int consumed = fitOne(data, static_cast<int>(end - data.data()), i, lineNo);
        if (consumed == 0)
            break;
        // The row took its line's form feed: the page ends, unless the page began with it.
        const bool pageEnds = formFeed && end < data.data() + consumed && *end == '\f' && !(i == 1 && end == data.data());
        result.ByteCount += consumed;
        ++result.RowCount;
        ++lineNo;
        data.remove_prefix(static_cast<size_t>(consumed));
        if (pageEnds || TextEndsAt(data, 0))
            break;
    }
    return result;
}

} // namespace

int PageSamples::RowHeight()
{
    if (!rowHeight_)
        rowHeight_ = canvas_.TextHeight(RowSamplesOf(*canvas_.Code).Kanji);
    return *rowHeight_;
}

int PageSamples::KanWidth()
{
    if (!kanWidth_)
        kanWidth_ = canvas_.TextWidth(RowSamplesOf(*canvas_.Code).Kan);
    return *kanWidth_;
}

const RowSamples& RowSamplesOf(const CodePage& codePage)
{
    static std::map<const CodePage*, RowSamples> converted;
    auto found = converted.find(&codePage);
    if (found == converted.end())
        found = converted.emplace(&codePage, RowSamples{codePage.FromUtf8("漢"), codePage.FromUtf8("漢字")}).first;
    return found->second;
}

int LineLength(std::string_view data, bool formFeed)
{
    // NUL, form feed and carriage return are all at or below '\r': most bytes are passed over in
    // words.
    for (size_t length = FirstAtOrBelow(data, 0, '\r'); length < data.size(); length = FirstAtOrBelow(data, length + 1, '\r')) {
        const auto byte = static_cast<unsigned char>(data[length]);
        if (byte == '\0' || CrLfAt(data, length) || (formFeed && byte == '\f'))
            return static_cast<int>(length);
    }
    return static_cast<int>(data.size());
}

int ConsumedWithLineEnd(std::string_view data, int taken, bool formFeed)
{
    size_t end = static_cast<size_t>(taken);
    if (formFeed && end < data.size() && data[end] == '\f')
        ++end;
    if (CrLfAt(data, end))
        end += 2;
    return static_cast<int>(end);
}

std::string ExpandTabs(std::string_view rowText, int tabSize, const CodePage& codePage)
{
    if (rowText.find('\t') == std::string_view::npos) // most rows: nothing to count
        return std::string(rowText);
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
    const PageGrid grid(canvas, rect, settings);
    if (settings.Grid.On() && !grid.Grid())
        return 0;
    PageSamples samples(canvas);
    if (settings.Vertical)
        return FitColumn(canvas, data, LineLength(data, settings.FormFeed), rect, rowIndex, lineNo, measureOnly, settings,
                         grid.Grid(), samples);
    CandidateWidths candidates;
    return FitRowInLine(canvas, data, LineLength(data, settings.FormFeed), rect, rowIndex, lineNo, measureOnly, settings, candidates,
                        grid.Grid(), samples);
}

LayoutResult LayoutRows(TCanvas& canvas, std::string_view data, const TRect& rect, int lineNo, bool measureOnly,
                        const RowSettings& settings, const char** lineEnd, RowLengths* rowLengths)
{
    if (measureOnly && rowLengths)
        rowLengths->clear();
    LayoutResult result;
    if (TextEndsAt(data, 0))
        return result;
    const PageGrid grid(canvas, rect, settings);
    PageSamples samples(canvas); // in the font the grid gives
    int rows = 0; // or columns
    if (const CharacterGrid* cells = grid.Grid()) {
        rows = cells->Rows;
        if (settings.GridLines && !measureOnly)
            DrawGridLines(canvas, *cells, settings.Vertical);
    } else if (settings.Vertical && !settings.Grid.On()) {
        rows = ColumnsIn(samples, rect);
    } else if (!settings.Grid.On()) {
        if (samples.RowHeight() <= 0)
            return result;
        rows = (rect.Bottom - rect.Top + 1) / samples.RowHeight();
    }
    if (settings.Vertical) {
        return FillPage(data, rows, lineNo, settings.FormFeed, lineEnd, [&](std::string_view rest, int lineLength, int i, int line) {
            return FitColumn(canvas, rest, lineLength, rect, i, line, measureOnly, settings, grid.Grid(), samples);
        });
    }
    CandidateWidths candidates; // its buffers serve every row of the page
    const RowLengths none;
    const RowLengths& known = rowLengths ? *rowLengths : none;
    return FillPage(data, rows, lineNo, settings.FormFeed, lineEnd, [&](std::string_view rest, int lineLength, int i, int line) {
        // A length that does not fit the text is not this page's: the row is measured.
        const auto row = static_cast<size_t>(i - 1);
        const int measured = !measureOnly && row < known.size() && known[row] <= static_cast<int>(rest.size()) ? known[row] : 0;
        const int consumed =
            FitRowInLine(canvas, rest, lineLength, rect, i, line, measureOnly, settings, candidates, grid.Grid(), samples, measured);
        if (measureOnly && consumed > 0 && rowLengths)
            rowLengths->push_back(consumed);
        return consumed;
    });
}
