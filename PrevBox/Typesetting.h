#pragma once
// The typesetting choices beyond rows broken as a line printer breaks them (the window's 組版
// menu, the command line's --kinsoku, --grid, --grid-lines, --vertical, --tcy and --form-feed, the
// saved start values): Japanese line breaking, a character grid and the grid's lines, vertical
// writing and its digits side by side, pages ended by form feeds.  All but the last (which only vertical writing uses) are off at first, and
// with them off the layout is exactly the line printer's.

#include "PrevBox/layout/CharacterGrid.h"
#include "PrevBox/layout/VerticalLines.h"

#include <optional>
#include <string>
#include <string_view>

class TDocumentModel;

struct Typesetting {
    bool Kinsoku = false;
    GridSize Grid;
    bool GridLines = false;
    bool Vertical = false;
    int SideBySideDigits = DefaultSideBySideDigits;
    bool FormFeed = false;
    bool Typeset = false; // 和文組版 (see document/DocumentModel.h)
    bool Aozora = false;  // the 青空文庫 notation read (see notation/AozoraText.h)

    bool operator==(const Typesetting&) const = default;
};

// The document's choices, and setting them on the document (each through its setter).
Typesetting TypesettingOf(const TDocumentModel& document);
void SetTypesetting(TDocumentModel& document, const Typesetting& typesetting);

// A grid as users write it, "COLUMNSxROWS" ("40x30"; an X or × will do), each side
// 1..MaxGridSide, or "none" for no grid; nothing for anything else.
std::optional<GridSize> GridSizeNamed(std::string_view text);
// "40x30", or "none".
std::string GridSizeName(GridSize grid);
