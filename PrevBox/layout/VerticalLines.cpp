#include "PrevBox/layout/VerticalLines.h"

#include "PrevBox/layout/GridRuns.h"
#include "PrevBox/layout/LineBreakRules.h"
#include "PrevBox/layout/NotationMarks.h"
#include "PrevBox/layout/TypesetFitting.h"
#include "PrevBox/layout/SourceLines.h"
#include "platform/text/TextMetrics.h"
#include "platform/text/VerticalGlyphs.h"

#include <algorithm>
#include <map>

namespace {

// The line's measures: an upright character's advance and the distance between lines.
struct VerticalMeasures {
    int Em;    // "漢" across: each upright character's advance down the line
    int Pitch; // a row's height ("漢字"): from one line to the next
    int Cell;  // a turned text's cell height, centred on the line
};

VerticalMeasures MeasuresOf(PageSamples& samples)
{
    return {samples.KanWidth(), samples.RowHeight(), samples.RowHeight()};
}

// How a character stands in a vertical line, by its first code point.
enum class Standing : std::int8_t {
    Upright,
    Turned,
    HalfWidthKana, // upright, as the full-width kana it is drawn as; a voiced mark may join it
    VoicedMark,    // ﾞ or ﾟ: upright
};

// Standings of the characters of one code page, each looked up once per code point's bytes.
class Standings {
public:
    static Standings& Of(const CodePage& codePage)
    {
        static std::map<const CodePage*, Standings> known;
        auto found = known.find(&codePage);
        if (found == known.end())
            found = known.emplace(&codePage, Standings(codePage)).first;
        return found->second;
    }

    [[gnu::always_inline]] Standing operator()(std::string_view character)
    {
        const std::string_view piece =
            character.size() == 1 ? character : character.substr(0, codePage_.CodePointLength(character, 0));
        std::int8_t& known = table_[piece];
        if (known < 0)
            known = static_cast<std::int8_t>(Find(codePage_.CodePointsOf(piece)[0]));
        return static_cast<Standing>(known);
    }
    [[gnu::always_inline]] bool Turned(std::string_view character) { return (*this)(character) == Standing::Turned; }

private:
    explicit Standings(const CodePage& codePage) : codePage_(codePage), table_(-1) {}

    static Standing Find(char32_t codePoint)
    {
        if (HalfWidthVoicedMark(codePoint))
            return Standing::VoicedMark;
        if (FullWidthKanaOf(codePoint) != codePoint)
            return Standing::HalfWidthKana;
        return VerticalOrientationOf(codePoint) == VerticalOrientation::Turned ? Standing::Turned : Standing::Upright;
    }

    const CodePage& codePage_;
    PieceMap<std::int8_t> table_;
};

bool Turned(const CodePage& codePage, std::string_view character)
{
    return Standings::Of(codePage).Turned(character);
}

// A text taken down a vertical line step by step: a step is a character, or a run of digits set side by
// side in one cell.  Whether a run is short enough for that is decided on the whole run, so a
// text cut inside a run (a row's end) says whether the run goes on past it.
class VerticalSteps {
public:
    struct Step {
        size_t Size;     // bytes
        bool SideBySide; // a run of digits in one cell, an em down
        bool Turned;     // a turned character
    };

    VerticalSteps(const CodePage& codePage, std::string_view text, int sideBySideDigits, bool runGoesOn)
        : codePage_(codePage), standings_(Standings::Of(codePage)), text_(text), most_(sideBySideDigits), runGoesOn_(runGoesOn)
    {
    }

    // Always inline, as the standings and lengths it asks for: the line's loop takes every
    // character through them, and as calls they had a vertical line cost twice a row.
    // Steps are asked for in order, each where the one before ended.
    [[gnu::always_inline]] Step At(size_t at)
    {
        const size_t size = codePage_.CharacterLength(text_, at);
        const Standing standing = standings_(text_.substr(at, size));
        if (standing == Standing::HalfWidthKana)
            return {size + VoicedMarkAfter(at, size), false, false};
        if (standing != Standing::Turned)
            return {size, false, false};
        const bool runBegins = at != turnedEnd_;
        turnedEnd_ = at + size;
        if (runBegins) {
            if (const size_t digits = SideBySideRunAt(at); digits > 0) {
                turnedEnd_ = at + digits;
                return {digits, true, false};
            }
        }
        return {size, false, true};
    }

private:
    // The bytes of the run of turned characters beginning at `at` when it is one to `most_` ASCII
    // digits and ends within the text (or the text's end ends it); else 0.  Only as far as such a
    // run can reach is read: a long turned run (a line of Latin) is read once, step by step.
    size_t SideBySideRunAt(size_t at)
    {
        size_t end = at;
        int digits = 0;
        size_t size = 0;
        // A digit is a character of one byte: one with a mark that stays with it is no digit.
        while (end < text_.size() && (size = codePage_.CharacterLength(text_, end)) == 1 && text_[end] >= '0' && text_[end] <= '9') {
            if (++digits > most_)
                return 0;
            ++end;
        }
        if (digits == 0)
            return 0;
        if (end == text_.size())
            return runGoesOn_ ? 0 : end - at;
        return standings_.Turned(text_.substr(end, size)) ? 0 : end - at;
    }

