#pragma once
// A page's lines: as many as fit the page rectangle, whatever their heights (rows across, or
// vertical lines from the right in vertical writing), each fitted from where the one before
// ended, until the page is full, a line takes nothing, or the text ends.  The pagination pass
// measures pages (the bytes and lines each takes); drawing a sheet sets each page's lines with
// their runs and paints them.  On a grid the page holds the grid's lines, in the font at the
// grid's em, each character in its cell.
//
// With FormFeed, a form feed (0x0C, never drawn) ends its line, and the line that takes it ends
// the page: the rest of the rectangle stays empty.  One that is the page's very first byte
// takes the first line, empty, and the page goes on, so that no page is blank.

#include "PrevBox/layout/CharacterGrid.h"
#include "PrevBox/layout/Line.h"
#include "PrevBox/layout/LineSettings.h"
#include "platform/drawing/Canvas.h"

#include <optional>
#include <string_view>
#include <vector>

struct LayoutResult {
    int ByteCount = 0; // bytes the page takes, the CR LF pairs consumed by its lines included
    int LineCount = 0; // lines placed
};

// The bytes each line of a page takes, as a measuring notes them.
using RowLengths = std::vector<int>;

// Measures the page `rect` (both edges inside) holds of `data` from its first byte; `lineNo` is
// the number of its first line.
//
// `lineEnd`, when given, carries the end of the last line's source line from one call to the
// next over the same text (start it at null): a source line longer than a page is then searched
// for its end once, not once a page.  `rowLengths`, when given, is filled with the bytes each
// row takes (vertical lines note none: they are measured each time).
LayoutResult MeasurePage(const TCanvas& canvas, std::string_view data, const TRect& rect, int lineNo,
                         const LineSettings& settings, const char** lineEnd = nullptr, RowLengths* rowLengths = nullptr);

// A page set for painting: its lines, their runs and marks, in the font they are drawn in.
struct PageLines {
    LayoutResult Result;
    TFont Font;                            // the page's: the canvas's, at the grid's em on a grid
    std::optional<CharacterGrid> Cells;    // a grid whose cells are drawn under the lines
    bool Vertical = false;                 // the grid's lines run down
    std::vector<Line> Lines;
    SetRuns Set;                           // the lines' runs, each line's from its FirstRun
};

// The page as MeasurePage lays it out, with its lines' runs.  `known`: the rows' lengths a
// measuring of the same page with the same settings noted; rows are set where they end them,
// without measuring them again, and rows past them (or a length that does not fit the text) are
// measured.
PageLines SetPage(const TCanvas& canvas, std::string_view data, const TRect& rect, int lineNo, const LineSettings& settings,
                  const RowLengths* known = nullptr);

// SetPage, then paints the page onto the canvas (see LinePainter.h).
LayoutResult DrawPage(TCanvas& canvas, std::string_view data, const TRect& rect, int lineNo, const LineSettings& settings,
                      const RowLengths* known = nullptr);

// Line `index` (1-based) of `rect` as the page would fit it there from `data`: the bytes it takes,
// its source line's end included when it reaches it (Consumed 0 when it takes nothing), without
// runs; DrawLine also paints it and says its Consumed.
Line FitLine(const TCanvas& canvas, std::string_view data, const TRect& rect, int index, int lineNo, const LineSettings& settings);
int DrawLine(TCanvas& canvas, std::string_view data, const TRect& rect, int index, int lineNo, const LineSettings& settings);
