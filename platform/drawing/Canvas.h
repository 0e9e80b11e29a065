#pragma once
// TCanvas: the drawing surface the layout draws on.  Every canvas records into a TMetafile;
// a printer page and a preview picture are such recordings, replayed by their owner.

#include "platform/drawing/Metafile.h"
#include "platform/text/CharWidths.h"

#include <memory>
#include <string_view>

struct TBrush {
    TColor Color = clWhite;
};

struct TPen {
    TPenStyle Style = TPenStyle::psSolid;
    TColor Color = clBlack;
};

class TCanvas {
public:
    // Records into the given metafile, which must outlive the canvas.
    explicit TCanvas(TMetafile& target);

    TFont Font;
    // The code page of the texts it is given.
    const CodePage* Code = &CodePage::Ansi();
    // How the texts it is given stand.
    TextSetting Setting = TextSetting::Across;
    TBrush Brush;
    TPen Pen;

    int TextWidth(std::string_view text) const;
    int TextHeight(std::string_view text) const;
    // How far the font's baseline lies below a text's top (TextOut's y).
    int TextAscent() const;
    // The font's widths of the code page's code points when widths add up (see CharWidths),
    // else null.
    CharWidths* CharacterWidths() const;
    void TextOut(int x, int y, std::string_view text);
    // The same, the text's bytes taken over rather than copied (a row of a page).
    void TextOut(int x, int y, std::string&& text);
    void FillRect(const TRect& rect);
    void Rectangle(const TRect& rect);
    void Draw(int x, int y, std::shared_ptr<const TMetafile> picture);

private:
    TMetafile& target_;
};
