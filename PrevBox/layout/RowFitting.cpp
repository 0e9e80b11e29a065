#include "PrevBox/layout/RowFitting.h"

#include "PrevBox/layout/GridRuns.h"
#include "PrevBox/layout/LineBreakRules.h"
#include "PrevBox/layout/LineAdjustment.h"
#include "PrevBox/layout/SourceLines.h"
#include "PrevBox/layout/TypesetFitting.h"
#include "platform/text/PieceMap.h"
#include "platform/text/TextMetrics.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

namespace {

// The bisection for the longest prefix of the line whose expanded width fits, probing exactly
// these candidates; never less than one byte of a non-empty line.
int Bisect(int lineLength, const std::function<bool(int count)>& tooWide)
{
    int lo = 0;
    int hi = lineLength - 1;
    if (!tooWide(lineLength))
        lo = hi = lineLength - 1;
    while (hi > lo) {
        const int mid = (lo + hi) / 2;
        if (tooWide(mid + 1))
            hi = mid;
        else
            lo = mid;
        if (lo == hi - 1)
            break;
    }
    return lo + 1;
}

// The bytes of the line that fit in `available` width units.  With a table of character widths
// each character is measured once; else every candidate is expanded and measured as a string.
// Both give the same widths, so the same row.
int LongestFittingPrefix(const TCanvas& canvas, std::string_view line, int available, const LineSettings& settings,
                         CharWidths* widths, CandidateWidths& candidates)
{
    if (widths) {
        candidates.Start(line, settings.TabSize, available, *widths, *canvas.Code);
        if (const std::optional<int> count = candidates.LongestFitting())
            return *count;
        return Bisect(static_cast<int>(line.size()), [&](int count) { return candidates.TooWide(count); });
    }
    const CodePage& codePage = *canvas.Code;
    return Bisect(static_cast<int>(line.size()), [&](int count) {
        const size_t measured = codePage.MeasuresCutBytes() ? static_cast<size_t>(count)
                                                            : codePage.CodePointEnd(line, static_cast<size_t>(count));
        return canvas.TextWidth(ExpandTabs(line.substr(0, measured), settings.TabSize, codePage)) > available;
    });
}

// The width of a row's whole characters, as the fitting measures it.
int RowWidth(const TCanvas& canvas, CharWidths* widths, std::string_view row, int tabSize)
{
    const std::string expanded = ExpandTabs(row, tabSize, *canvas.Code);
    return widths ? SumOfCharacterWidths(*widths, *canvas.Code, expanded) : canvas.TextWidth(expanded);
}

// The spacing class, face and advance of each character the rows of 和文組版 meet, looked up once
// for the page's font (one table, made anew when the font, code page or model of the fonts
// changes): the pass reads every character of the text through it.
class TypesetCharacterTable {
public:
    struct Entry {
        int Advance = -1; // -1: not looked up yet
        SpacingClass Class = SpacingClass::Other;
        bool Latin = false;
    };

    static TypesetCharacterTable& For(const TCanvas& canvas)
    {
        thread_local TypesetCharacterTable table;
        if (!(table.font_ == canvas.Font) || table.codePage_ != canvas.Code || table.metrics_ != &TextMetrics::Current()) {
            table.font_ = canvas.Font;
            table.codePage_ = canvas.Code;
            table.metrics_ = &TextMetrics::Current();
            table.entries_ = PieceMap<Entry>();
        }
        return table;
    }

    // The entry of one code point's bytes, `find` working it out the first time.
    template <class Find>
    const Entry& Of(std::string_view piece, Find find)
    {
        Entry& entry = entries_[piece];
        if (entry.Advance < 0)
            entry = find();
        return entry;
    }

private:
    TFont font_;
    const CodePage* codePage_ = nullptr;
    const TextMetrics* metrics_ = nullptr;
    PieceMap<Entry> entries_;
};

// A row's characters as 和文組版 reads them from its source line, one by one: each with its
// spacing class and advance, Latin letters, marks and blanks in the Latin face (LatinFace.h), a tab
// as the blanks to its stop in the page's face.
class TypesetRowReader {
public:
    struct Character {
        size_t End; // the source byte after it
        SpacingClass Class;
        int Advance;
        bool Latin; // in the Latin face
        int Blanks; // a tab's; 0 for any other character
    };

