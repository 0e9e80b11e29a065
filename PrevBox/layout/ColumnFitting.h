#pragma once
// Vertical writing (縦書き): a page's rows become columns, the first at the right edge of the page
// rectangle and each next one a row's height to its left, characters running top to bottom.  A
// character stands upright (kanji, kana and the marks that have vertical forms, one em down the
// column each) or turned a quarter clockwise (Latin letters, digits and the rest that Unicode's
// vertical orientation turns, as long down the column as they are wide across), as
// VerticalOrientationOf says.  The line-breaking rules apply along the column: a full stop or
// comma hangs into the bottom margin.  On a character grid each character takes its cells down
// the column: an upright one a whole cell, even a half-width one, a turned one the half cells its
// columns say.  As with rows, measuring and drawing share the steps, and
// positions and counts are bytes.

#include "PrevBox/layout/RowFitting.h"

// Runs of digits set upright side by side in one cell (縦中横): two at first, three would be
// wider than a column.
inline constexpr int DefaultSideBySideDigits = 2;
inline constexpr int MaxSideBySideDigits = 2;

// Bytes column `columnIndex` (1-based, counted from the right) of `rect` takes from `data`, whose
// line is `lineLength` bytes, its line end included when the column reaches it; 0 when it takes
// nothing.  Draws the column unless `measureOnly`.  `grid`: the page's grid of ColumnGridIn,
// whose em the canvas's font has; null for columns as long as the rectangle is high.  `samples`:
// the page's, shared by its columns.
int FitColumn(TCanvas& canvas, std::string_view data, int lineLength, const TRect& rect, int columnIndex, int lineNo,
              bool measureOnly, const RowSettings& settings, const CharacterGrid* grid, PageSamples& samples);

// The columns `rect` holds: its width over a row's height.
int ColumnsIn(PageSamples& samples, const TRect& rect);

// The character grid of vertical writing: `size` is characters down a column by columns across,
// laid out as GridIn lays out rows, turned over the diagonal: the em fits the characters and the
// line number (`prefixHalfCells`, a cell a digit) into the height and the columns into the width,
// the rest of the width goes between the columns.  So its Left and CellLeft are down the page,
// its Top and RowTop across (RowTop(1) the leftmost column); column c from the right is row
// Rows + 1 - c.
CharacterGrid ColumnGridIn(const TRect& rect, GridSize size, int prefixHalfCells);
