#pragma once
// The painter: draws set lines onto a canvas, the one way every kind of line (rows, grid rows,
// vertical lines) reaches a recording.  Each run is drawn in its font (its own, or the page's) and
// setting; a run with places for its characters draws each character at its place.  A mark is
// centred on the characters it marks, above a row or right of a vertical line.

#include "PrevBox/layout/CharacterGrid.h"
#include "PrevBox/layout/Line.h"
#include "platform/drawing/Canvas.h"

#include <vector>

// Paints the lines' runs and marks, their texts moved into the recording, a run without a font of
// its own in `pageFont` (a copy: the canvas's own font may be given); the marks first.  The
// canvas's font and setting are as they were after.
void PaintLines(TCanvas& canvas, TFont pageFont, SetRuns&& set);

// The cells of a page, in a light colour, as manuscript paper has them; a grid of vertical lines
// (VerticalGridIn) turned over the diagonal.
void PaintGridCells(TCanvas& canvas, const CharacterGrid& grid, bool vertical);
