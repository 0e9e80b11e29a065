/*
 * Measures text on a character grid and splits it into the pieces to place, counting in half
 * cells. Characters one half cell wide gather in a run, which GridRunHalfCells rounds as a whole;
 * a character of any other width closes the run and counts by itself. Fitting a line and placing
 * its pieces both use this rounding. Pixel widths come from the canvas, so its font must already
 * be at the grid's em.
 */
#include "PrevBox/layout/GridRuns.h"

#include <algorithm>

// Canvas and grid are held by reference and must outlive this object.
GridRow::GridRow(const TCanvas& canvas, const CharacterGrid& grid)
    : canvas_(canvas), codePage_(*canvas.Code), widths_(canvas.CharacterWidths()), grid_(grid)
{
}

int GridRunHalfCells(int halfCells, int pixels, int em)
{
    if (halfCells == 0)
        return 0;
    // A pixel a character of slack: a fixed-pitch face's half-width advance, rounded, may be a
    // pixel over half the em.
    const int ownWidth = std::max(0, pixels - halfCells);
    // At em 21 two digits of 11 pixels make 22, which would round up to three half cells and so to
    // four; less the slack they make 20 and take two.
    const int ownHalfCells = em > 0 ? (2 * ownWidth + em - 1) / em : halfCells;
    const int taken = std::max(halfCells, ownHalfCells);
    return taken + taken % 2;
}

int GridRow::PixelWidth(std::string_view character)
{
    return widths_ ? SumOfCharacterWidths(*widths_, codePage_, character) : canvas_.TextWidth(character);
}

int GridRow::HalfCellsOf(std::string_view character)
{
    return SumOfCharacterWidths(HalfCellWidths(codePage_), codePage_, character);
}

int GridRow::HalfCells(std::string_view text, const HiddenMarks* hidden)
{
    return ForEachPiece(text, [](int, std::string_view) {}, hidden);
}

int GridRow::LongestFittingPrefix(std::string_view line, int available, int tabSize, const HiddenMarks* hidden)
{
    const int blankWidth = PixelWidth(" ");
    int closed = 0;
    // The open run is kept apart from `closed` because its rounding changes as it grows: one
    // narrow digit takes two half cells, and a second may add none.
    Run run;
    int halfCells = 0; // for the tab stops, as ExpandTabs counts them
    size_t end = 0;
    while (end < line.size()) {
        if (const size_t marks = hidden ? hidden->At(end) : 0; marks > 0) {
            end += marks; // the notation's marks take no cells
            continue;
        }
        const size_t size = codePage_.CharacterLength(line, end);
        const std::string_view character = line.substr(end, size);
        int afterClosed = closed;
        Run afterRun = run;
        if (character == "\t") {
            const int blanks = tabSize == 0 ? 0 : tabSize - halfCells % tabSize;
            afterRun.Characters += blanks;
            afterRun.Width += blanks * blankWidth;
            halfCells += blanks;
        } else {
            const int characterHalfCells = HalfCellsOf(character);
            if (characterHalfCells == 1) {
                ++afterRun.Characters;
                afterRun.Width += PixelWidth(character);
            } else {
                afterClosed += RunHalfCells(afterRun) + characterHalfCells;
                afterRun = {};
            }
            for (size_t at = end; at < end + size;) {
                const CodePage::HalfCellStep step = codePage_.HalfCellsAt(line, at);
                halfCells += step.HalfCells;
                at += step.Length;
            }
        }
        // The character at offset 0 is taken however wide it is, so a line that has bytes never
        // gives 0 and a caller stepping by the result moves on.
        if (afterClosed + RunHalfCells(afterRun) > available && end > 0)
            break;
        closed = afterClosed;
        run = afterRun;
        end += size;
    }
    return static_cast<int>(end);
}

int GridRow::ForEachPiece(std::string_view text, const std::function<void(int halfCellsBefore, std::string_view piece)>& place,
                          const HiddenMarks* hidden)
{
    int before = 0;
    size_t runStart = 0;
    Run run;
    // An empty run places and adds nothing, so this can be called at every boundary. Three narrow
    // digits at 0 take four half cells, and a full-width character after them is placed at 4.
    auto endRun = [&](size_t at) {
        if (run.Characters > 0)
            place(before, text.substr(runStart, at - runStart));
        before += RunHalfCells(run);
        run = {};
    };
    for (size_t i = 0; i < text.size();) {
        if (const size_t marks = hidden ? hidden->At(i) : 0; marks > 0) {
            endRun(i);
            i += marks;
            runStart = i;
            continue;
        }
        const std::string_view character = text.substr(i, codePage_.CharacterLength(text, i));
        const int halfCells = HalfCellsOf(character);
        if (halfCells == 1) {
            if (run.Characters == 0)
                runStart = i;
            ++run.Characters;
            run.Width += PixelWidth(character);
        } else {
            endRun(i);
            place(before, character);
            before += halfCells;
        }
        i += character.size();
    }
    endRun(text.size());
    return before;
}
