#pragma once
// The choices that shape every line of a page: its line-number prefix, tabs, line breaking, the
// character grid, vertical writing and form feeds.

#include "PrevBox/layout/CharacterGrid.h"
#include "PrevBox/notation/AozoraText.h"

#include <memory>

struct LineSettings {
    int LineNumber = 0;     // digits of the line-number prefix, -8..8; negative: zero-filled
    int TabSize = 8;        // tab stop distance in half cells, 0..32; 0 drops tabs
    bool Kinsoku = false;   // Japanese line breaking (see LineBreakRules.h)
    int HangRoom = 0;       // pixels beyond a line's end (right of a row, below a vertical line) that a hanging mark may take
    GridSize Grid = {};     // lines on a character grid (see CharacterGrid.h); none: as long as the page allows
    bool GridLines = false; // the grid's cells drawn, as on manuscript paper
    bool Vertical = false;  // lines top to bottom, right to left (see VerticalLines.h)
    int SideBySideDigits = 0; // vertical: runs of up to this many digits upright in one cell (縦中横)
    bool FormFeed = false;  // a form feed ends its line and the page (see PageLayout.h)
    bool Justify = false;   // every line that does not end its source line set flush to the measure
    int Pitch = 0;          // pixels from a line to the next; 0: the row height (漢字's)
    // The text read as the 青空文庫 notation, whose lines' notes the layout follows; none: the
    // notation is text.
    std::shared_ptr<const AozoraText> Notation = nullptr;
};

// The room a line takes across: the settings' pitch, else the row height.
inline int LinePitch(const LineSettings& settings, int rowHeight)
{
    return settings.Pitch > 0 ? settings.Pitch : rowHeight;
}
