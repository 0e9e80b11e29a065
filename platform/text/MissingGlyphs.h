#pragma once
// Characters that no installed face has: they print as the chosen face's missing-glyph box (see
// QtTextMetrics), which nobody notices until the paper comes out.

#include "platform/text/CodePage.h"
#include "platform/text/Font.h"

#include <string_view>
#include <vector>

struct MissingCharacter {
    int Line;   // 1-based; a line ends at LF (CR LF is one end)
    int Column; // 1-based, in code points
    char32_t CodePoint;
    bool operator==(const MissingCharacter&) const = default;
};

// Every character of `text` (in `codePage`) that neither `font`'s face, nor the Japanese fallback,
// nor any face fontconfig finds has, in order.  Control characters are not drawn as glyphs and
// are never listed.
std::vector<MissingCharacter> CharactersWithoutAFace(const TFont& font, const CodePage& codePage, std::string_view text);
