#pragma once
// TFont: a font as the layout sees it, a small value class.  Height is in pixels at the font's own
// PixelsPerInch; a negative Height is the character (em) height, a positive one the cell height.

#include <cstdint>
#include <string>

// a × b / c rounded to the nearest integer, halves away from zero; -1 when c is 0.
int MulDiv(int a, int b, int c);

using TColor = std::uint32_t; // 0xRRGGBB
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clWindowText = clBlack;

enum TFontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

inline constexpr int DEFAULT_CHARSET = 1;
inline constexpr int SHIFTJIS_CHARSET = 128;

class TFont {
public:
    // A new font: the platform's default face at 8 points, at the screen's resolution.
    TFont();

    std::string Name;              // face name as the user chose it, UTF-8
    int Height = 0;                // pixels at PixelsPerInch; negative: em height
    int PixelsPerInch = 96;        // resolution Height refers to
    unsigned Style = 0;            // TFontStyle bits
    TColor Color = clWindowText;
    int Charset = DEFAULT_CHARSET;

    // Points: -Height × 72 / PixelsPerInch, rounded.
    int Size() const;
    void SetSize(int points);

    // Copies name, height, style, colour and character set; when the resolutions differ the
    // point size is kept instead of the pixel height.  PixelsPerInch stays this font's own.
    void Assign(const TFont& source);

    bool operator==(const TFont&) const = default;
    // Equal in everything but the colour: the same glyphs at the same size.
    bool EqualButColor(const TFont& other) const;
};
