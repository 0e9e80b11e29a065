/*
 * Measures text through the current TextMetrics and appends each drawing call to the target
 * metafile with the font, colours and setting of that moment, so changing them later leaves
 * recorded operations as they were.
 */
#include "platform/drawing/Canvas.h"

#include "platform/text/TextMetrics.h"

TCanvas::TCanvas(TMetafile& target) : target_(target) {}

int TCanvas::TextWidth(std::string_view text) const
{
    return TextMetrics::Current().TextWidth(Font, *Code, text);
}

int TCanvas::TextHeight(std::string_view) const
{
    return TextMetrics::Current().TextHeight(Font);
}

int TCanvas::TextAscent() const
{
    return TextMetrics::Current().Ascent(Font);
}

CharWidths* TCanvas::CharacterWidths() const
{
    return TextMetrics::Current().WidthsOf(Font, *Code);
}

void TCanvas::TextOut(int x, int y, std::string_view text)
{
    // The temporary std::string selects the rvalue overload; passing the view would call this one
    // again without end.
    TextOut(x, y, std::string(text));
}

void TCanvas::TextOut(int x, int y, std::string&& text)
{
    // Code is stored as a pointer, so the code page must outlive the recording.
    target_.Ops.emplace_back(TextOp{x, y, std::move(text), Font, Code, Setting});
}

void TCanvas::FillRect(const TRect& rect)
{
    target_.Ops.emplace_back(FillRectOp{rect, Brush.Color});
}

void TCanvas::Rectangle(const TRect& rect)
{
    target_.Ops.emplace_back(RectangleOp{rect, Brush.Color, Pen.Color, Pen.Style});
}

void TCanvas::Draw(int x, int y, std::shared_ptr<const TMetafile> picture)
{
    // A null picture is recorded too; Replay skips it.
    target_.Ops.emplace_back(DrawOp{x, y, std::move(picture)});
}