    // The bytes of a half-width voiced mark after the half-width kana at `at` that joins it (ﾄﾞ
    // is one cell, ド); 0 when none does.
    size_t VoicedMarkAfter(size_t at, size_t size)
    {
        const size_t next = at + size;
        if (next >= text_.size())
            return 0;
        const size_t markSize = codePage_.CharacterLength(text_, next);
        const std::string_view mark = text_.substr(next, markSize);
        if (codePage_.CodePointLength(mark, 0) != markSize || standings_(mark) != Standing::VoicedMark)
            return 0;
        const std::u32string kana = codePage_.CodePointsOf(text_.substr(at, size));
        return kana.size() == 1 && VoicedKanaOf(kana[0], codePage_.CodePointsOf(mark)[0]) != 0 ? markSize : 0;
    }

    const CodePage& codePage_;
    Standings& standings_;
    std::string_view text_;
    int most_;
    bool runGoesOn_;
    size_t turnedEnd_ = std::string_view::npos; // where the last turned step ended: a run goes on there
};

// Whether the line's character at `at` goes on a turned run that ends a cut before it.
bool TurnedAt(const CodePage& codePage, std::string_view line, size_t at)
{
    return at < line.size() && Turned(codePage, line.substr(at, codePage.CharacterLength(line, at)));
}

// Lengths down a vertical line: pixels, or half cells on a character grid.  An upright character
// takes an em (a whole cell on a grid, even a half-width one), digits side by side the same, a
// turned one its width across (on a grid the half cells it takes across); what takes no room
// across takes none.
class VerticalLengths {
public:
    VerticalLengths(const TCanvas& canvas, const CharacterGrid* grid, PageSamples& samples)
        : canvas_(canvas), standings_(Standings::Of(*canvas.Code)), widths_(canvas.CharacterWidths()),
          measures_(MeasuresOf(samples)), grid_(grid)
    {
    }

    const VerticalMeasures& Measures() const { return measures_; }
    int Cell() const { return grid_ ? 2 : measures_.Em; }

    int Of(std::string_view character) { return Of(character, standings_.Turned(character)); }
    [[gnu::always_inline]] int Of(const VerticalSteps::Step& step, std::string_view piece) { return step.SideBySide ? Cell() : Of(piece, step.Turned); }
    const CharacterGrid* Grid() const { return grid_; }

    // The character's advance across, in pixels.
    [[gnu::always_inline]] int Across(std::string_view character)
    {
        // The font's table of widths, where it has one, without looking the font up each time.
        const CodePage& codePage = *canvas_.Code;
        return !widths_                                                   ? canvas_.TextWidth(character)
               : codePage.CodePointLength(character, 0) == character.size() ? widths_->Piece(character)
                                                                             : SumOfCharacterWidths(*widths_, codePage, character);
    }

private:
    [[gnu::always_inline]] int Of(std::string_view character, bool turned)
    {
        const int across = Across(character);
        if (across == 0)
            return 0;
        if (!turned)
            return Cell();
        return grid_ ? SumOfCharacterWidths(HalfCellWidths(*canvas_.Code), *canvas_.Code, character) : across;
    }

    const TCanvas& canvas_;
    Standings& standings_;
    CharWidths* widths_;
    VerticalMeasures measures_;
    const CharacterGrid* grid_;
};

// The length down a vertical line of steps added one by one.  On a grid a run of turned characters
// takes its own width rounded up to whole cells, at least a half cell a character
// (GridRunHalfCells), so that an upright character after a run of odd half cells still starts on
// a cell; elsewhere lengths simply add up.
class VerticalTotal {
public:
    explicit VerticalTotal(VerticalLengths& lengths) : lengths_(lengths) {}

