#pragma once
// TMetafile: a recording of drawing operations in the pixels of the device it was made for.  It
// replays 1:1 on a printer page and scaled on a screen picture (platform/Replay.h), and tests
// read its operations directly.

#include "platform/text/CodePage.h"
#include "platform/text/Font.h"
#include "platform/text/TextSetting.h"

#include <memory>
#include <string>
#include <variant>
#include <vector>

// Both edges of Left..Right and Top..Bottom are stored; which of them a drawing covers is said
// where the rectangle is used.
struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    bool operator==(const TRect&) const = default;
};

enum class TPenStyle { psSolid, psDot };

class TMetafile;

// Text placed as its setting says; its bytes in the code page `Code`.
struct TextOp {
    int X = 0;
    int Y = 0;
    std::string Text;
    TFont Font;
    const CodePage* Code = &CodePage::Ansi();
    TextSetting Setting = TextSetting::Across;
};
// Fills Left..Right-1, Top..Bottom-1 with the colour.
struct FillRectOp {
    TRect Rect;
    TColor Color = clWhite;
};
// Fills the inside with the brush and outlines Left..Right-1, Top..Bottom-1 with a one-pixel pen.
struct RectangleOp {
    TRect Rect;
    TColor BrushColor = clWhite;
    TColor PenColor = clBlack;
    TPenStyle PenStyle = TPenStyle::psSolid;
};
// Another recording replayed with its origin at (X, Y).
struct DrawOp {
    int X = 0;
    int Y = 0;
    std::shared_ptr<const TMetafile> Picture;
};

using MetafileOp = std::variant<TextOp, FillRectOp, RectangleOp, DrawOp>;

// The end of the run of consecutive texts in one font (of any colours) and setting that starts
// with the text ops[begin]: a device draws such a run together, each text in its own colour.
inline size_t TextRunEnd(const std::vector<MetafileOp>& ops, size_t begin)
{
    const TextOp& first = std::get<TextOp>(ops[begin]);
    size_t end = begin + 1;
    while (end < ops.size() && std::holds_alternative<TextOp>(ops[end]) &&
           std::get<TextOp>(ops[end]).Font.EqualButColor(first.Font) && std::get<TextOp>(ops[end]).Setting == first.Setting)
        ++end;
    return end;
}

class TMetafile {
public:
    // Size in device pixels of the frame it replays into.
    int Width = 0;
    int Height = 0;
    std::vector<MetafileOp> Ops;

    void Clear() { Ops.clear(); }
    bool Empty() const { return Ops.empty(); }
};
