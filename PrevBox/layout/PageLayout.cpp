#include "PrevBox/layout/PageLayout.h"

#include "PrevBox/layout/CandidateWidths.h"
#include "PrevBox/layout/LinePainter.h"
#include "PrevBox/layout/PageSamples.h"
#include "PrevBox/layout/RowFitting.h"
#include "PrevBox/layout/SourceLines.h"
#include "PrevBox/layout/VerticalLines.h"

#include <climits>

namespace {

// The canvas a page is fitted on: the given one's font and code page, at the grid's em when the
// settings ask for a grid.
class PageCanvas {
public:
    PageCanvas(const TCanvas& canvas, const TRect& rect, const LineSettings& settings)
        : canvas_(canvas), gridAsked_(settings.Grid.On())
    {
        if (!gridAsked_)
            return;
        // A line number's digit is a half cell before a row, a cell above a vertical line.
        const int prefix = static_cast<int>(FormatLineNumber(1, settings.LineNumber).size());
        grid_ = settings.Vertical ? VerticalGridIn(rect, settings.Grid, 2 * prefix) : GridIn(rect, settings.Grid, prefix);
        if (grid_.Em > 0)
            canvas_.Font.Height = -grid_.Em;
    }

    const TCanvas& Canvas() const { return canvas_; }
    // Null for lines as long as the page allows.
    const CharacterGrid* Grid() const { return grid_.Em > 0 ? &grid_ : nullptr; }
    // A grid asked for that the page cannot hold: no line fits.
    bool GridMissing() const { return gridAsked_ && !Grid(); }

private:
    TCanvas canvas_;
    bool gridAsked_;
    CharacterGrid grid_;
};

// The lines a page may hold and the room across them: a grid's lines, or lines while their room
// adds up to no more than the page's height (its width in vertical writing).  `minimum`: the
// least room a line takes, so that no line is fitted that could not stand on the page.
struct PageRoom {
    int MaxLines = 0;
    int Across = 0;
    int Minimum = 0;
};

PageRoom RoomOf(const PageCanvas& page, const TRect& rect, const LineSettings& settings, PageSamples& samples)
{
    if (const CharacterGrid* grid = page.Grid())
        return {grid->Lines, INT_MAX, 0};
    if (page.GridMissing())
        return {};
    const int pitch = LinePitch(settings, samples.RowHeight());
    if (pitch <= 0)
        return {};
    return {INT_MAX, settings.Vertical ? rect.Right - rect.Left + 1 : rect.Bottom - rect.Top + 1, pitch};
}

// Fits lines of `data` from its first byte, line `i` (of those that take room: a grid's line) by
// `fitOne(data, lineLength, i, lineNo, usedAcross, linesBefore)`, and hands each that stands on
// the page to `placed(line, data, lineLength, i, lineNo, usedAcross)`, until the page is full, a
// line takes nothing, or the text ends.
// `lineEnd` as for MeasurePage.
template <class FitOne, class Placed>
LayoutResult FillPage(std::string_view data, const PageRoom& room, int lineNo, bool formFeed, const char** lineEnd, FitOne fitOne,
                      Placed placed)
{
    LayoutResult result;
    const char* ownLineEnd = nullptr;
    const char*& end = lineEnd ? *lineEnd : ownLineEnd; // where the source line of the last line ends
    int used = 0;
    // `i` counts the lines that take room: one that takes none (the notation's own) holds no
    // line of a grid.
    for (int i = 1; i <= room.MaxLines && used + room.Minimum <= room.Across;) {
        // A line that starts inside the last line's source line shares its end: a long line is
        // not searched for its end once per line.
        if (!end || data.data() >= end)
            end = data.data() + LineLength(data, formFeed);
        const int lineLength = static_cast<int>(end - data.data());
        Line line = fitOne(data, lineLength, i, lineNo, used, result.LineCount);
        if (line.Consumed == 0 || line.Across > room.Across - used)
            break;
        // The line took its source line's form feed: the page ends, unless the page began with it.
        const bool pageEnds = (formFeed && end < data.data() + line.Consumed && *end == '\f' && !(i == 1 && end == data.data())) ||
                              (line.EndsPage && i > 1);
        const int consumed = line.Consumed;
        const int across = line.Across;
        placed(std::move(line), data, lineLength, i, lineNo, used);
        used += across;
        if (across > 0)
            ++i;
        result.ByteCount += consumed;
        ++result.LineCount;
        ++lineNo;
        data.remove_prefix(static_cast<size_t>(consumed));
        if (pageEnds || TextEndsAt(data, 0))
            break;
    }
    return result;
}

// Lays out the page, handing each line placed to `placed(line, data, lineLength, index, lineNo,
// usedAcross)`; `known` as for SetPage.
template <class Placed>
LayoutResult LayOutPage(const PageCanvas& page, std::string_view data, const TRect& rect, int lineNo, const LineSettings& settings,
                        PageSamples& samples, const char** lineEnd, const RowLengths* known, Placed placed)
{
    const TCanvas& canvas = page.Canvas();
    const PageRoom room = RoomOf(page, rect, settings, samples);
    if (settings.Vertical) {
        return FillPage(
            data, room, lineNo, settings.FormFeed, lineEnd,
            [&](std::string_view rest, int lineLength, int i, int line, int used, int) {
                return FitVerticalLine(canvas, rest, lineLength, VerticalLinePlace{rect, rect.Right + 1 - used, i, page.Grid()}, line,
                                       settings, samples);
            },
            placed);
    }
    CandidateWidths candidates; // its buffers serve every row of the page
    return FillPage(
        data, room, lineNo, settings.FormFeed, lineEnd,
        [&](std::string_view rest, int lineLength, int i, int line, int used, int before) {
            // A length that does not fit the text is not this page's: the row is measured.
            const auto row = static_cast<size_t>(before);
            const int measured = known && row < known->size() && (*known)[row] <= static_cast<int>(rest.size()) ? (*known)[row] : 0;
            return FitRow(canvas, rest, lineLength, RowPlace{rect, rect.Top + used, i, page.Grid()}, line, settings, candidates, samples,
                          measured);
        },
        placed);
}

// Gives the line its runs in `set`, where the page placed it.
void SetPlacedLine(const PageCanvas& page, Line& line, SetRuns& set, std::string_view data, int lineLength, const TRect& rect,
                   int index, int lineNo, int usedAcross, const LineSettings& settings, PageSamples& samples)
{
    if (settings.Vertical)
        SetVerticalLine(page.Canvas(), line, set, data, lineLength,
                        VerticalLinePlace{rect, rect.Right + 1 - usedAcross, index, page.Grid()}, lineNo, settings, samples);
    else
        SetRow(page.Canvas(), line, set, data, RowPlace{rect, rect.Top + usedAcross, index, page.Grid()}, lineNo, settings, samples);
}

} // namespace

