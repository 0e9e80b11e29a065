#include "platform/pdf/FontSubset.h"

#include "platform/text/FontHandles.h"

#include <hb-subset.h>

namespace {

using SubsetInput = std::unique_ptr<hb_subset_input_t, HandleDeleter<hb_subset_input_t, hb_subset_input_destroy>>;

std::string BytesOf(const HbBlob& blob)
{
    unsigned length = 0;
    const char* data = hb_blob_get_data(blob.get(), &length);
    return data ? std::string(data, length) : std::string();
}

// Tables of text layout, of vertical metrics (the PDF gives its own) and of other outline kinds:
// a PDF draws glyphs by index and needs none of them.  With the layout tables, HarfBuzz would also keep every glyph they reach.
constexpr const char* DroppedTables[] = {"GSUB", "GPOS", "GDEF", "BASE", "JSTF", "MATH", "morx", "mort", "kerx", "kern",
                                         "VORG", "vhea", "vmtx", "DSIG", "COLR", "CPAL", "SVG ", "CBDT", "CBLC", "sbix", "EBDT", "EBLC"};

// Adds to `unicodes` the characters of the used glyphs, and returns true, when each used glyph
// but the missing one is its character's glyph in the face's cmap; false when one is not (a
// vertical form, a variant) or its character is unknown.
bool AddCharactersOfGlyphs(hb_face_t* face, const std::vector<bool>& used, size_t glyphCount,
                           const std::vector<char32_t>& characters, hb_set_t* unicodes)
{
    const HbFont font(hb_font_create(face));
    for (size_t glyph = 1; glyph < used.size() && glyph < glyphCount; ++glyph) {
        if (!used[glyph])
            continue;
        hb_codepoint_t nominal = 0;
        const char32_t character = glyph < characters.size() ? characters[glyph] : 0;
        if (character == 0 || !hb_font_get_nominal_glyph(font.get(), character, &nominal) || nominal != glyph)
            return false;
        hb_set_add(unicodes, character);
    }
    return true;
}

} // namespace

std::string FontSubset(const FontFace& face, const std::vector<bool>& used, GlyphCodes codes,
                       const std::vector<char32_t>& characters)
{
    const FontFace::Outlines outlines = face.OutlineKind();
    if (outlines == FontFace::Outlines::Other)
        return {};
    const unsigned glyphCount = hb_face_get_glyph_count(face.Handle());
    if (glyphCount == 0)
        return {};
    const SubsetInput input(hb_subset_input_create_or_fail());
    if (!input)
        return {};
    hb_set_t* unicodes = hb_subset_input_unicode_set(input.get());
    if (!AddCharactersOfGlyphs(face.Handle(), used, glyphCount, characters, unicodes)) {
        hb_set_clear(unicodes);
        hb_set_t* glyphs = hb_subset_input_glyph_set(input.get());
        for (size_t glyph = 0; glyph < used.size() && glyph < glyphCount; ++glyph) {
            if (used[glyph])
                hb_set_add(glyphs, static_cast<hb_codepoint_t>(glyph));
        }
    }
    hb_set_t* dropped = hb_subset_input_set(input.get(), HB_SUBSET_SETS_DROP_TABLE_TAG);
    for (const char* tag : DroppedTables)
        hb_set_add(dropped, hb_tag_from_string(tag, 4));
    // A CID-keyed CFF subset keeps each glyph's CID in its charset; its glyphs close up, which
    // spares a face of 65,535 glyphs an empty entry for each one left out.
    const unsigned keep = codes == GlyphCodes::GlyphIndexes ? HB_SUBSET_FLAGS_RETAIN_GIDS : 0;
    hb_subset_input_set_flags(input.get(), keep | HB_SUBSET_FLAGS_NOTDEF_OUTLINE);
    const HbFace subset(hb_subset_or_fail(face.Handle(), input.get()));
    if (!subset)
        return {};
    if (outlines == FontFace::Outlines::Cff)
        return BytesOf(HbBlob(hb_face_reference_table(subset.get(), HB_TAG('C', 'F', 'F', ' '))));
    // HarfBuzz leaves out a table it cannot read; without one of these no reader loads the font.
    for (const char* tag : {"glyf", "loca", "head", "hhea", "hmtx", "maxp"}) {
        if (hb_blob_get_length(HbBlob(hb_face_reference_table(subset.get(), hb_tag_from_string(tag, 4))).get()) == 0)
            return {};
    }
    return BytesOf(HbBlob(hb_face_reference_blob(subset.get())));
}
