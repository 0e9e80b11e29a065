/*
 * Holds the one table of on/off typesetting choices, each entry pointing at its bool in
 * Typesetting, so that code can loop over the choices instead of naming them.
 */
#include "PrevBox/TypesettingSwitches.h"

const std::array<TypesettingSwitch, TypesettingSwitchCount>& TypesettingSwitches()
{
    // Entries stand in the order of TypesettingSwitchIndex, which indexes them; a new one needs
    // the same place in both. An entry left out would still compile, leaving a null Member at the
    // end.
    static const std::array<TypesettingSwitch, TypesettingSwitchCount> switches = {{
        {&Typesetting::Typeset, "typeset",
         "Japanese typesetting (和文組版): 禁則, every line of a paragraph but its\n"
         "last flush to the measure, lines 1.75 em apart",
         "typesetting/typeset", "和文組版 (JLREQ)"},
        {&Typesetting::Aozora, "aozora",
         "the 青空文庫 notation read (青空文庫注記): ruby, emphasis, indents,\n"
         "headings and page breaks set, the marks not printed",
         "typesetting/aozora", "青空文庫注記"},
        {&Typesetting::Kinsoku, "kinsoku", "Japanese line breaking (禁則処理)", "typesetting/kinsoku", "禁則処理"},
        {&Typesetting::FormFeed, "form-feed", "a form feed (0x0C) ends the page (改ページ)", "typesetting/formFeed", "改ページ (FF)"},
        {&Typesetting::GridLines, "grid-lines", "the grid's cells drawn, as on manuscript paper", "typesetting/gridLines",
         "原稿用紙の罫線"},
        {&Typesetting::Vertical, "vertical", "vertical writing (縦書き): columns right to left", "typesetting/vertical", "縦書き"},
    }};
    return switches;
}
