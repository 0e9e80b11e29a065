#pragma once
// A line as the layout sets it: a row across, or a vertical line down in vertical writing.  The
// fitting says which bytes of the text it takes and how much room it needs; setting it adds its
// runs (and marks) to those of the lines set before it, which the painter (LinePainter.h) draws.
// Pixels are the printer's, on the canvas the page is drawn on; bytes count from the line's first.

#include "platform/drawing/Metafile.h"
#include "platform/text/CodePage.h"
#include "platform/text/Font.h"
#include "platform/text/TextSetting.h"

#include <optional>
#include <string>
#include <vector>

// Text drawn in one font and setting from one place.
struct GlyphRun {
    // The line's bytes it shows, Begin up to End (a line number shows none).
    int Begin = 0;
    int End = 0;
    std::string Text; // what is drawn, in the text's code page: tabs as blanks, a line number
    int X = 0;        // where the text stands, as TCanvas::TextOut places it
    int Y = 0;
    TextSetting Setting = TextSetting::Across;
    // Where each character of Text stands along the run, from the run's place, in order; empty:
    // each at the advances of the characters before it.
    std::vector<int> Places;
    // A font of the run's own (another face, size, weight, slant or colour); none: the page's.
    std::optional<TFont> Font;
    // The code page of Text when it is not the page's (a character the text names in UTF-8).
    const CodePage* Code = nullptr;
};

// A mark set against characters of a run (ruby, emphasis dots): centred on them, beside the
// line (above a row, right of a vertical line), in room the line takes across without moving
// its glyphs.
struct GlyphMark {
    size_t Run = 0;   // the run it stands against, in the runs it is set with
    int First = 0;    // the run's Text bytes it marks, First up to Last
    int Last = 0;
    std::string Text; // what it shows, in the text's code page
    std::optional<TFont> Font; // none: the page's
};

struct Line {
    int Taken = 0;    // bytes of the source line it shows
    int Consumed = 0; // bytes it takes from the text: Taken and the source line's end when it reaches it
    // Its extent along, where setting it works that out: a grid row's half cells, a vertical
    // line's length down the page.  0 for a row across without a grid, whose one run stands at its
    // glyphs' own advances: its extent is its text's width.
    int Along = 0;
    int Across = 0;   // the room it takes across: a row's height, a vertical line's pitch, its marks' room included
    bool EndsPage = false; // its page ends after it (a page break the text asks for)
    // Its runs: RunCount of them from FirstRun in the runs it was set with.
    size_t FirstRun = 0;
    size_t RunCount = 0;
};

// A line drawn beside characters (傍線 down a vertical line), filled in the text's colour.
struct GlyphRule {
    TRect Rect; // both edges inside
};

// The runs and marks of lines set one after the other, in the order they are drawn: one array
// for a page, not one for each line.
struct SetRuns {
    std::vector<GlyphRun> Runs;
    std::vector<GlyphMark> Marks;
    std::vector<GlyphRule> Rules;
};
