#pragma once
// A face's font program cut down to the glyphs a document uses, for embedding in a PDF, made by
// HarfBuzz's subsetter.

#include "platform/pdf/FontFace.h"

#include <string>
#include <vector>

// What the document's text calls a glyph, and so what the subset must keep.
enum class GlyphCodes {
    GlyphIndexes, // the face's glyph indexes: the subset keeps each glyph at its index
    Cids,         // a CID-keyed face's CIDs: the subset keeps each glyph's CID, not its index
};

// The glyphs of `used` (indexed by glyph index; true for a glyph the document draws) and what
// they are built of, without the layout tables a PDF reader does not use.  For TrueType outlines
// an OpenType file, for CFF outlines the CFF font alone (what a PDF embeds of it).  Empty for
// other outlines or when HarfBuzz cannot subset the face's tables.  `characters` gives, by glyph
// index, a character each used glyph shows (0 where none is known): when every used glyph is
// its character's own in the face's cmap, as in most text, the subset is asked for by those
// characters, which spares HarfBuzz matching the glyphs against the whole cmap (most of its
// time on a CJK face); the glyphs kept are the same.
std::string FontSubset(const FontFace& face, const std::vector<bool>& used, GlyphCodes codes,
                       const std::vector<char32_t>& characters = {});
