#pragma once
// Where a line of 和文組版 ends.  Its characters are read from its start (see LineAdjustment.h),
// as far as the line can reach: up to the first that cannot be squeezed into the room (which
// may hang).  The line takes what fits as the characters stand, where a break may fall there;
// else, with the line-breaking rules, it takes the characters up to the next place a break may
// fall if they can be squeezed in (追い込み); else a full stop or comma hangs, or the line ends at
// an earlier break and is spread (追い出し), as KinsokuRowEnd says.

#include "PrevBox/layout/LineAdjustment.h"
#include "PrevBox/layout/PageSamples.h"
#include "platform/drawing/Canvas.h"

#include <string_view>
#include <vector>

// A line's characters (or steps taken whole) read for 和文組版: their spacing, and the source byte
// after each.
struct TypesetSteps {
    LineSpacing Spacing;
    std::vector<size_t> Ends;

    void Start(int em, bool adjusts = true)
    {
        Spacing.Start(em, adjusts);
        Ends.clear();
    }
    void Add(SpacingClass first, SpacingClass last, int advance, size_t end)
    {
        Spacing.Add(first, last, advance);
        Ends.push_back(end);
    }
    // The steps that end exactly at the source byte `end`; 0 when none does.
    size_t CountEndingAt(size_t end) const;
    // Whether the line read so far cannot be squeezed into `room`: reading on changes nothing.
    bool Beyond(int room) const { return Spacing.ShortestOfAll() > room; }
};

// The bytes of `line` (the line's bytes up to its end; tabs to stops of `tabSize`) the line takes,
// its characters read into `steps` as far as the line reaches (at least one): `available` long,
// a mark hanging `hangRoom` beyond it; `kinsoku`: with the line-breaking rules.
size_t TypesetLineEnd(std::string_view line, const CodePage& codePage, int tabSize, const TypesetSteps& steps, int available,
                      int hangRoom, bool kinsoku);

// A character's width in the Latin face of the page (PageSamples::LatinFont).
int LatinWidth(const TCanvas& canvas, PageSamples& samples, std::string_view character);