    TypesetRowReader(const TCanvas& canvas, PageSamples& samples, std::string_view line, int tabSize)
        : canvas_(canvas), samples_(samples), widths_(canvas.CharacterWidths()), table_(TypesetCharacterTable::For(canvas)),
          line_(line), tabSize_(tabSize), blank_(canvas.TextWidth(" "))
    {
    }

    int Blank() const { return blank_; }

    // The character at `at`, the end of the one read before.  Always inline: the pass reads
    // every character of the text through it.
    [[gnu::always_inline]] Character At(size_t at)
    {
        const CodePage& codePage = *canvas_.Code;
        if (line_[at] == '\t') {
            // Its stop counts the half cells before it.
            while (counted_ < at) {
                const CodePage::HalfCellStep step = codePage.HalfCellsAt(line_, counted_);
                halfCells_ += step.HalfCells;
                counted_ += step.Length;
            }
            const int blanks = tabSize_ == 0 ? 0 : tabSize_ - halfCells_ % tabSize_;
            halfCells_ += blanks;
            counted_ = at + 1;
            return {at + 1, SpacingClass::Tab, blanks * blank_, false, blanks};
        }
        const std::string_view character = line_.substr(at, codePage.CharacterLength(line_, at));
        auto find = [&] {
            TypesetCharacterTable::Entry entry;
            entry.Class = SpacingClassOf(codePage, character);
            entry.Latin = entry.Class == SpacingClass::Latin || entry.Class == SpacingClass::LatinMark ||
                          entry.Class == SpacingClass::Blank;
            entry.Advance = entry.Latin ? LatinWidth(canvas_, samples_, character)
                            : widths_   ? SumOfCharacterWidths(*widths_, codePage, character)
                                        : canvas_.TextWidth(character);
            return entry;
        };
        // A character of one code point, most of them, is looked up in the table.
        const TypesetCharacterTable::Entry entry =
            codePage.CodePointLength(character, 0) == character.size() ? table_.Of(character, find) : find();
        return {at + character.size(), entry.Class, entry.Advance, entry.Latin, 0};
    }

private:
    const TCanvas& canvas_;
    PageSamples& samples_;
    CharWidths* widths_;
    TypesetCharacterTable& table_;
    std::string_view line_;
    int tabSize_;
    int blank_;
    size_t counted_ = 0; // the half cells of line_[0..counted_) are in halfCells_
    int halfCells_ = 0;
};

// The bytes a row of 和文組版 takes of `line` (TypesetFitting.h).
int TypesetRowEnd(const TCanvas& canvas, std::string_view line, int available, int hangRoom, const LineSettings& settings,
                  PageSamples& samples)
{
    if (line.empty())
        return 0;
    TypesetRowReader reader(canvas, samples, line, settings.TabSize);
    // Kept from row to row: new buffers for every row cost a third of the pass.
    thread_local TypesetSteps steps;
    steps.Start(samples.KanWidth());
    for (size_t at = 0; at < line.size() && !steps.Beyond(available);) {
        const TypesetRowReader::Character character = reader.At(at);
        steps.Add(character.Class, character.Class, character.Advance, character.End);
        at = character.End;
    }
    return static_cast<int>(TypesetLineEnd(line, *canvas.Code, settings.TabSize, steps, available, hangRoom, settings.Kinsoku));
}

// The runs of a row of 和文組版 that shows `source`, from (x, y), `measure` long: its characters
// spaced as LineAdjustment.h says, filling the measure when `fill`; a run for each stretch of
// characters in one face, the Latin face's on the page's baseline.
void SetTypesetRow(const TCanvas& canvas, std::string_view source, int x, int y, int measure, bool fill,
                   const LineSettings& settings, PageSamples& samples, std::vector<GlyphRun>& runs)
{
    TypesetRowReader reader(canvas, samples, source, settings.TabSize);
    TypesetSteps steps;
    steps.Start(samples.KanWidth());
    std::vector<TypesetRowReader::Character> characters;
    for (size_t at = 0; at < source.size();) {
        characters.push_back(reader.At(at));
        const TypesetRowReader::Character& character = characters.back();
        steps.Add(character.Class, character.Class, character.Advance, character.End);
        at = character.End;
    }
    const std::vector<int> places = steps.Spacing.Places(characters.size(), measure, fill);
    const TFont& latin = samples.LatinFont();
    const bool latinFace = !(latin == canvas.Font);
    auto inLatinFace = [&](size_t k) { return latinFace && characters[k].Latin; };
    // The blanks that end the row, outside the measure, are a run of their own.
    const size_t filling = steps.Spacing.Filling(characters.size());
    auto beginOf = [&](size_t k) { return k == 0 ? size_t{0} : characters[k - 1].End; };
    for (size_t first = 0; first < characters.size();) {
        GlyphRun run;
        run.Begin = static_cast<int>(beginOf(first));
        run.X = x + places[first];
        run.Y = y;
        const bool ownFace = inLatinFace(first);
        if (ownFace) {
            run.Font = latin;
            run.Y += canvas.TextAscent() - TextMetrics::Current().Ascent(latin);
        }
        bool natural = true; // every character at the advances of those before it
        int pen = places[first];
        size_t k = first;
        for (; k < characters.size() && inLatinFace(k) == ownFace && (k < filling) == (first < filling); ++k) {
            const TypesetRowReader::Character& character = characters[k];
            natural = natural && places[k] == pen;
            pen = places[k] + character.Advance;
            if (character.Class == SpacingClass::Tab) {
                for (int blank = 0; blank < character.Blanks; ++blank) {
                    run.Text += ' ';
                    run.Places.push_back(places[k] - places[first] + blank * reader.Blank());
                }
                continue;
            }
            run.Text.append(source, beginOf(k), character.End - beginOf(k));
            run.Places.push_back(places[k] - places[first]);
        }
        run.End = static_cast<int>(characters[k - 1].End);
        if (natural)
            run.Places.clear();
        runs.push_back(std::move(run));
        first = k;
    }
}

} // namespace

