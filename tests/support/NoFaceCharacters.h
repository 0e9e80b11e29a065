#pragma once
// Characters that no installed outline face has, as fontconfig answers on the machine the tests
// run on: the tests of what prints as a box take theirs from here, so that they hold whatever
// fonts a machine has (Thai is in no face of a bare machine, but desktops, TeX Live and browsers
// bring Thai faces, and fonts-noto nearly every script).

#include <fontconfig/fontconfig.h>

#include <QString>

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Whether some installed outline face has the code point.
inline bool SomeFaceHas(char32_t codePoint)
{
    FcCharSet* characters = FcCharSetCreate();
    FcCharSetAddChar(characters, codePoint);
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddCharSet(pattern, FC_CHARSET, characters);
    FcPatternAddBool(pattern, FC_OUTLINE, FcTrue);
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet* fonts = FcFontList(nullptr, pattern, objects);
    const bool has = fonts && fonts->nfont > 0;
    if (fonts)
        FcFontSetDestroy(fonts);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    FcCharSetDestroy(characters);
    return has;
}

// `count` code points no installed face has: letters of scripts few machines have faces for
// first (Thai, as a bare machine has none), then code points Unicode has not assigned, which no
// face has anywhere.  Fails the test when there are not so many.
inline std::vector<char32_t> CodePointsNoFaceHas(size_t count)
{
    static const std::vector<char32_t> candidates = {
        U'\u0E44', U'\u0E17', U'\u0E22', U'\u0E01', U'\u0E02',          // Thai
        U'\u1780', U'\u1781', U'\u1782', U'\u1783', U'\u1784',          // Khmer
        U'\u0F40', U'\u0F41', U'\u0F42', U'\u0F44', U'\u0F45',          // Tibetan
        U'\uA500', U'\uA501', U'\uA502', U'\uA503', U'\uA504',          // Vai
        U'\U0001E900', U'\U0001E901', U'\U0001E902', U'\U0001E903',     // Adlam
        U'\u0378', U'\u0379', U'\u0380', U'\u0381', U'\u0382', U'\u0383', // unassigned
    };
    std::vector<char32_t> none;
    for (char32_t candidate : candidates) {
        if (none.size() < count && !SomeFaceHas(candidate))
            none.push_back(candidate);
    }
    EXPECT_EQ(none.size(), count) << "fewer code points than asked for lack a face";
    none.resize(count, U'\u0378');
    return none;
}

// A code point in UTF-8.
inline std::string Utf8Of(char32_t codePoint)
{
    return QString::fromUcs4(&codePoint, 1).toStdString();
}
