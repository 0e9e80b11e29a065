/*
 * Measures a page's samples lazily: each getter fills its optional on the first call and returns
 * the stored value from then on, so a later change of the canvas's font or code page goes
 * unnoticed.
 */
#include "PrevBox/layout/PageSamples.h"

#include "platform/text/LatinFace.h"
#include "platform/text/TextMetrics.h"

#include <map>

int PageSamples::RowHeight()
{
    if (!rowHeight_)
        rowHeight_ = canvas_.TextHeight(RowSamplesOf(*canvas_.Code).Kanji);
    return *rowHeight_;
}

int PageSamples::KanWidth()
{
    if (!kanWidth_)
        kanWidth_ = canvas_.TextWidth(RowSamplesOf(*canvas_.Code).Kan);
    return *kanWidth_;
}

const TFont& PageSamples::LatinFont()
{
    if (!latinFont_)
        latinFont_ = LatinFaceOf(canvas_.Font);
    return *latinFont_;
}

CharWidths* PageSamples::LatinWidths()
{
    // A null table is a stored answer too: the optional tells it from one not yet asked for.
    if (!latinWidths_)
        latinWidths_ = TextMetrics::Current().WidthsOf(LatinFont(), *canvas_.Code);
    return *latinWidths_;
}

const RowSamples& RowSamplesOf(const CodePage& codePage)
{
    static std::map<const CodePage*, RowSamples> converted;
    auto found = converted.find(&codePage);
    if (found == converted.end())
        found = converted.emplace(&codePage, RowSamples{codePage.FromUtf8("漢"), codePage.FromUtf8("漢字")}).first;
    return found->second;
}