Line FitRow(const TCanvas& canvas, std::string_view data, int lineLength, const RowPlace& place, int lineNo,
            const LineSettings& settings, CandidateWidths& candidates, PageSamples& samples, int measured)
{
    Line row;
    if (TextEndsAt(data, 0))
        return row;
    const CharacterGrid* grid = place.Grid;
    row.Across = grid ? grid->Pitch : LinePitch(settings, samples.RowHeight());
    const CodePage& codePage = *canvas.Code;
    // Widths in pixels, or in half cells on a grid; so is the room a mark may hang into.
    CharWidths* widths = nullptr;
    int available = 0;
    int hangRoom = 0;
    if (grid) {
        available = 2 * grid->Cells;
        hangRoom = (place.Page.Right + 1 - grid->Right() + settings.HangRoom) * 2 / grid->Em;
    } else {
        widths = canvas.CharacterWidths();
        available = place.Page.Right - place.Page.Left + 1 - canvas.TextWidth(FormatLineNumber(lineNo, settings.LineNumber));
        if (samples.KanWidth() > available)
            return row;
        hangRoom = settings.HangRoom;
    }
    if (measured > 0) {
        // The row's end, its line's end included, is known: a row that takes its whole line
        // takes more than the line.
        row.Taken = std::min(measured, lineLength);
        row.Consumed = measured;
        return row;
    }

    const std::string_view line = data.substr(0, static_cast<size_t>(lineLength));
    if (settings.Justify && !grid) {
        row.Taken = TypesetRowEnd(canvas, line, available, hangRoom, settings, samples);
        row.Consumed = ConsumedWithLineEnd(data, row.Taken, settings.FormFeed);
        return row;
    }
    const int count = grid ? GridRow(canvas, *grid).LongestFittingPrefix(line, available, settings.TabSize)
                           : LongestFittingPrefix(canvas, line, available, settings, widths, candidates);
    // Never split a character: back off to the start of a cut one.  A character cut short by its
    // line's end is taken as far as it goes; a character wider than the whole row is taken whole,
    // overflowing, as a too wide single byte is: either way the row takes something and the page
    // goes on.
    int taken = count;
    if (taken >= 1 && taken < lineLength) {
        taken = static_cast<int>(codePage.CharacterStart(line, static_cast<size_t>(taken)));
        if (taken == 0)
            taken = static_cast<int>(codePage.CharacterLength(line, 0));
    }
    if (settings.Kinsoku && taken < lineLength) {
        taken = static_cast<int>(KinsokuRowEnd(line, static_cast<size_t>(taken), codePage, settings.TabSize, [&](size_t end) {
            const int width = grid ? GridRow(canvas, *grid).HalfCells(ExpandTabs(line.substr(0, end), settings.TabSize, codePage))
                                   : RowWidth(canvas, widths, line.substr(0, end), settings.TabSize);
            return width <= available + hangRoom;
        }));
    }
    row.Taken = taken;
    row.Consumed = ConsumedWithLineEnd(data, taken, settings.FormFeed);
    return row;
}

