#pragma once
// Vertical writing (縦書き): a page's lines run top to bottom, the first at the right edge of the
// page rectangle and each next one a row's height to its left.  A character stands upright
// (kanji, kana and the marks that have vertical forms, one em down the line each) or turned a
// quarter clockwise (Latin letters, digits and the rest that Unicode's vertical orientation
// turns, as long down the line as they are wide across), as VerticalOrientationOf says.  The
// line-breaking rules apply down the line: a full stop or comma hangs into the bottom margin.  On
// a character grid each character takes its cells down the line: an upright one a whole cell,
// even a half-width one, a turned one the half cells it takes across.  As with rows,
// measuring and drawing share the fitting, and positions and counts are bytes.

#include "PrevBox/layout/CharacterGrid.h"
#include "PrevBox/layout/Line.h"
#include "PrevBox/layout/LineSettings.h"
#include "PrevBox/layout/PageSamples.h"
#include "platform/drawing/Canvas.h"

#include <string_view>

// Runs of digits set upright side by side in one cell (縦中横): two at first, three would be
// wider than a line.
inline constexpr int DefaultSideBySideDigits = 2;
inline constexpr int MaxSideBySideDigits = 2;

// Where a vertical line goes on its page.
struct VerticalLinePlace {
    const TRect& Page;         // the page's rectangle, both edges inside
    int Right = 0;             // the first pixel right of the line: the page's right edge less the lines before it
    int Index = 1;             // the line's number on the page, from the right, from 1
    // The page's grid of VerticalGridIn, whose em the canvas's font has; null: lines as long as
    // the page is high.
    const CharacterGrid* Grid = nullptr;
};

// The vertical line that begins `data`, whose source line is its first `lineLength` bytes: the
// bytes it takes (Consumed 0 when it takes nothing) and its pitch, without runs.  `samples`: the
// page's, shared by its lines.
Line FitVerticalLine(const TCanvas& canvas, std::string_view data, int lineLength, const VerticalLinePlace& place, int lineNo,
                     const LineSettings& settings, PageSamples& samples);

// The runs of `vertical`, fitted by FitVerticalLine at `place`, added to `set`, and its length
// down the page.
void SetVerticalLine(const TCanvas& canvas, Line& vertical, SetRuns& set, std::string_view data, int lineLength,
                     const VerticalLinePlace& place, int lineNo, const LineSettings& settings, PageSamples& samples);

// The character grid of vertical writing: `size` is characters down a line by lines across,
// laid out as GridIn lays out rows, turned over the diagonal: the em fits the characters and the
// line number (`prefixHalfCells`, a cell a digit) into the height and the lines into the width,
// the rest of the width goes between the lines.  So its Left and CellLeft are down the page,
// its Top and LineTop across (LineTop(1) the leftmost line); line c from the right is row
// Rows + 1 - c.
CharacterGrid VerticalGridIn(const TRect& rect, GridSize size, int prefixHalfCells);
