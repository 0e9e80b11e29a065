/*
 * Answers what embedding a font in a PDF needs: outline format, licence, name, style, metrics and
 * the numbering of glyphs. HarfBuzz supplies most answers from the face held by tables_, raw table
 * bytes fill its gaps, and FreeType reads the CFF charset. The vertical font and the known CIDs
 * are cached on first use inside const methods, without locking.
 */
#include "platform/pdf/FontFace.h"

#include "platform/pdf/FontTable.h"
#include "platform/text/FontHandles.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_CID_H
#include <hb-ot.h>

#include <algorithm>
#include <map>

// face_ is taken from the finished tables_, so tables_ must be declared before it in the class.
FontFace::FontFace(FontTables tables) : tables_(std::move(tables)), face_(tables_.Handle()) {}

FontFace::FontFace(const QRawFont& face) : tables_(face), face_(tables_.Handle()) {}

FontFace::~FontFace()
{
    // Still null if VerticalMetrics was never called, which HarfBuzz accepts.
    hb_font_destroy(font_);
}

hb_face_t* FontFace::Handle() const
{
    return face_;
}

QByteArray FontFace::Table(const char* tag) const
{
    return tables_.Table(tag);
}

FontFace::Outlines FontFace::OutlineKind() const
{
    // A TrueType face has these tables, or it is no font a PDF reader can load.
    bool trueType = true;
    // All six must be present; one missing or empty table sends the face on to the CFF test.
    for (const char* tag : {"glyf", "loca", "head", "hhea", "hmtx", "maxp"})
        trueType = trueType && !Table(tag).isEmpty();
    if (trueType)
        return Outlines::TrueType;
    // The trailing space belongs to the tag, as tags are four bytes long.
    if (!Table("CFF ").isEmpty())
        return Outlines::Cff;
    return Outlines::Other;
}

bool FontFace::EmbeddingAllowed() const
{
    // HarfBuzz has no reader of the licence bits: fsType, OS/2 offset 8.
    const std::uint32_t fsType = TableUInt16(Table("OS/2"), 8);
    constexpr std::uint32_t RestrictedLicence = 0x0002;
    constexpr std::uint32_t NoSubsetting = 0x0100;
    constexpr std::uint32_t BitmapOnly = 0x0200;
    // The mask is 0x0302: an fsType of 0 or 0x0008 passes, while 0x0104 fails on the 0x0100 bit.
    return (fsType & (RestrictedLicence | NoSubsetting | BitmapOnly)) == 0;
}

std::string FontFace::PostScriptName() const
{
    // The first call tells the length, the second writes the name and its closing zero.
    const unsigned length = hb_ot_name_get_utf8(face_, HB_OT_NAME_ID_POSTSCRIPT_NAME, HB_LANGUAGE_INVALID, nullptr, nullptr);
    std::string name(length + 1, '\0');
    // Goes in as the buffer's size and comes back as the name's length without the zero: a 9-byte
    // name needs 10 and returns 9. A face without the name gives an empty string.
    unsigned size = length + 1;
    hb_ot_name_get_utf8(face_, HB_OT_NAME_ID_POSTSCRIPT_NAME, HB_LANGUAGE_INVALID, &size, name.data());
    name.resize(size);
    return name;
}

FontFace::Style FontFace::OwnStyle(Style asked) const
{
    // With neither table HarfBuzz could only report its defaults, so the style asked for is kept.
    if (Table("OS/2").isEmpty() && Table("head").isEmpty())
        return asked;
    const HbFont font(hb_font_create(face_));
    // Weight 600 and up counts as bold, 500 does not; a slanted face counts as italic even without
    // the italic flag.
    return {hb_style_get_value(font.get(), HB_STYLE_TAG_WEIGHT) >= 600,
            hb_style_get_value(font.get(), HB_STYLE_TAG_ITALIC) != 0 ||
                hb_style_get_value(font.get(), HB_STYLE_TAG_SLANT_ANGLE) != 0};
}