void SetRow(const TCanvas& canvas, Line& row, SetRuns& set, std::string_view data, const RowPlace& place, int lineNo,
            const LineSettings& settings, PageSamples& samples)
{
    std::vector<GlyphRun>& runs = set.Runs;
    row.FirstRun = runs.size();
    const CodePage& codePage = *canvas.Code;
    const std::string_view source = data.substr(0, static_cast<size_t>(row.Taken));
    std::string prefix = FormatLineNumber(lineNo, settings.LineNumber);
    std::string text = ExpandTabs(source, settings.TabSize, codePage);
    const CharacterGrid* grid = place.Grid;
    if (!grid) {
        // One text, the line number before the row.
        GlyphRun run;
        run.End = row.Taken;
        run.X = place.Page.Left;
        run.Y = place.Top;
        const bool endsParagraph = row.Consumed > row.Taken || TextEndsAt(data, static_cast<size_t>(row.Taken));
        if (settings.Justify) {
            // The line number at its own advances, the text set after it (flush to the measure
            // but on a paragraph's last row).
            const int prefixWidth = canvas.TextWidth(prefix);
            if (!prefix.empty()) {
                run.End = 0;
                run.Text = std::move(prefix);
                runs.push_back(std::move(run));
            }
            SetTypesetRow(canvas, source, place.Page.Left + prefixWidth, place.Top, place.Page.Right + 1 - place.Page.Left - prefixWidth,
                          !endsParagraph, settings, samples, runs);
            row.RunCount = runs.size() - row.FirstRun;
            return;
        }
        run.Text = prefix.empty() ? std::move(text) : prefix + text;
        runs.push_back(std::move(run));
        row.RunCount = runs.size() - row.FirstRun;
        return;
    }
    const int y = grid->LineTop(place.Index) + (grid->Em - samples.RowHeight()) / 2;
    if (!prefix.empty()) {
        GlyphRun number;
        number.X = grid->CellLeft(-static_cast<int>(prefix.size()));
        number.Y = y;
        number.Text = std::move(prefix);
        runs.push_back(std::move(number));
    }
    const ExpandedSource sourceOf(source, settings.TabSize, codePage);
    row.Along = GridRow(canvas, *grid).ForEachPiece(text, [&](int before, std::string_view piece) {
        if (piece.find_first_not_of(' ') == std::string_view::npos)
            return; // blanks are not drawn
        GlyphRun run;
        const auto at = static_cast<size_t>(piece.data() - text.data());
        run.Begin = sourceOf.SourceOf(at);
        run.End = sourceOf.SourceOf(at + piece.size());
        run.X = grid->CellLeft(before);
        run.Y = y;
        run.Text = std::string(piece);
        runs.push_back(std::move(run));
    });
    row.RunCount = runs.size() - row.FirstRun;
}
