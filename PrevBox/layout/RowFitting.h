#pragma once
// Row fitting: how many bytes of the text go on one row of a page, and the row's runs.  The same
// fitting serves the pagination pass and the drawing of a sheet, so a drawn page breaks its rows
// exactly where it was measured.  Positions and counts are bytes; coordinates are printer pixels.
// The text is in the canvas's code page, which also says what one character is: a row never
// splits one.

#include "PrevBox/layout/CandidateWidths.h"
#include "PrevBox/layout/CharacterGrid.h"
#include "PrevBox/layout/Line.h"
#include "PrevBox/layout/LineSettings.h"
#include "PrevBox/layout/PageSamples.h"
#include "platform/drawing/Canvas.h"

#include <string_view>

// Where a row goes on its page.
struct RowPlace {
    const TRect& Page;         // the page's rectangle, both edges inside
    int Top = 0;               // the row's top: the page's top and the rows above it
    int Index = 1;             // the row's number on the page, from 1
    const CharacterGrid* Grid = nullptr; // the page's grid, whose em the canvas's font has; null: rows as wide as the page
};

// The row that begins `data`, whose source line is its first `lineLength` bytes: the bytes it
// takes (Consumed 0 when it takes nothing) and its height, without runs.  `candidates` keeps its
// buffers from row to row.  `measured`: the bytes a measuring of the same row found it takes, or
// 0 to measure it now.
Line FitRow(const TCanvas& canvas, std::string_view data, int lineLength, const RowPlace& place, int lineNo,
            const LineSettings& settings, CandidateWidths& candidates, PageSamples& samples, int measured = 0);

// The runs of `row`, fitted by FitRow at `place`, added to `set`: its line number and text, tabs expanded, in one
// run from the page's left edge, or on a grid each full-width character at its cell's left edge
// and each run of half-width ones at its own advances from its first cell; on a grid its extent
// along too, in half cells.
void SetRow(const TCanvas& canvas, Line& row, SetRuns& set, std::string_view data, const RowPlace& place, int lineNo,
            const LineSettings& settings, PageSamples& samples);