    // The total with a step of `advance` (half cells on a grid) and `pixels` across added.
    int With(bool turned, int advance, int pixels) const
    {
        if (!lengths_.Grid())
            return closed_ + advance;
        if (turned)
            return closed_ + RunLength(run_ + advance, runPixels_ + pixels);
        return closed_ + RunLength(run_, runPixels_) + advance;
    }
    void Add(bool turned, int advance, int pixels)
    {
        if (lengths_.Grid() && turned) {
            run_ += advance;
            runPixels_ += pixels;
            return;
        }
        closed_ = With(false, advance, 0);
        run_ = runPixels_ = 0;
    }
    int Total() const { return With(false, 0, 0); }

private:
    int RunLength(int halfCells, int pixels) const { return GridRunHalfCells(halfCells, pixels, lengths_.Grid()->Em); }

    VerticalLengths& lengths_;
    int closed_ = 0;    // up to the turned run being added to
    int run_ = 0;       // its half cells
    int runPixels_ = 0; // its advances across
};

// How far down the line the first `end` bytes of the line reach, tabs expanded; `hidden`, when
// given, the notation's marks, which take no room.
int LengthDown(const TCanvas& canvas, VerticalLengths& lengths, std::string_view line, size_t end, const LineSettings& settings,
               const HiddenMarks* hidden)
{
    const std::string expanded = ExpandTabs(line.substr(0, end), settings.TabSize, *canvas.Code);
    VerticalSteps steps(*canvas.Code, expanded, settings.SideBySideDigits, TurnedAt(*canvas.Code, line, end));
    VerticalTotal total(lengths);
    for (size_t i = 0; i < expanded.size();) {
        if (const size_t marks = hidden ? hidden->At(i) : 0; marks > 0) {
            i += marks;
            continue;
        }
        const VerticalSteps::Step step = steps.At(i);
        const std::string_view piece = std::string_view(expanded).substr(i, step.Size);
        total.Add(step.Turned, lengths.Of(step, piece), step.Turned ? lengths.Across(piece) : 0);
        i += step.Size;
    }
    return total.Total();
}

// The bytes of the line that fit `available` down: whole steps, at least one; the notation's
// marks (`hidden`, when given) taking no room.
int LongestFittingPrefix(const TCanvas& canvas, VerticalLengths& lengths, std::string_view line, int available,
                         const LineSettings& settings, const HiddenMarks* hidden)
{
    const CodePage& codePage = *canvas.Code;
    const int tabSize = settings.TabSize;
    VerticalSteps steps(codePage, line, settings.SideBySideDigits, false);
    VerticalTotal total(lengths);
    const int blankAcross = lengths.Across(" ");
    // For the tab stops: the half cells, as ExpandTabs counts them, of the bytes before `counted`;
    // counted on as far as a tab when one comes, so that a line without tabs is never counted
    // (nor searched to its end for one: a vertical line of a long line reads only what it takes).
    int halfCells = 0;
    size_t counted = 0;
    const int blank = lengths.Of(" ");
    size_t end = 0;
    while (end < line.size()) {
        if (const size_t marks = hidden ? hidden->At(end) : 0; marks > 0) {
            end += marks;
            continue;
        }
        const VerticalSteps::Step step = steps.At(end);
        int advance = 0;
        int across = 0;
        if (line[end] == '\t') {
            while (counted < end) {
                const CodePage::HalfCellStep halfCellStep = codePage.HalfCellsAt(line, counted);
                halfCells += halfCellStep.HalfCells;
                counted += halfCellStep.Length;
            }
            if (tabSize != 0) {
                const int blanks = tabSize - halfCells % tabSize;
                advance = blanks * blank;
                across = blanks * blankAcross;
                halfCells += blanks;
            }
            counted = end + step.Size; // with what stays with the tab, as a tab step takes it
        } else {
            advance = lengths.Of(step, line.substr(end, step.Size));
            across = step.Turned ? lengths.Across(line.substr(end, step.Size)) : 0;
        }
        if (total.With(step.Turned, advance, across) > available && end > 0)
            break;
        total.Add(step.Turned, advance, across);
        end += step.Size;
    }
    return static_cast<int>(end);
}

// The length down a vertical line of a text of whole characters.
int LengthOf(VerticalLengths& lengths, const CodePage& codePage, std::string_view text)
{
    int length = 0;
    for (size_t at = 0; at < text.size(); at += codePage.CharacterLength(text, at))
        length += lengths.Of(text.substr(at, codePage.CharacterLength(text, at)));
    return length;
}

// Where a vertical line's runs stand: its middle across, and the place down the page of a length
// down it (from where its text starts; the line number stands before that).
struct VerticalOrigin {
    int Centre;
    int Top;                          // without a grid: the text's first pixel
    const CharacterGrid* Grid;        // with one: the text starts at its first cell
    int Y(int along) const { return Grid ? Grid->CellLeft(along) : Top + along; }
};

GlyphRun RunOf(int begin, int end, std::string_view text, int x, int y, TextSetting setting)
{
    GlyphRun run;
    run.Begin = begin;
    run.End = end;
    run.Text = std::string(text);
    run.X = x;
    run.Y = y;
    run.Setting = setting;
    return run;
}

// The runs of a vertical line's number: its digits stacked upright before the text.
void SetLineNumberRuns(const TCanvas& canvas, const VerticalLengths& lengths, const VerticalOrigin& origin,
                       const std::string& prefix, std::vector<GlyphRun>& runs)
{
    for (size_t i = 0; i < prefix.size(); ++i) {
        const std::string_view digit = std::string_view(prefix).substr(i, 1);
        if (digit != " ")
            runs.push_back(RunOf(0, 0, digit, origin.Centre - canvas.TextWidth(digit) / 2,
                                 origin.Y(-static_cast<int>(prefix.size() - i) * lengths.Cell()), TextSetting::Upright));
    }
}

// The runs of a vertical line: the line number's digits stacked, then each character upright in
// its em (a half-width kana as the full-width one it is drawn as), each short run of digits
// upright side by side in one em, and each other run of turned characters turned (on a grid each
// character of it at its own half cell), all centred on the line.  `runGoesOn`: the row's last
// turned run goes on in the next line; the notation's marks (`hidden`, when given) left out.  Its
// length down the line, from the text's start.
int SetVerticalRuns(const TCanvas& canvas, VerticalLengths& lengths, const VerticalOrigin& origin, std::string_view source,
                    bool runGoesOn, const LineSettings& settings, const HiddenMarks* hidden, std::vector<GlyphRun>& runs)
{
    const CodePage& codePage = *canvas.Code;
    const VerticalMeasures& m = lengths.Measures();
    const int centre = origin.Centre;
    auto add = [&](int begin, int end, std::string_view text, int x, int y, TextSetting setting) {
        runs.push_back(RunOf(begin, end, text, x, y, setting));
    };
    const std::string expanded = ExpandTabs(source, settings.TabSize, codePage);
    const std::string_view row = expanded;
    const ExpandedSource sourceOf(source, settings.TabSize, codePage);
    VerticalSteps steps(codePage, row, settings.SideBySideDigits, runGoesOn);
    int along = 0;
    for (size_t i = 0; i < row.size();) {
        if (const size_t marks = hidden ? hidden->At(i) : 0; marks > 0) {
            i += marks; // the notation's marks are not drawn
            continue;
        }
        const VerticalSteps::Step step = steps.At(i);
        const std::string_view character = row.substr(i, step.Size);
        if (step.SideBySide || !Turned(codePage, character)) {
            const int across = canvas.TextWidth(character);
            add(sourceOf.SourceOf(i), sourceOf.SourceOf(i + step.Size), character,
                centre - (step.SideBySide ? across : std::max(across, m.Em)) / 2, origin.Y(along), TextSetting::Upright);
            along += lengths.Of(step, character);
            i += step.Size;
            continue;
        }
        size_t end = i + step.Size;
        while (end < row.size() && Turned(codePage, row.substr(end, codePage.CharacterLength(row, end))))
            end += codePage.CharacterLength(row, end);
        // The run is one text at its own advances; on a grid it takes whole cells (VerticalTotal).
        const std::string_view run = row.substr(i, end - i);
        if (run.find_first_not_of(' ') != std::string_view::npos)
            add(sourceOf.SourceOf(i), sourceOf.SourceOf(end), run, centre + m.Cell / 2, origin.Y(along), TextSetting::Turned);
        along += origin.Grid ? GridRunHalfCells(LengthOf(lengths, codePage, run), canvas.TextWidth(run), origin.Grid->Em)
                             : canvas.TextWidth(run);
        i = end;
    }
    return along;
}

} // namespace

