#pragma once
// The face Latin letters and digits are set in beside Japanese text: a proportional one that
// matches the Japanese face.  A Japanese face's own Latin is often monospaced half-width glyphs,
// the look of a terminal in prose.

#include "platform/text/Font.h"

// The font with the face for Latin text in place of its own: its own where its Latin letters are
// proportional (Noto Sans CJK), else the proportional twin of an IPA face (IPAPGothic,
// IPAPMincho) or of a monospaced Noto face, else fontconfig's serif or sans-serif as the face's
// name suggests.
TFont LatinFaceOf(const TFont& font);
