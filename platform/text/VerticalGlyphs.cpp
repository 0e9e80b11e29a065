/*
 * Tells how a code point stands in a vertical column, turns half-width kana into full-width ones,
 * and shapes a run from top to bottom. The kana functions share one conversion, ICU's NFKC form:
 * VoicedKanaOf and FullWidthKanaOf pass it two or one code points and read the answer from what
 * comes back. Shaping does not call that conversion, so a caller who wants the vertical forms of
 * half-width kana has to convert the text first, and the clusters then index the converted text.
 */
#include "platform/text/VerticalGlyphs.h"

#include "platform/text/FontHandles.h"

#include <hb.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

namespace {

bool HalfWidthKana(char32_t codePoint)
{
    return codePoint >= 0xFF61 && codePoint <= 0xFF9F;
}

} // namespace

VerticalOrientation VerticalOrientationOf(char32_t codePoint)
{
    switch (u_getIntPropertyValue(static_cast<UChar32>(codePoint), UCHAR_VERTICAL_ORIENTATION)) {
    case U_VO_ROTATED:
        return VerticalOrientation::Turned;
    case U_VO_TRANSFORMED_UPRIGHT:
        return VerticalOrientation::VerticalFormOrUpright;
    case U_VO_TRANSFORMED_ROTATED:
        return VerticalOrientation::VerticalFormOrTurned;
    default:
        return VerticalOrientation::Upright;
    }
}

std::u32string WithFullWidthKana(std::u32string_view text)
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* compatibility = icu::Normalizer2::getNFKCInstance(status);
    std::u32string result;
    for (size_t i = 0; i < text.size();) {
        // Only half-width runs are normalized, since NFKC would change other text too, such as
        // full-width Ａ to A. If ICU gives no normalizer, the text comes back as it was.
        if (!HalfWidthKana(text[i]) || U_FAILURE(status)) {
            result += text[i++];
            continue;
        }
        // A run of half-width forms, composed as one: ﾄﾞ is ド.
        icu::UnicodeString run;
        while (i < text.size() && HalfWidthKana(text[i]))
            run.append(static_cast<UChar32>(text[i++]));
        const icu::UnicodeString full = compatibility->normalize(run, status);
        for (int32_t at = 0; at < full.length(); at = full.moveIndex32(at, 1))
            result += static_cast<char32_t>(full.char32At(at));
    }
    return result;
}

char32_t VoicedKanaOf(char32_t kana, char32_t mark)
{
    if (!HalfWidthKana(kana) || HalfWidthVoicedMark(kana) || !HalfWidthVoicedMark(mark))
        return 0;
    const std::u32string joined = WithFullWidthKana(std::u32string{kana, mark});
    // A pair that has no single character stays two code points, such as ｶ and ﾟ, and gives 0.
    return joined.size() == 1 ? joined.front() : 0;
}

char32_t FullWidthKanaOf(char32_t codePoint)
{
    if (!HalfWidthKana(codePoint))
        return codePoint;
    // Alone, the voiced marks would become combining ones.
    if (codePoint == 0xFF9E)
        return 0x309B;
    if (codePoint == 0xFF9F)
        return 0x309C;
    const std::u32string full = WithFullWidthKana(std::u32string(1, codePoint));
    return full.empty() ? codePoint : full.front();
}

std::vector<ShapedGlyph> ShapeTopToBottom(const HarfBuzzFace& face, std::u32string_view text)
{
    const HbFont font(hb_font_create(face.Handle()));
    const HbBuffer buffer(hb_buffer_create());
    hb_buffer_add_utf32(buffer.get(), reinterpret_cast<const std::uint32_t*>(text.data()), static_cast<int>(text.size()), 0,
                        static_cast<int>(text.size()));
    hb_buffer_set_direction(buffer.get(), HB_DIRECTION_TTB);
    hb_buffer_set_language(buffer.get(), hb_language_from_string("ja", -1));
    // Guessing fills in only what is still unset, here the script from the text, so the direction
    // and language set above stay.
    hb_buffer_guess_segment_properties(buffer.get());
    hb_shape(font.get(), buffer.get(), nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer.get(), &count);
    std::vector<ShapedGlyph> glyphs;
    glyphs.reserve(count);
    for (unsigned i = 0; i < count; ++i)
        glyphs.push_back({infos[i].codepoint, infos[i].cluster});
    return glyphs;
}
