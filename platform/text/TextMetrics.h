#pragma once
// How wide and how high a byte string is in a font.  The program uses the real fonts of the
// machine (QtTextMetrics); tests can put a fixed-pitch model in its place to check arithmetic.

#include "platform/text/CharWidths.h"
#include "platform/text/Font.h"

#include <memory>
#include <string_view>

class TextMetrics {
public:
    virtual ~TextMetrics() = default;
    // Width in pixels of the bytes (in the code page) in the font at its own PixelsPerInch.
    virtual int TextWidth(const TFont& font, const CodePage& codePage, std::string_view bytes) = 0;
    // The font's cell height (ascent plus descent) in pixels.
    virtual int TextHeight(const TFont& font) = 0;
    // How far its baseline lies below the top of a text drawn in the font; a model without
    // descents has its baseline at the cell's foot.
    virtual int Ascent(const TFont& font) { return TextHeight(font); }
    // The font's widths of the code page's code points, when TextWidth is their sum (see
    // CharWidths); else null.
    virtual CharWidths* WidthsOf(const TFont&, const CodePage&) { return nullptr; }

    // The model in use; the real fonts unless replaced.
    static TextMetrics& Current();
    // Replaces the model in use; nullptr goes back to the real fonts.
    static void SetCurrent(std::shared_ptr<TextMetrics> metrics);
};
