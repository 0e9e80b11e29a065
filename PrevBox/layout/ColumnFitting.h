#pragma once
// Vertical writing (縦書き): a page's rows become columns, the first at the right edge of the page
// rectangle and each next one a row's height to its left, characters running top to bottom.  A
// character stands upright (kanji, kana and the marks that have vertical forms, one em down the
// column each) or turned a quarter clockwise (Latin letters, digits and the rest that Unicode's
// vertical orientation turns, as long down the column as they are wide across), as
// VerticalOrientationOf says.  The line-breaking rules apply along the column: a full stop or
// comma hangs into the bottom margin.  As with rows, measuring and drawing share the steps, and
// positions and counts are bytes.

#include "PrevBox/layout/RowFitting.h"

// Runs of digits set upright side by side in one cell (縦中横): two at first, three would be
// wider than a column.
inline constexpr int DefaultSideBySideDigits = 2;
inline constexpr int MaxSideBySideDigits = 2;

// Bytes column `columnIndex` (1-based, counted from the right) of `rect` takes from `data`, whose
// line is `lineLength` bytes, its line end included when the column reaches it; 0 when it takes
// nothing.  Draws the column unless `measureOnly`.
int FitColumn(TCanvas& canvas, std::string_view data, int lineLength, const TRect& rect, int columnIndex, int lineNo,
              bool measureOnly, const RowSettings& settings);

// The columns `rect` holds: its width over a row's height.
int ColumnsIn(TCanvas& canvas, const TRect& rect);