CharacterGrid VerticalGridIn(const TRect& rect, GridSize size, int prefixHalfCells)
{
    // Down a vertical line as a row runs across: the grid of the rectangle turned over its diagonal.
    return GridIn(TRect{rect.Top, rect.Left, rect.Bottom, rect.Right}, size, prefixHalfCells);
}

namespace {

// The measures of a vertical line at `place`: where its runs stand, the room down it and the
// room a mark may hang into, in pixels, or in half cells on a grid.
struct VerticalRoom {
    VerticalOrigin Origin;
    int Available = 0;
    int HangRoom = 0;
};

VerticalRoom RoomOf(const VerticalLengths& lengths, const VerticalLinePlace& place, const std::string& prefix,
                    const LineSettings& settings)
{
    const VerticalMeasures& m = lengths.Measures();
    const int prefixLength = static_cast<int>(prefix.size()) * m.Em;
    const TRect& rect = place.Page;
    VerticalRoom room{{0, rect.Top + prefixLength, place.Grid}};
    if (const CharacterGrid* grid = place.Grid) {
        room.Available = 2 * grid->Cells;
        room.HangRoom = (rect.Bottom + 1 - grid->CellLeft(room.Available) + settings.HangRoom) * 2 / grid->Em;
        room.Origin.Centre = grid->LineTop(grid->Lines + 1 - place.Index) + grid->Em / 2;
    } else {
        room.Available = rect.Bottom - rect.Top + 1 - prefixLength;
        room.HangRoom = settings.HangRoom;
        room.Origin.Centre = place.Right - m.Pitch / 2;
    }
    return room;
}

} // namespace

