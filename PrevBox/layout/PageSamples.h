#pragma once
// What every line of a page measures alike, measured once a page.

#include "platform/drawing/Canvas.h"
#include "platform/text/CodePage.h"

#include <optional>
#include <string>

// The code-page bytes of "漢" (the narrowest a row may be, beside its prefix; an em in vertical
// writing) and "漢字" (whose height is the row height), converted once per code page.
struct RowSamples {
    std::string Kan;
    std::string Kanji;
};
const RowSamples& RowSamplesOf(const CodePage& codePage);

// In the page's font: the rows' height (漢字) and the width of the narrowest row there is room
// for (漢), each measured when first asked for.  In vertical writing the same are a vertical
// line's pitch and an upright character's em.  And the font Latin text is set in with 和文組版
// (LatinFace.h), with its table of widths where it has one.
class PageSamples {
public:
    explicit PageSamples(const TCanvas& canvas) : canvas_(canvas) {}
    int RowHeight();
    int KanWidth();
    const TFont& LatinFont();
    CharWidths* LatinWidths();

private:
    const TCanvas& canvas_;
    std::optional<int> rowHeight_;
    std::optional<int> kanWidth_;
    std::optional<TFont> latinFont_;
    std::optional<CharWidths*> latinWidths_;
};
