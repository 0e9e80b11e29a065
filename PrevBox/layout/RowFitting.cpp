#include "PrevBox/layout/RowFitting.h"

#include "PrevBox/layout/GridRuns.h"
#include "PrevBox/layout/LineBreakRules.h"
#include "PrevBox/layout/LineAdjustment.h"
#include "PrevBox/layout/SourceLines.h"
#include "PrevBox/layout/SpacedRows.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

namespace {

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
int LongestFittingPrefix(const TCanvas& canvas, std::string_view line, int available, const LineSettings& settings,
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
int RowWidth(const TCanvas& canvas, CharWidths* widths, std::string_view row, int tabSize)
{
    const std::string expanded = ExpandTabs(row, tabSize, *canvas.Code);
    return widths ? SumOfCharacterWidths(*widths, *canvas.Code, expanded) : canvas.TextWidth(expanded);
}

} // namespace

Line FitRow(const TCanvas& canvas, std::string_view data, int lineLength, const RowPlace& place, int lineNo,
            const LineSettings& settings, CandidateWidths& candidates, PageSamples& samples, int measured)
{
    Line row;
    if (TextEndsAt(data, 0))
        return row;
    if (Unprinted(settings, data))
        return UnprintedLine(settings, data, lineLength);
    const CharacterGrid* grid = place.Grid;
    row.Across = grid ? grid->Pitch : LinePitch(settings, samples.RowHeight());
    const CodePage& codePage = *canvas.Code;
    // Widths in pixels, or in half cells on a grid; so is the room a mark may hang into.
    CharWidths* widths = nullptr;
    int available = 0;
    int hangRoom = 0;
    if (grid) {
        available = 2 * grid->Cells;
        hangRoom = (place.Page.Right + 1 - grid->Right() + settings.HangRoom) * 2 / grid->Em;
    } else {
        widths = canvas.CharacterWidths();
        available = place.Page.Right - place.Page.Left + 1 - canvas.TextWidth(FormatLineNumber(lineNo, settings.LineNumber));
        if (samples.KanWidth() > available)
            return row;
        hangRoom = settings.HangRoom;
    }
    if (SpacesLine(settings, grid, data))
        return FitSpacedRow(canvas, data, lineLength, available, hangRoom, settings, samples, measured);
    if (!grid)
        available -= PlainIndentOf(settings, data, available, samples.KanWidth());
    if (measured > 0) {
        // The row's end, its line's end included, is known: a row that takes its whole line
        // takes more than the line.
        row.Taken = std::min(measured, lineLength);
        row.Consumed = measured;
        return row;
    }

    const std::string_view line = data.substr(0, static_cast<size_t>(lineLength));
    const HiddenMarks marks(settings, data);
    const HiddenMarks* hidden = grid && marks.Any() ? &marks : nullptr;
    const int count = grid ? GridRow(canvas, *grid).LongestFittingPrefix(line, available, settings.TabSize, hidden)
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
            const int width = grid ? GridRow(canvas, *grid).HalfCells(ExpandTabs(line.substr(0, end), settings.TabSize, codePage), hidden)
                                   : RowWidth(canvas, widths, line.substr(0, end), settings.TabSize);
            return width <= available + hangRoom;
        }));
    }
    row.Taken = taken;
    row.Consumed = ConsumedWithLineEnd(data, taken, settings.FormFeed);
    row.EndsPage = EndsPageAfter(settings, data, row);
    return row;
}

void SetRow(const TCanvas& canvas, Line& row, SetRuns& set, std::string_view data, const RowPlace& place, int lineNo,
            const LineSettings& settings, PageSamples& samples)
{
    std::vector<GlyphRun>& runs = set.Runs;
    row.FirstRun = runs.size();
    if (Unprinted(settings, data))
        return;
    const CodePage& codePage = *canvas.Code;
    const std::string_view source = data.substr(0, static_cast<size_t>(row.Taken));
    std::string prefix = FormatLineNumber(lineNo, settings.LineNumber);
    std::string text = ExpandTabs(source, settings.TabSize, codePage);
    const CharacterGrid* grid = place.Grid;
    if (!grid) {
        // One text, the line number before the row.
        GlyphRun run;
        run.End = row.Taken;
        run.X = place.Page.Left;
        run.Y = place.Top;
        if (SpacesLine(settings, grid, data)) {
            // The line number at its own advances, the text set after it.
            const int prefixWidth = canvas.TextWidth(prefix);
            if (!prefix.empty()) {
                run.End = 0;
                run.Text = std::move(prefix);
                runs.push_back(std::move(run));
            }
            SetSpacedRow(canvas, row, set, data, place, prefixWidth, settings, samples);
            row.RunCount = runs.size() - row.FirstRun;
            return;
        }
        const int prefixWidth = canvas.TextWidth(prefix);
        if (const int indent = PlainIndentOf(settings, data, place.Page.Right + 1 - place.Page.Left - prefixWidth, samples.KanWidth());
            indent > 0) {
            // The line number where it stands, the text that far in after it.
            GlyphRun number = run;
            number.End = 0;
            number.Text = std::move(prefix);
            if (!number.Text.empty())
                runs.push_back(std::move(number));
            run.X += prefixWidth + indent;
            run.Text = std::move(text);
        } else {
            run.Text = prefix.empty() ? std::move(text) : prefix + text;
        }
        runs.push_back(std::move(run));
        row.RunCount = runs.size() - row.FirstRun;
        return;
    }
    const int y = grid->LineTop(place.Index) + (grid->Em - samples.RowHeight()) / 2;
    if (!prefix.empty()) {
        GlyphRun number;
        number.X = grid->CellLeft(-static_cast<int>(prefix.size()));
        number.Y = y;
        number.Text = std::move(prefix);
        runs.push_back(std::move(number));
    }
    const ExpandedSource sourceOf(source, settings.TabSize, codePage);
    const HiddenMarks marks(settings, data);
    row.Along = GridRow(canvas, *grid).ForEachPiece(text, [&](int before, std::string_view piece) {
        if (piece.find_first_not_of(' ') == std::string_view::npos)
            return; // blanks are not drawn
        GlyphRun run;
        const auto at = static_cast<size_t>(piece.data() - text.data());
        run.Begin = sourceOf.SourceOf(at);
        run.End = sourceOf.SourceOf(at + piece.size());
        run.X = grid->CellLeft(before);
        run.Y = y;
        run.Text = std::string(piece);
        runs.push_back(std::move(run));
    }, marks.Any() ? &marks : nullptr);
    row.RunCount = runs.size() - row.FirstRun;
}
