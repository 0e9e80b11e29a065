#pragma once
// Row fitting: how many bytes of the text go on one row of a page column, and drawing that row.
// The same steps run to measure a page (the pagination pass) and to draw it (sheet recording), so
// a drawn page breaks its rows exactly where it was measured.  Positions and counts are bytes;
// coordinates are printer pixels.  The text is in the canvas's code page, which also says what
// one character is: a row never splits one.
//
// The text ends at its last byte or at its first NUL byte, whichever comes first.  A source line
// ends at CR LF; a lone CR or LF is an ordinary byte.

#include "PrevBox/layout/CharacterGrid.h"
#include "platform/drawing/Canvas.h"
#include "platform/text/CodePage.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct RowSettings {
    int LineNumber = 0;     // digits of the line-number prefix, -8..8; negative: zero-filled
    int TabSize = 8;        // tab stop distance in characters, 0..32; 0 drops tabs
    bool Kinsoku = false;   // Japanese line breaking (see LineBreakRules.h)
    int HangRoom = 0;       // pixels right of the column (below it, vertical) that a hanging mark may take
    GridSize Grid = {};     // rows (columns, vertical) on a character grid (see CharacterGrid.h); none: the column's width
    bool GridLines = false; // the grid's cells drawn, as on manuscript paper
    bool Vertical = false;  // columns top to bottom, right to left (see ColumnFitting.h)
    int SideBySideDigits = 0; // vertical: runs of up to this many digits upright in one cell (縦中横)
    bool FormFeed = false;  // a form feed ends its line and the page (see LayoutRows)
};

struct LayoutResult {
    int ByteCount = 0; // bytes the page takes, the CR LF pairs consumed by its rows included
    int RowCount = 0;  // rows placed
};

// The two values of `measureOnly`, as call sites name them.
inline constexpr bool Measuring = true;
inline constexpr bool Drawing = false;

// Fills `rect` (both edges inside) with rows of `data` from its first byte, one FitRow per row,
// until the rectangle is full, a row takes nothing, or the text ends.  `lineNo` is the number of
// the first row.  On a grid the rectangle holds the grid's rows, in the font at the grid's em
// (the canvas's font height is set for the call and put back after it), each character in its
// cell; with grid lines the cells are drawn before the text.
//
// With FormFeed, a form feed (0x0C, never drawn) ends its line, and the row that takes it ends
// the page: the rest of the rectangle stays empty.  One that is the page's very first byte
// takes the first row, empty, and the page goes on, so that no page is blank.
//
// `lineEnd`, when given, carries the end of the last row's line from one call to the next over
// the same text (start it at null): a line longer than a page is then searched for its end once,
// not once a page.
//
// `rowLengths`, when given: measuring, it is filled with the bytes each row takes; drawing, the
// rows are drawn where those lengths (noted by measuring the same page with the same settings)
// end them, without measuring them again, and rows past them are measured.  Columns of
// vertical writing are measured each time and note nothing.
using RowLengths = std::vector<int>;
LayoutResult LayoutRows(TCanvas& canvas, std::string_view data, const TRect& rect, int lineNo, bool measureOnly,
                        const RowSettings& settings, const char** lineEnd = nullptr, RowLengths* rowLengths = nullptr);

// Bytes the row `rowIndex` (1-based) of `rect` takes from `data`, its line end included when the
// row reaches it; 0 when the row takes nothing.  Draws the row unless `measureOnly`.
int FitRow(TCanvas& canvas, std::string_view data, const TRect& rect, int rowIndex, int lineNo, bool measureOnly,
           const RowSettings& settings);

// "%Nd: " cut to its last N + 2 characters, leading blanks made zeros for a negative setting;
// empty when the setting is 0 (or outside -8..8).
std::string FormatLineNumber(int lineNo, int lineNumberSetting);

// The code-page bytes of "漢" (the narrowest a row may be, beside its prefix; an em in vertical
// writing) and "漢字" (whose height is the row height), converted once per code page.
struct RowSamples {
    std::string Kan;
    std::string Kanji;
};
const RowSamples& RowSamplesOf(const CodePage& codePage);

// What every row of a page measures alike, in the page's font: the rows' height (漢字) and the
// width of the narrowest row there is room for (漢), each measured when first asked for.  In
// vertical writing the same are a column's pitch and an upright character's em.
class PageSamples {
public:
    explicit PageSamples(TCanvas& canvas) : canvas_(canvas) {}
    int RowHeight();
    int KanWidth();

private:
    TCanvas& canvas_;
    std::optional<int> rowHeight_;
    std::optional<int> kanWidth_;
};

// Bytes before the first CR LF pair or the end of the text; with `formFeed`, or a form feed.
int LineLength(std::string_view data, bool formFeed = false);

// The bytes a row that takes `taken` bytes of its line consumes: its line's end too when it
// reaches it, a CR LF, or (with `formFeed`) a form feed and a CR LF right after it.
int ConsumedWithLineEnd(std::string_view data, int taken, bool formFeed);

// The row text with each tab replaced by blanks up to the next stop, counted in columns (see
// CodePage::ColumnsAt) from the row's first byte; a tab that is the last byte becomes one blank;
// tab size 0 drops tabs.
std::string ExpandTabs(std::string_view rowText, int tabSize, const CodePage& codePage);