namespace {

// A vertical line's steps read one by one from its source line: each upright character, each
// run of digits side by side, each turned character, with its spacing class and length down the
// line; with 和文組版 Latin letters, marks and blanks turned in the Latin face (LatinFace.h); a tab
// as the blanks to its stop; with the notation, each of its pieces a step (a note takes nothing,
// a named character an em, a base with its ruby the longer of the two) and each 縦中横 one step
// side by side.
class SpacedVerticalReader {
public:
    struct Step {
        size_t End; // the source byte after it, from the line's first
        SpacingClass First;
        SpacingClass Last;
        int Advance;
        bool SideBySide;
        bool Turned;
        bool Latin; // in the Latin face
        bool Tab;
        const AozoraPiece* Piece = nullptr; // the notation's piece it is
        int BaseAdvance = 0;                // a ruby's base: its characters' own length
    };

    SpacedVerticalReader(const TCanvas& canvas, PageSamples& samples, VerticalLengths& lengths, std::string_view line,
                         const RowNotes& notes, const LineSettings& settings, bool runGoesOn)
        : canvas_(canvas), samples_(samples), lengths_(lengths), line_(line), notes_(notes), tabSize_(settings.TabSize),
          latinFace_(settings.Justify), steps_(*canvas.Code, line, settings.SideBySideDigits, runGoesOn), blank_(lengths.Of(" "))
    {
    }

