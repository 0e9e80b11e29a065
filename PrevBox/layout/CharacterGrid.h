#pragma once
// The character grid (字詰め): a page of exactly Rows rows of Columns full-width cells, each cell
// one em of the font square.  The em is the largest that lets the cells fill the page's width
// and the rows its height; the rest of the height goes into the gaps between rows, and what is
// left over around the grid is shared equally on both sides.  A character takes the cells its
// columns say (CodePage::CodePointHalfCells: a full-width character one cell, a half-width one
// half), whatever its advance, and sits at its cell's left edge.

#include "platform/drawing/Metafile.h"
#include "platform/text/CharWidths.h"
#include "platform/text/CodePage.h"

// The most columns or rows a grid may have.
inline constexpr int MaxGridSide = 200;

// Columns and rows of a grid; none when either is 0.
struct GridSize {
    int Columns = 0;
    int Rows = 0;
    bool On() const { return Columns > 0 && Rows > 0; }
    bool operator==(const GridSize&) const = default;
};

struct CharacterGrid {
    int Em = 0;    // a cell's side and the font's em height, pixels
    int Pitch = 0; // from one row's top to the next row's
    int Left = 0;  // the first cell's left edge
    int Top = 0;   // the first row's top
    int Columns = 0;
    int Rows = 0;

    // The left edge of the cell after `halfCells` half cells of a row.
    int CellLeft(int halfCells) const { return Left + halfCells * Em / 2; }
    // The top of row `row` (1-based).
    int RowTop(int row) const { return Top + (row - 1) * Pitch; }
    // The first pixel right of the last cell.
    int Right() const { return Left + Columns * Em; }
};

// The grid of `size` in `rect` (both edges inside), with `prefixHalfCells` half cells before each
// row for its line number; an em of 0 when the rectangle cannot hold it.
CharacterGrid GridIn(const TRect& rect, GridSize size, int prefixHalfCells);

// Widths in half cells (see CodePage::CodePointHalfCells), one table per code page.
CharWidths& HalfCellWidths(const CodePage& codePage);
