#pragma once
// A row on the character grid, piece by piece: a full-width character takes the half cells it is
// wide, and a run of half-width characters (Latin letters, digits, blanks, half-width kana) takes
// its own width rounded up to whole cells, and no fewer half cells than it has characters.  So
// the character after a run of odd half cells still starts on a cell, and the letters of a
// proportional face, drawn at their own advances, never overlap.

#include "PrevBox/layout/CharacterGrid.h"
#include "PrevBox/layout/NotationMarks.h"
#include "platform/drawing/Canvas.h"

#include <functional>
#include <string_view>

// The half cells a run of half-width characters takes on a grid of `em` pixels: its own `pixels`
// rounded up to whole cells, no fewer than its `halfCells` (a half cell a character).
int GridRunHalfCells(int halfCells, int pixels, int em);

class GridRow {
public:
    // `canvas`: its font at the grid's em, as the page's grid sets it.
    GridRow(const TCanvas& canvas, const CharacterGrid& grid);

    // The half cells `text` (its tabs expanded) takes.  `hidden`, when given: the notation's
    // marks, which take none and are not placed.
    int HalfCells(std::string_view text, const HiddenMarks* hidden = nullptr);

    // The bytes of `line` (tabs as blanks up to the next stop of `tabSize` half cells) that fit in
    // `available` half cells: whole characters, at least one.
    int LongestFittingPrefix(std::string_view line, int available, int tabSize, const HiddenMarks* hidden = nullptr);

    // Calls `place` for each piece of `text` (its tabs expanded) with the half cells before it:
    // a full-width character, or a whole run of half-width ones.  The half cells of them all.
    int ForEachPiece(std::string_view text, const std::function<void(int halfCellsBefore, std::string_view piece)>& place,
                     const HiddenMarks* hidden = nullptr);

private:
    struct Run {
        int Characters = 0; // half cells
        int Width = 0;      // pixels at the em
    };
    int RunHalfCells(const Run& run) const { return GridRunHalfCells(run.Characters, run.Width, grid_.Em); }
    int PixelWidth(std::string_view character);
    int HalfCellsOf(std::string_view character);

    const TCanvas& canvas_;
    const CodePage& codePage_;
    CharWidths* widths_;
    const CharacterGrid& grid_;
};