    // The step at `at`, the end of the one read before.
    Step At(size_t at)
    {
        if (const std::optional<Step> noted = NotedAt(at))
            return *noted;
        const CodePage& codePage = *canvas_.Code;
        const VerticalSteps::Step step = steps_.At(at);
        const std::string_view piece = line_.substr(at, step.Size);
        if (line_[at] == '\t') {
            const int blanks = tabSize_ == 0 ? 0 : static_cast<int>(tabStops_.BlanksAt(line_, at, tabSize_, codePage));
            return {at + step.Size, SpacingClass::Tab, SpacingClass::Tab, blanks * blank_, false, true, false, true};
        }
        if (step.SideBySide)
            return {at + step.Size, SpacingClass::Other, SpacingClass::Other, lengths_.Of(step, piece), true, false, false, false};
        const SpacingClass first = SpacingClassOf(codePage, piece);
        const bool latin = latinFace_ && step.Turned &&
                           (first == SpacingClass::Latin || first == SpacingClass::LatinMark || first == SpacingClass::Blank);
        const int advance = latin ? LatinWidth(canvas_, samples_, piece) : lengths_.Of(step, piece);
        return {at + step.Size, first, first, advance, false, step.Turned, latin, false};
    }

private:
    // The step of the notation at `at`: one of its pieces, or a 縦中横 that begins there.
    std::optional<Step> NotedAt(size_t at)
    {
        if (!notes_.Line)
            return std::nullopt;
        const int position = notes_.Offset + static_cast<int>(at);
        const std::vector<AozoraPiece>& pieces = notes_.Line->Pieces;
        while (piece_ < pieces.size() && pieces[piece_].End <= position)
            ++piece_;
        if (piece_ < pieces.size() && pieces[piece_].Begin == position) {
            const AozoraPiece& piece = pieces[piece_];
            const size_t end = at + static_cast<size_t>(piece.End - piece.Begin);
            const int em = lengths_.Cell();
            if (piece.Kind == AozoraPieceKind::Note)
                return Step{end, SpacingClass::Hidden, SpacingClass::Hidden, 0, false, false, false, false, &piece};
            if (piece.Kind == AozoraPieceKind::Replacement) {
                const SpacingClass spacingClass = SpacingClassOf(CodePage::Utf8(), piece.Text);
                return Step{end, spacingClass, spacingClass, em, false, false, false, false, &piece};
            }
            const CodePage& codePage = *canvas_.Code;
            const std::string_view base = line_.substr(static_cast<size_t>(piece.BaseBegin - notes_.Offset),
                                                       static_cast<size_t>(piece.BaseEnd - piece.BaseBegin));
            const int baseAdvance = LengthOf(lengths_, codePage, base);
            const int rubyLength = RubyLengthDown(canvas_, piece.Text);
            const size_t last = codePage.PreviousCharacterStart(base, base.size());
            return Step{end, SpacingClassOf(codePage, base.substr(0, codePage.CharacterLength(base, 0))),
                        SpacingClassOf(codePage, base.substr(last)), std::max(baseAdvance, rubyLength), false, false, false, false,
                        &piece, baseAdvance};
        }
        for (const AozoraSpan& span : notes_.Line->SideBySide) {
            if (span.Begin == position && span.End - notes_.Offset <= static_cast<int>(line_.size()))
                return Step{at + static_cast<size_t>(span.End - span.Begin), SpacingClass::Other, SpacingClass::Other, lengths_.Cell(),
                            true, false, false, false};
        }
        return std::nullopt;
    }

