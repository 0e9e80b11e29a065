#pragma once
// The glyphs of vertical writing (縦書き): how a character stands in a column, as Unicode's
// vertical orientation property (UAX #50) says, and the glyphs a face gives a run set top to
// bottom (HarfBuzz shaping in the top-to-bottom direction applies the face's `vert` forms: "、"
// in the upper right of its cell, brackets and "ー" turned, small kana in their vertical place).

#include "platform/text/HarfBuzzFace.h"

#include <string>
#include <string_view>
#include <vector>

enum class VerticalOrientation {
    Upright,              // U: as in horizontal text
    Turned,               // R: turned a quarter clockwise
    VerticalFormOrUpright, // Tu: the face's vertical form, else upright
    VerticalFormOrTurned,  // Tr: the face's vertical form, else turned
};

VerticalOrientation VerticalOrientationOf(char32_t codePoint);

// The text with its half-width katakana and punctuation (ｶｰﾄﾞ, ｡｢｣､) as their full-width forms
// (カード, 。「」、), which faces have vertical forms of; a voiced mark joins its kana.
std::u32string WithFullWidthKana(std::u32string_view text);

// The full-width kana that a half-width kana and a half-width voiced mark (ﾞ, ﾟ) after it make
// (ﾄ and ﾞ: ド); 0 when they make none (ｱﾞ, or anything else).
char32_t VoicedKanaOf(char32_t kana, char32_t mark);

// Whether the code point is a half-width voiced mark, ﾞ or ﾟ.
inline bool HalfWidthVoicedMark(char32_t codePoint)
{
    return codePoint == 0xFF9E || codePoint == 0xFF9F;
}

// One half-width kana or mark as its full-width form (ｶ → カ, ｡ → 。, ﾞ → ゛, the voiced mark
// standing on its own); any other code point as it is.
char32_t FullWidthKanaOf(char32_t codePoint);

struct ShapedGlyph {
    unsigned Glyph;   // the face's glyph index
    unsigned Cluster; // the index in the text of the first code point it stands for
};

// The glyphs of `text` set top to bottom in `face`, Japanese, in the order they are set.
std::vector<ShapedGlyph> ShapeTopToBottom(const HarfBuzzFace& face, std::u32string_view text);
