#include "platform/text/FallbackFamily.h"

#include "platform/text/FontHandles.h"

#include <map>

namespace {

bool Flag(FcPattern* font, const char* property, FcBool otherwise)
{
    FcBool value = otherwise;
    FcPatternGetBool(font, property, 0, &value);
    return value;
}

QString FamilyOf(FcPattern* font)
{
    FcChar8* family = nullptr;
    if (FcPatternGetString(font, FC_FAMILY, 0, &family) != FcResultMatch)
        return {};
    return QString::fromUtf8(reinterpret_cast<const char*>(family));
}

// Every installed face in fontconfig's order of preference for Japanese text, sorted once: a
// character is then looked up in the faces' character sets, without a sort of its own.
const FcFontSet* FacesInOrder()
{
    static const FcFontSetHandle fonts = [] {
        const FcPatternHandle pattern(FcPatternCreate());
        FcPatternAddString(pattern.get(), FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
        FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
        FcDefaultSubstitute(pattern.get());
        FcResult result = FcResultNoMatch;
        return FcFontSetHandle(FcFontSort(nullptr, pattern.get(), FcFalse, nullptr, &result));
    }();
    return fonts.get();
}

QString Pick(char32_t codePoint)
{
    const FcFontSet* fonts = FacesInOrder();
    if (!fonts)
        return {};
    for (int i = 0; i < fonts->nfont; ++i) {
        FcPattern* font = fonts->fonts[i];
        FcCharSet* has = nullptr;
        if (FcPatternGetCharSet(font, FC_CHARSET, 0, &has) != FcResultMatch || !FcCharSetHasChar(has, codePoint))
            continue;
        if (!Flag(font, FC_OUTLINE, FcTrue) || Flag(font, FC_COLOR, FcFalse))
            continue;
        return FamilyOf(font);
    }
    return {};
}

} // namespace

void SortFallbackFaces()
{
    FacesInOrder();
}

QString FallbackFamilyFor(char32_t codePoint)
{
    static std::map<char32_t, QString> picked;
    auto found = picked.find(codePoint);
    if (found == picked.end())
        found = picked.emplace(codePoint, Pick(codePoint)).first;
    return found->second;
}