    const TCanvas& canvas_;
    PageSamples& samples_;
    VerticalLengths& lengths_;
    std::string_view line_;
    const RowNotes& notes_;
    int tabSize_;
    bool latinFace_;
    VerticalSteps steps_;
    int blank_;
    size_t piece_ = 0; // the first piece that may begin at or after what is read next
    TabStops tabStops_;
};

// The bytes a spaced vertical line takes of `line` (TypesetFitting.h), `measure` long.
int SpacedVerticalLineEnd(const TCanvas& canvas, PageSamples& samples, VerticalLengths& lengths, std::string_view line,
                          const RowNotes& notes, int measure, int hangRoom, const LineSettings& settings)
{
    SpacedVerticalReader reader(canvas, samples, lengths, line, notes, settings, false);
    // Kept from line to line: new buffers for every line cost a third of the pass.
    thread_local TypesetSteps steps;
    steps.Start(lengths.Measures().Em, settings.Justify);
    for (size_t at = 0; at < line.size() && !steps.Beyond(measure);) {
        const SpacedVerticalReader::Step step = reader.At(at);
        steps.Add(step.First, step.Last, step.Advance, step.End);
        at = step.End;
    }
    return static_cast<int>(TypesetLineEnd(line, *canvas.Code, settings.TabSize, steps, measure, hangRoom, settings.Kinsoku));
}

// The runs of a spaced vertical line that shows `source`, spaced as LineAdjustment.h says down
// `shape`'s measure from `origin`, filling it when `fill`: each upright character and run of
// digits side by side a run, each stretch of turned characters in one face one run, its
// characters at their places, the notation's pieces and marks as NotationRuns sets them.  Its
// length down the line.
int SetSpacedVerticalRuns(NotationFace& face, VerticalLengths& lengths, const VerticalOrigin& origin, const NotationShape& shape,
                          const RowNotes& notes, std::string_view source, bool runGoesOn, bool fill, const LineSettings& settings,
                          SetRuns& set)
{
    const TCanvas& canvas = face.Canvas();
    PageSamples& samples = face.Samples();
    SpacedVerticalReader reader(canvas, samples, lengths, source, notes, settings, runGoesOn);
    TypesetSteps steps;
    const int em = lengths.Measures().Em;
    steps.Start(em, settings.Justify);
    std::vector<SpacedVerticalReader::Step> read;
    for (size_t at = 0; at < source.size();) {
        read.push_back(reader.At(at));
        steps.Add(read.back().First, read.back().Last, read.back().Advance, read.back().End);
        at = read.back().End;
    }
    fill = fill && !shape.ToEnd;
    const std::vector<int> places = steps.Spacing.Places(read.size(), shape.Measure, fill);
    const int length = steps.Spacing.Natural(read.size());
    int start = shape.Start;
    if (shape.ToEnd)
        start += std::max(0, shape.Measure - length);
    auto along = [&](size_t k) { return origin.Y(start + places[k]); };
    const TFont& latin = samples.LatinFont();
    const bool latinFace = settings.Justify && !(latin == canvas.Font);
    const std::optional<TFont> faceFont = canvas.Font == face.PageFont() ? std::nullopt : std::optional<TFont>(canvas.Font);
    auto beginOf = [&](size_t k) { return k == 0 ? size_t{0} : read[k - 1].End; };
    auto textOf = [&](size_t k) { return source.substr(beginOf(k), read[k].End - beginOf(k)); };
    NotationRuns notation(face, notes, true, origin.Centre, set);
    std::vector<GlyphRun>& runs = set.Runs;
    // The blanks that end the line, outside the measure, are not drawn.
    const size_t filling = steps.Spacing.Filling(read.size());
    for (size_t first = 0; first < filling;) {
        const SpacedVerticalReader::Step& step = read[first];
        const auto begin = static_cast<int>(beginOf(first));
        if (step.Piece) {
            notation.AddPiece(*step.Piece, begin, textOf(first), along(first), step.Advance, step.BaseAdvance);
            ++first;
            continue;
        }
        if (step.Tab) {
            ++first; // its blanks are not drawn
            continue;
        }
        notation.MarkCharacter(begin, along(first), step.Advance);
        if (!step.Turned) {
            const std::string_view text = textOf(first);
            const int across = canvas.TextWidth(text);
            GlyphRun run = RunOf(begin, static_cast<int>(step.End), text,
                                 origin.Centre - (step.SideBySide ? across : std::max(across, em)) / 2, along(first),
                                 TextSetting::Upright);
            run.Font = faceFont;
            runs.push_back(std::move(run));
            ++first;
            continue;
        }
        // Turned characters in one face: one run.
        const bool ownFace = latinFace && step.Latin;
        const int cell = ownFace ? TextMetrics::Current().TextHeight(latin) : lengths.Measures().Cell;
        GlyphRun run = RunOf(begin, 0, {}, origin.Centre + cell / 2, along(first), TextSetting::Turned);
        run.Font = ownFace ? std::optional<TFont>(latin) : faceFont;
        bool natural = true;
        int pen = places[first];
        size_t k = first;
        for (; k < filling && read[k].Turned && !read[k].Tab && !read[k].Piece && (latinFace && read[k].Latin) == ownFace; ++k) {
            natural = natural && places[k] == pen;
            pen = places[k] + read[k].Advance;
            run.Text.append(textOf(k));
            run.Places.push_back(places[k] - places[first]);
        }
        run.End = static_cast<int>(read[k - 1].End);
        if (natural)
            run.Places.clear();
        if (run.Text.find_first_not_of(' ') != std::string::npos)
            runs.push_back(std::move(run));
        first = k;
    }
    return fill ? shape.Measure : std::min(length, shape.Measure);
}

} // namespace

