#pragma once
// The character grid (字詰め): a page of exactly Lines lines of Cells full-width cells, each cell
// one em of the font square.  The em is the largest that lets the cells fill the page's width
// and the lines its height; the rest of the height goes into the gaps between lines, and what is
// left over around the grid is shared equally on both sides.  A character takes the half cells
// it is wide (CodePage::CodePointHalfCells: a full-width character two, a half-width one one),
// whatever its advance, and sits at its cell's left edge.  (In vertical writing the grid is laid
// out turned: see VerticalGridIn.)

#include "platform/drawing/Metafile.h"
#include "platform/text/CharWidths.h"
#include "platform/text/CodePage.h"

// The most cells a line or lines a grid may have.
inline constexpr int MaxGridSide = 200;

// Cells a line and lines of a grid ("40x30": 40 characters by 30 lines); none when either is 0.
struct GridSize {
    int Cells = 0;
    int Lines = 0;
    bool On() const { return Cells > 0 && Lines > 0; }
    bool operator==(const GridSize&) const = default;
};

struct CharacterGrid {
    int Em = 0;    // a cell's side and the font's em height, pixels
    int Pitch = 0; // from one line's top to the next line's
    int Left = 0;  // the first cell's left edge
    int Top = 0;   // the first line's top
    int Cells = 0; // a line's
    int Lines = 0;

    // The left edge of the cell after `halfCells` half cells of a line.
    int CellLeft(int halfCells) const { return Left + halfCells * Em / 2; }
    // The top of line `line` (1-based).
    int LineTop(int line) const { return Top + (line - 1) * Pitch; }
    // The first pixel right of the last cell.
    int Right() const { return Left + Cells * Em; }
};

// The grid of `size` in `rect` (both edges inside), with `prefixHalfCells` half cells before each
// row for its line number; an em of 0 when the rectangle cannot hold it.
CharacterGrid GridIn(const TRect& rect, GridSize size, int prefixHalfCells);

// Widths in half cells (see CodePage::CodePointHalfCells), one table per code page.
CharWidths& HalfCellWidths(const CodePage& codePage);