FontFace::Metrics FontFace::FontMetrics() const
{
    const HbFont font(hb_font_create(face_)); // scaled in the face's units
    auto position = [&font](hb_ot_metrics_tag_t tag, int fallback) {
        hb_position_t value = 0;
        return hb_ot_metrics_get_position(font.get(), tag, &value) ? static_cast<int>(value) : fallback;
    };
    Metrics metrics{};
    metrics.UnitsPerEm = static_cast<int>(std::max(1u, hb_face_get_upem(face_)));
    // The fallbacks depend on UnitsPerEm, and those further down on Ascender and Descender, so the
    // order matters. With 2048 units per em, a face lacking both values gets 1638 and -409.
    metrics.Ascender = position(HB_OT_METRICS_TAG_HORIZONTAL_ASCENDER, metrics.UnitsPerEm * 4 / 5);
    metrics.Descender = position(HB_OT_METRICS_TAG_HORIZONTAL_DESCENDER, -metrics.UnitsPerEm / 5);
    metrics.CapHeight = position(HB_OT_METRICS_TAG_CAP_HEIGHT, metrics.Ascender);
    // HarfBuzz has no reader of the face's box: head, offsets 36 to 43.
    const QByteArray head = Table("head");
    metrics.Box[0] = TableInt16(head, 36, 0);
    metrics.Box[1] = TableInt16(head, 38, metrics.Descender);
    metrics.Box[2] = TableInt16(head, 40, metrics.UnitsPerEm);
    metrics.Box[3] = TableInt16(head, 42, metrics.Ascender);
    return metrics;
}

// Owns the FreeType objects. The face goes first, because closing the library frees its faces too.
// Either may be null when CidKeying gives up halfway.
struct FontFace::CidKeys::Charset {
    ~Charset()
    {
        if (Face)
            FT_Done_Face(Face);
        if (Library)
            FT_Done_FreeType(Library);
    }

    FT_Library Library = nullptr;
    FT_Face Face = nullptr;
};

unsigned FontFace::CidKeys::CidOf(unsigned glyph) const
{
    if (glyph >= glyphs_)
        return 0;
    // At least doubles, up to the glyph count, so rising glyph numbers do not resize each time:
    // from 100 entries, glyph 150 grows the table to 200 and glyph 500 to 501.
    if (glyph >= known_.size())
        known_.resize(std::max<size_t>(glyph + 1, std::min<size_t>(glyphs_, known_.size() * 2)), 0);
    if (known_[glyph] == 0) {
        FT_UInt cid = 0;
        // Stored plus one so that 0 can mean not looked up yet. CID 0 and a failed lookup are both
        // stored as 1 and returned as 0.
        known_[glyph] = (FT_Get_CID_From_Glyph_Index(charset_->Face, glyph, &cid) == 0 ? cid : 0) + 1;
    }
    return known_[glyph] - 1;
}

// Gives nothing for a face without a CFF table, one FreeType cannot open, or one whose glyphs are
// not keyed by CID.
std::optional<FontFace::CidKeys> FontFace::CidKeying() const
{
    // HarfBuzz has no reader of the CFF charset; FreeType reads the CFF table as a font of its
    // own, from the bytes HarfBuzz holds for this face.
    const QByteArray cff = Table("CFF ");
    if (cff.isEmpty())
        return std::nullopt;
    auto charset = std::make_shared<CidKeys::Charset>();
    if (FT_Init_FreeType(&charset->Library) != 0)
        return std::nullopt;
    FT_Bool cidKeyed = 0;
    const char* registry = nullptr;
    const char* ordering = nullptr;
    FT_Int supplement = 0;
    // FreeType reads these bytes in place without copying them, so they must stay valid until
    // FT_Done_Face.
    if (FT_New_Memory_Face(charset->Library, reinterpret_cast<const FT_Byte*>(cff.constData()),
                           static_cast<FT_Long>(cff.size()), 0, &charset->Face) != 0 ||
        FT_Get_CID_Is_Internally_CID_Keyed(charset->Face, &cidKeyed) != 0 || !cidKeyed ||
        FT_Get_CID_Registry_Ordering_Supplement(charset->Face, &registry, &ordering, &supplement) != 0)
        return std::nullopt;
    CidKeys keys;
    keys.Registry = registry ? registry : "";
    keys.Ordering = ordering ? ordering : "";
    keys.Supplement = supplement;
    keys.charset_ = std::move(charset);
    keys.glyphs_ = hb_face_get_glyph_count(face_);
    return keys;
}

FontFace::Vertical FontFace::VerticalMetrics(unsigned glyph) const
{
    // Kept between calls and apart from the fonts made above, which use the face's own units. At
    // scale 1000 the results are thousandths of an em: 1802 of 2048 units becomes about 880.
    if (!font_) {
        font_ = hb_font_create(face_);
        hb_font_set_scale(font_, 1000, 1000);
    }
    hb_position_t x = 0;
    hb_position_t y = 0;
    hb_font_get_glyph_v_origin(font_, glyph, &x, &y);
    // HarfBuzz's y points up, so an advance down the column is negative.
    return {static_cast<int>(x), static_cast<int>(y), static_cast<int>(-hb_font_get_glyph_v_advance(font_, glyph))};
}