Line FitVerticalLine(const TCanvas& canvas, std::string_view data, int lineLength, const VerticalLinePlace& place, int lineNo,
                     const LineSettings& settings, PageSamples& samples)
{
    Line vertical;
    if (data.empty() || data[0] == '\0')
        return vertical;
    if (Unprinted(settings, data))
        return UnprintedLine(settings, data, lineLength);
    VerticalLengths lengths(canvas, place.Grid, samples);
    const VerticalMeasures& m = lengths.Measures();
    const CodePage& codePage = *canvas.Code;
    const VerticalRoom room = RoomOf(lengths, place, FormatLineNumber(lineNo, settings.LineNumber), settings);
    if (!place.Grid && m.Em > room.Available)
        return vertical;
    vertical.Across = place.Grid ? place.Grid->Pitch : LinePitch(settings, m.Pitch);
    const std::string_view line = data.substr(0, static_cast<size_t>(lineLength));
    if (SpacesLine(settings, place.Grid, data)) {
        const RowNotes notes = NotesOf(settings, data);
        NotationFace face(canvas, samples, notes.Line.get());
        VerticalLengths faceLengths(face.Canvas(), nullptr, face.Samples());
        const NotationShape shape = ShapeOf(notes, room.Available, faceLengths.Measures().Em);
        vertical.Taken = line.empty() ? 0
                                      : SpacedVerticalLineEnd(face.Canvas(), face.Samples(), faceLengths, line, notes, shape.Measure,
                                                              room.HangRoom, settings);
        vertical.Consumed = ConsumedWithLineEnd(data, vertical.Taken, settings.FormFeed);
        const int pitch = LinePitch(settings, m.Pitch);
        vertical.Across = MulDiv(pitch, faceLengths.Measures().Pitch, m.Pitch) + MarkRoomOf(face, notes, vertical.Taken, pitch);
        vertical.EndsPage = EndsPageAfter(settings, data, vertical);
        return vertical;
    }
    const int available = room.Available - (place.Grid ? 0 : PlainIndentOf(settings, data, room.Available, m.Em));
    const HiddenMarks marks(settings, data);
    const HiddenMarks* hidden = marks.Any() ? &marks : nullptr;
    int taken = LongestFittingPrefix(canvas, lengths, line, available, settings, hidden);
    if (settings.Kinsoku && taken < lineLength) {
        taken = static_cast<int>(KinsokuRowEnd(line, static_cast<size_t>(taken), codePage, settings.TabSize, [&](size_t end) {
            return LengthDown(canvas, lengths, line, end, settings, hidden) <= available + room.HangRoom;
        }));
    }
    vertical.Taken = taken;
    vertical.Consumed = ConsumedWithLineEnd(data, taken, settings.FormFeed);
    vertical.EndsPage = EndsPageAfter(settings, data, vertical);
    return vertical;
}

void SetVerticalLine(const TCanvas& canvas, Line& vertical, SetRuns& set, std::string_view data, int lineLength,
                     const VerticalLinePlace& place, int lineNo, const LineSettings& settings, PageSamples& samples)
{
    VerticalLengths lengths(canvas, place.Grid, samples);
    const std::string prefix = FormatLineNumber(lineNo, settings.LineNumber);
    const VerticalRoom room = RoomOf(lengths, place, prefix, settings);
    const auto taken = static_cast<size_t>(vertical.Taken);
    vertical.FirstRun = set.Runs.size();
    if (Unprinted(settings, data))
        return;
    const bool endsParagraph = vertical.Consumed > vertical.Taken || TextEndsAt(data, taken);
    const bool runGoesOn = TurnedAt(*canvas.Code, data.substr(0, static_cast<size_t>(lineLength)), taken);
    SetLineNumberRuns(canvas, lengths, room.Origin, prefix, set.Runs);
    if (!SpacesLine(settings, place.Grid, data)) {
        VerticalOrigin origin = room.Origin;
        if (!place.Grid)
            origin.Top += PlainIndentOf(settings, data, room.Available, lengths.Measures().Em);
        const HiddenMarks marks(settings, data);
        vertical.Along = SetVerticalRuns(canvas, lengths, origin, data.substr(0, taken), runGoesOn, settings,
                                         marks.Any() ? &marks : nullptr, set.Runs);
        vertical.RunCount = set.Runs.size() - vertical.FirstRun;
        return;
    }
    const RowNotes notes = NotesOf(settings, data);
    NotationFace face(canvas, samples, notes.Line.get());
    VerticalLengths faceLengths(face.Canvas(), nullptr, face.Samples());
    const NotationShape shape = ShapeOf(notes, room.Available, faceLengths.Measures().Em);
    // The line's em at the right of its room, its ruby and emphasis in the room it takes more.
    VerticalOrigin origin = room.Origin;
    origin.Centre = place.Right - MarkRoomOf(face, notes, vertical.Taken, LinePitch(settings, lengths.Measures().Pitch)) -
                    faceLengths.Measures().Pitch / 2;
    vertical.Along = SetSpacedVerticalRuns(face, faceLengths, origin, shape, notes, data.substr(0, taken), runGoesOn,
                                           !endsParagraph, settings, set);
    vertical.RunCount = set.Runs.size() - vertical.FirstRun;
}
