#pragma once
// A preview box on the worked example's printer (A4 at 600 dpi) with fixed-pitch text: every byte
// one unit wide and every row `rowHeight` high.  With the default margins a page column is 6006
// high, so rows of 400 give fifteen rows a page, and the footer band (452) holds page numbers.

#include "PrevBox/PrevBox.h"
#include "PrevBox/PreviewImage.h"
#include "support/FakePrinter.h"
#include "support/FixedPitch.h"

#include <string>
#include <utility>
#include <vector>

// `count` lines "1", "2", ... each ended by CR LF.
inline std::string NumberedLines(int count)
{
    std::string text;
    for (int line = 1; line <= count; ++line)
        text += std::to_string(line) + "\r\n";
    return text;
}

// Counts the box's OnPreview and OnPreviewed calls.
struct PassLog {
    int Previews = 0;
    int Previeweds = 0;
    void Attach(TPreviewBox& box)
    {
        box.OnPreview = [this](QObject*) { ++Previews; };
        box.OnPreviewed = [this](QObject*) { ++Previeweds; };
    }
    std::pair<int, int> Pairs() const { return {Previews, Previeweds}; }
};

// A box that notes every image it builds.
class WatchedBox : public TPreviewBox {
public:
    void BuildImage(int firstPage, int imageIndex) override
    {
        Builds.emplace_back(firstPage, imageIndex);
        TPreviewBox::BuildImage(firstPage, imageIndex);
    }
    std::vector<std::pair<int, int>> Builds;
};

// The text recorded in a picture, nested recordings included, with the offsets of the nesting
// added, in recording order.
struct PlacedText {
    int X;
    int Y;
    std::string Text;
    TFont Font;
};
inline void CollectText(const TMetafile& picture, int dx, int dy, std::vector<PlacedText>& out)
{
    for (const MetafileOp& op : picture.Ops) {
        if (const auto* text = std::get_if<TextOp>(&op))
            out.push_back({text->X + dx, text->Y + dy, text->Text, text->Font});
        else if (const auto* draw = std::get_if<DrawOp>(&op); draw && draw->Picture)
            CollectText(*draw->Picture, dx + draw->X, dy + draw->Y, out);
    }
}
inline std::vector<PlacedText> TextsOf(const TMetafile& picture)
{
    std::vector<PlacedText> out;
    CollectText(picture, 0, 0, out);
    return out;
}

// The page numbers ("-n-") a picture shows, in order.
inline std::vector<std::string> PageNumbersOf(const TMetafile& picture)
{
    std::vector<std::string> numbers;
    for (const PlacedText& text : TextsOf(picture)) {
        if (text.Text.size() > 2 && text.Text.front() == '-' && text.Text.back() == '-')
            numbers.push_back(text.Text);
    }
    return numbers;
}

inline constexpr int RowsPerPage = 15;

struct FixedPitchBoxTest {
    explicit FixedPitchBoxTest(int rowHeight = 400) : pitch(1, rowHeight) {}
    ScopedFakePrinter printer;
    ScopedFixedPitch pitch;
};