LayoutResult MeasurePage(const TCanvas& canvas, std::string_view data, const TRect& rect, int lineNo, const LineSettings& settings,
                         const char** lineEnd, RowLengths* rowLengths)
{
    if (rowLengths)
        rowLengths->clear();
    if (TextEndsAt(data, 0))
        return {};
    const PageCanvas page(canvas, rect, settings);
    PageSamples samples(page.Canvas()); // in the font the grid gives
    return LayOutPage(page, data, rect, lineNo, settings, samples, lineEnd, nullptr,
                      [&](Line&& line, std::string_view, int, int, int, int) {
                          if (rowLengths && !settings.Vertical)
                              rowLengths->push_back(line.Consumed);
                      });
}

PageLines SetPage(const TCanvas& canvas, std::string_view data, const TRect& rect, int lineNo, const LineSettings& settings,
                  const RowLengths* known)
{
    PageLines lines;
    const PageCanvas page(canvas, rect, settings);
    lines.Font = page.Canvas().Font;
    lines.Vertical = settings.Vertical;
    if (TextEndsAt(data, 0))
        return lines;
    if (settings.GridLines && page.Grid())
        lines.Cells = *page.Grid();
    PageSamples samples(page.Canvas());
    const PageRoom room = RoomOf(page, rect, settings, samples);
    const auto expected = static_cast<size_t>(room.Minimum > 0 ? room.Across / room.Minimum : room.MaxLines);
    lines.Lines.reserve(expected);
    lines.Set.Runs.reserve(expected);
    lines.Result = LayOutPage(page, data, rect, lineNo, settings, samples, nullptr, known,
                              [&](Line&& line, std::string_view rest, int lineLength, int index, int number, int used) {
                                  SetPlacedLine(page, line, lines.Set, rest, lineLength, rect, index, number, used, settings, samples);
                                  lines.Lines.push_back(line);
                              });
    return lines;
}

LayoutResult DrawPage(TCanvas& canvas, std::string_view data, const TRect& rect, int lineNo, const LineSettings& settings,
                      const RowLengths* known)
{
    PageLines page = SetPage(canvas, data, rect, lineNo, settings, known);
    if (page.Cells)
        PaintGridCells(canvas, *page.Cells, page.Vertical);
    PaintLines(canvas, page.Font, std::move(page.Set));
    return page.Result;
}

namespace {

// Line `index` of the page on its own, as the page would fit it there, its source line
// `lineLength` bytes; `used` the room across of the lines before it.
Line FitLineOfPage(const PageCanvas& page, std::string_view data, int lineLength, const TRect& rect, int index, int used, int lineNo,
                   const LineSettings& settings, PageSamples& samples)
{
    if (settings.Vertical)
        return FitVerticalLine(page.Canvas(), data, lineLength, VerticalLinePlace{rect, rect.Right + 1 - used, index, page.Grid()},
                               lineNo, settings, samples);
    CandidateWidths candidates;
    return FitRow(page.Canvas(), data, lineLength, RowPlace{rect, rect.Top + used, index, page.Grid()}, lineNo, settings, candidates,
                  samples);
}

} // namespace

Line FitLine(const TCanvas& canvas, std::string_view data, const TRect& rect, int index, int lineNo, const LineSettings& settings)
{
    const PageCanvas page(canvas, rect, settings);
    if (page.GridMissing() || TextEndsAt(data, 0))
        return {};
    PageSamples samples(page.Canvas());
    const int used = (index - 1) * LinePitch(settings, samples.RowHeight());
    return FitLineOfPage(page, data, LineLength(data, settings.FormFeed), rect, index, used, lineNo, settings, samples);
}

int DrawLine(TCanvas& canvas, std::string_view data, const TRect& rect, int index, int lineNo, const LineSettings& settings)
{
    const PageCanvas page(canvas, rect, settings);
    if (page.GridMissing() || TextEndsAt(data, 0))
        return 0;
    PageSamples samples(page.Canvas());
    const int lineLength = LineLength(data, settings.FormFeed);
    const int used = (index - 1) * LinePitch(settings, samples.RowHeight());
    Line line = FitLineOfPage(page, data, lineLength, rect, index, used, lineNo, settings, samples);
    if (line.Consumed == 0)
        return 0;
    SetRuns set;
    SetPlacedLine(page, line, set, data, lineLength, rect, index, lineNo, used, settings, samples);
    PaintLines(canvas, page.Canvas().Font, std::move(set));
    return line.Consumed;
}
