#include "PrevBox/layout/LinePainter.h"

#include "PrevBox/layout/PageSamples.h"

#include <algorithm>

namespace {

// The canvas's font and setting, put back when the painting ends.
class KeptCanvasState {
public:
    explicit KeptCanvasState(TCanvas& canvas) : canvas_(canvas), font_(canvas.Font), setting_(canvas.Setting) {}
    ~KeptCanvasState()
    {
        canvas_.Font = font_;
        canvas_.Setting = setting_;
    }
    KeptCanvasState(const KeptCanvasState&) = delete;
    KeptCanvasState& operator=(const KeptCanvasState&) = delete;

private:
    TCanvas& canvas_;
    TFont font_;
    TextSetting setting_;
};

void UseFont(TCanvas& canvas, const std::optional<TFont>& own, const TFont& pageFont)
{
    const TFont& font = own ? *own : pageFont;
    if (!(canvas.Font == font))
        canvas.Font = font;
}

// Draws the run: its text at its place, or each character at its own.
void PaintRun(TCanvas& canvas, GlyphRun&& run)
{
    canvas.Setting = run.Setting;
    if (run.Places.empty()) {
        canvas.TextOut(run.X, run.Y, std::move(run.Text));
        return;
    }
    const CodePage& codePage = *canvas.Code;
    const bool along = run.Setting == TextSetting::Across;
    size_t at = 0;
    for (const int place : run.Places) {
        if (at >= run.Text.size())
            break;
        const size_t size = codePage.CharacterLength(run.Text, at);
        canvas.TextOut(along ? run.X + place : run.X, along ? run.Y : run.Y + place, std::string_view(run.Text).substr(at, size));
        at += size;
    }
}

// The characters of a text.
int CharactersOf(const CodePage& codePage, std::string_view text)
{
    int count = 0;
    for (size_t at = 0; at < text.size(); at += codePage.CharacterLength(text, at))
        ++count;
    return count;
}

// An upright character's length down a vertical line in the canvas's font: "漢" across.
int UprightEm(const TCanvas& canvas)
{
    return canvas.TextWidth(RowSamplesOf(*canvas.Code).Kan);
}

// Where the run's Text bytes from `first` to `last` stand along it, from its place, in the
// canvas's font: their start and length.
struct Span {
    int Start;
    int Length;
};

Span SpanOf(const TCanvas& canvas, const GlyphRun& run, int first, int last)
{
    const std::string_view text = run.Text;
    const std::string_view before = text.substr(0, static_cast<size_t>(first));
    const std::string_view marked = text.substr(static_cast<size_t>(first), static_cast<size_t>(last - first));
    if (run.Setting == TextSetting::Upright) {
        const int em = UprightEm(canvas);
        return {CharactersOf(*canvas.Code, before) * em, CharactersOf(*canvas.Code, marked) * em};
    }
    return {canvas.TextWidth(before), canvas.TextWidth(marked)};
}

// Draws the mark centred on the characters it marks: above a row, right of an upright run.
void PaintMark(TCanvas& canvas, const GlyphRun& run, const GlyphMark& mark, const TFont& pageFont)
{
    UseFont(canvas, run.Font, pageFont);
    const Span span = SpanOf(canvas, run, mark.First, mark.Last);
    const int runEm = UprightEm(canvas);
    UseFont(canvas, mark.Font, pageFont);
    canvas.Setting = run.Setting == TextSetting::Upright ? TextSetting::Upright : TextSetting::Across;
    if (run.Setting == TextSetting::Upright) {
        const int length = CharactersOf(*canvas.Code, mark.Text) * UprightEm(canvas);
        canvas.TextOut(run.X + runEm, run.Y + span.Start + (span.Length - length) / 2, mark.Text);
        return;
    }
    const int width = canvas.TextWidth(mark.Text);
    canvas.TextOut(run.X + span.Start + (span.Length - width) / 2, run.Y - canvas.TextHeight(mark.Text), mark.Text);
}

} // namespace

void PaintLines(TCanvas& canvas, TFont pageFont, SetRuns&& set)
{
    const KeptCanvasState kept(canvas);
    // Marks first, while their runs still hold their texts.
    for (const GlyphMark& mark : set.Marks) {
        if (mark.Run < set.Runs.size())
            PaintMark(canvas, set.Runs[mark.Run], mark, pageFont);
    }
    const CodePage* pageCode = canvas.Code;
    for (GlyphRun& run : set.Runs) {
        UseFont(canvas, run.Font, pageFont);
        canvas.Code = run.Code ? run.Code : pageCode;
        PaintRun(canvas, std::move(run));
    }
    canvas.Code = pageCode;
    const TColor brush = canvas.Brush.Color;
    canvas.Brush.Color = pageFont.Color;
    for (const GlyphRule& rule : set.Rules)
        canvas.FillRect(rule.Rect);
    canvas.Brush.Color = brush;
}

void PaintGridCells(TCanvas& canvas, const CharacterGrid& grid, bool vertical)
{
    const TColor brush = canvas.Brush.Color;
    canvas.Brush.Color = 0xD8A8A8;
    auto fill = [&](TRect bar) { canvas.FillRect(vertical ? TRect{bar.Top, bar.Left, bar.Bottom, bar.Right} : bar); };
    const int line = std::max(1, grid.Em / 48);
    for (int row = 1; row <= grid.Lines; ++row) {
        const int top = grid.LineTop(row);
        fill(TRect{grid.Left, top, grid.Right() + line, top + line});
        fill(TRect{grid.Left, top + grid.Em, grid.Right() + line, top + grid.Em + line});
        for (int column = 0; column <= grid.Cells; ++column) {
            const int x = grid.Left + column * grid.Em;
            fill(TRect{x, top, x + line, top + grid.Em + line});
        }
    }
    canvas.Brush.Color = brush;
}
