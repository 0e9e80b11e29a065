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
// other outlines or when HarfBuzz cannot subset the face's tables.
std::string FontSubset(const FontFace& face, const std::vector<bool>& used, GlyphCodes codes);
