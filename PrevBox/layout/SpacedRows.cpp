#include "PrevBox/layout/SpacedRows.h"

#include "PrevBox/layout/NotationMarks.h"
#include "PrevBox/layout/SourceLines.h"
#include "PrevBox/layout/TypesetFitting.h"
#include "platform/text/PieceMap.h"
#include "platform/text/TextMetrics.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace {

// The spacing class, face and advance of each character the spaced rows meet, looked up once for
// the row's font (one table, made anew when the font, code page or model of the fonts changes):
// the pass reads every character of the text through it.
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

// A row's characters read one by one from its source line: each with its spacing class and
// advance; with 和文組版 Latin letters, marks and blanks in the Latin face (LatinFace.h); a tab as
// the blanks to its stop in the page's face; with the notation, each of its pieces a step: a note
// takes nothing, a named character its own width, a base with its ruby the longer of the two.
class RowReader {
public:
    struct Character {
        size_t End; // the source byte after it, from the row's first
        SpacingClass First;
        SpacingClass Last;
        int Advance;
        bool Latin;                          // in the Latin face
        int Blanks = 0;                      // a tab's
        const AozoraPiece* Piece = nullptr;  // the notation's piece it is
        int BaseAdvance = 0;                 // a ruby's base: its characters' own width
    };

    RowReader(const TCanvas& canvas, PageSamples& samples, std::string_view row, const RowNotes& notes, const LineSettings& settings)
        : canvas_(canvas), samples_(samples), widths_(canvas.CharacterWidths()), table_(TypesetCharacterTable::For(canvas)),
          row_(row), notes_(notes), tabSize_(settings.TabSize), latinFace_(settings.Justify), blank_(canvas.TextWidth(" "))
    {
    }

    int Blank() const { return blank_; }

    // The character at `at`, the end of the one read before.  Always inline: the pass reads
    // every character of the text through it.
    [[gnu::always_inline]] Character At(size_t at)
    {
        if (const AozoraPiece* piece = PieceAt(at))
            return PieceStep(at, *piece);
        const CodePage& codePage = *canvas_.Code;
        if (row_[at] == '\t') {
            const int blanks = tabSize_ == 0 ? 0 : static_cast<int>(tabStops_.BlanksAt(row_, at, tabSize_, codePage));
            return {at + 1, SpacingClass::Tab, SpacingClass::Tab, blanks * blank_, false, blanks};
        }
        const std::string_view character = row_.substr(at, codePage.CharacterLength(row_, at));
        auto find = [&] {
            TypesetCharacterTable::Entry entry;
            entry.Class = SpacingClassOf(codePage, character);
            entry.Latin = latinFace_ && (entry.Class == SpacingClass::Latin || entry.Class == SpacingClass::LatinMark ||
                                         entry.Class == SpacingClass::Blank);
            entry.Advance = entry.Latin ? LatinWidth(canvas_, samples_, character)
                            : widths_   ? SumOfCharacterWidths(*widths_, codePage, character)
                                        : canvas_.TextWidth(character);
            return entry;
        };
        // A character of one code point, most of them, is looked up in the table.
        const TypesetCharacterTable::Entry entry =
            codePage.CodePointLength(character, 0) == character.size() ? table_.Of(character, find) : find();
        return {at + character.size(), entry.Class, entry.Class, entry.Advance, entry.Latin};
    }

private:
    // The notation's piece that begins at `at`, if any.
    const AozoraPiece* PieceAt(size_t at)
    {
        if (!notes_.Line)
            return nullptr;
        const std::vector<AozoraPiece>& pieces = notes_.Line->Pieces;
        const int position = notes_.Offset + static_cast<int>(at);
        while (piece_ < pieces.size() && pieces[piece_].End <= position)
            ++piece_;
        return piece_ < pieces.size() && pieces[piece_].Begin == position ? &pieces[piece_] : nullptr;
    }

    Character PieceStep(size_t at, const AozoraPiece& piece)
    {
        const size_t end = at + static_cast<size_t>(piece.End - piece.Begin);
        if (piece.Kind == AozoraPieceKind::Note)
            return {end, SpacingClass::Hidden, SpacingClass::Hidden, 0, false, 0, &piece};
        if (piece.Kind == AozoraPieceKind::Replacement) {
            const SpacingClass spacingClass = SpacingClassOf(CodePage::Utf8(), piece.Text);
            return {end, spacingClass, spacingClass, NamedWidth(canvas_, piece.Text), false, 0, &piece};
        }
        // A ruby's base, as its characters stand.
        const std::string_view base = BaseOf(piece);
        const CodePage& codePage = *canvas_.Code;
        const size_t last = codePage.PreviousCharacterStart(base, base.size());
        const int baseAdvance = canvas_.TextWidth(base);
        const int advance = std::max(baseAdvance, RubyWidth(canvas_, piece.Text));
        return {end, SpacingClassOf(codePage, base.substr(0, codePage.CharacterLength(base, 0))), SpacingClassOf(codePage, base.substr(last)),
                advance, false, 0, &piece, baseAdvance};
    }

    std::string_view BaseOf(const AozoraPiece& piece) const
    {
        return row_.substr(static_cast<size_t>(piece.BaseBegin - notes_.Offset), static_cast<size_t>(piece.BaseEnd - piece.BaseBegin));
    }

    const TCanvas& canvas_;
    PageSamples& samples_;
    CharWidths* widths_;
    TypesetCharacterTable& table_;
    std::string_view row_;
    const RowNotes& notes_;
    int tabSize_;
    bool latinFace_;
    int blank_;
    size_t piece_ = 0; // the first piece that may begin at or after what is read next
    TabStops tabStops_;
};

// Reads the first `bytes` of the row into `steps` (up to the first that cannot be squeezed into
// `room`, when `room` is more than 0), each character into `read` when given.
void ReadRow(RowReader& reader, std::string_view row, TypesetSteps& steps, int room, std::vector<RowReader::Character>* read)
{
    for (size_t at = 0; at < row.size() && (room <= 0 || !steps.Beyond(room));) {
        const RowReader::Character character = reader.At(at);
        steps.Add(character.First, character.Last, character.Advance, character.End);
        if (read)
            read->push_back(character);
        at = character.End;
    }
}

// The row's room across: the pitch in its face, and room above it for its ruby and emphasis
// beyond what the line gap leaves (`markRoom`).
int AcrossOf(const LineSettings& settings, PageSamples& pageSamples, PageSamples& faceSamples, int markRoom)
{
    const int pitch = LinePitch(settings, pageSamples.RowHeight());
    return MulDiv(pitch, faceSamples.RowHeight(), pageSamples.RowHeight()) + markRoom;
}

} // namespace

Line FitSpacedRow(const TCanvas& canvas, std::string_view data, int lineLength, int available, int hangRoom,
                  const LineSettings& settings, PageSamples& samples, int measured)
{
    Line row;
    const RowNotes notes = NotesOf(settings, data);
    const std::string_view line = data.substr(0, static_cast<size_t>(lineLength));
    NotationFace face(canvas, samples, notes.Line.get());
    PageSamples& faceSamples = face.Samples();
    if (measured > 0) {
        row.Taken = std::min(measured, lineLength);
        row.Consumed = measured;
    } else {
        const NotationShape shape = ShapeOf(notes, available, faceSamples.KanWidth());
        RowReader reader(face.Canvas(), faceSamples, line, notes, settings);
        // Kept from row to row: new buffers for every row cost a third of the pass.
        thread_local TypesetSteps steps;
        steps.Start(faceSamples.KanWidth(), settings.Justify);
        if (!line.empty())
            ReadRow(reader, line, steps, shape.Measure, nullptr);
        row.Taken = line.empty() ? 0
                                 : static_cast<int>(TypesetLineEnd(line, *canvas.Code, settings.TabSize, steps, shape.Measure,
                                                                   hangRoom, settings.Kinsoku));
        row.Consumed = ConsumedWithLineEnd(data, row.Taken, settings.FormFeed);
    }
    row.Across = AcrossOf(settings, samples, faceSamples, MarkRoomOf(face, notes, row.Taken, LinePitch(settings, samples.RowHeight())));
    row.EndsPage = EndsPageAfter(settings, data, row);
    return row;
}

void SetSpacedRow(const TCanvas& canvas, const Line& row, SetRuns& set, std::string_view data, const RowPlace& place,
                  int prefixWidth, const LineSettings& settings, PageSamples& samples)
{
    const RowNotes notes = NotesOf(settings, data);
    NotationFace face(canvas, samples, notes.Line.get());
    const TCanvas& faceCanvas = face.Canvas();
    PageSamples& faceSamples = face.Samples();
    const std::string_view source = data.substr(0, static_cast<size_t>(row.Taken));
    const NotationShape shape = ShapeOf(notes, place.Page.Right + 1 - place.Page.Left - prefixWidth, faceSamples.KanWidth());
    RowReader reader(faceCanvas, faceSamples, source, notes, settings);
    TypesetSteps steps;
    steps.Start(faceSamples.KanWidth(), settings.Justify);
    std::vector<RowReader::Character> characters;
    ReadRow(reader, source, steps, 0, &characters);
    const bool endsParagraph = row.Consumed > row.Taken || TextEndsAt(data, static_cast<size_t>(row.Taken));
    const bool fill = settings.Justify && !endsParagraph && !shape.ToEnd;
    std::vector<int> places = steps.Spacing.Places(characters.size(), shape.Measure, fill);
    int x = place.Page.Left + prefixWidth + shape.Start;
    if (shape.ToEnd)
        x += std::max(0, shape.Measure - steps.Spacing.Natural(characters.size()));
    const int markRoom = MarkRoomOf(face, notes, row.Taken, LinePitch(settings, samples.RowHeight()));
    const int y = place.Top + markRoom;

    const TFont& latin = faceSamples.LatinFont();
    const bool latinFace = settings.Justify && !(latin == faceCanvas.Font);
    auto inLatinFace = [&](size_t k) { return latinFace && characters[k].Latin; };
    auto beginOf = [&](size_t k) { return k == 0 ? size_t{0} : characters[k - 1].End; };
    // The blanks that end the row, outside the measure, are a run of their own.
    const size_t filling = steps.Spacing.Filling(characters.size());
    NotationRuns notation(face, notes, false, y, set);
    std::vector<GlyphRun>& runs = set.Runs;
    for (size_t first = 0; first < characters.size();) {
        if (const AozoraPiece* piece = characters[first].Piece) {
            notation.AddPiece(*piece, static_cast<int>(beginOf(first)),
                              source.substr(beginOf(first), characters[first].End - beginOf(first)), x + places[first],
                              characters[first].Advance, characters[first].BaseAdvance);
            ++first;
            continue;
        }
        GlyphRun run;
        run.Begin = static_cast<int>(beginOf(first));
        run.X = x + places[first];
        run.Y = y;
        const bool ownFace = inLatinFace(first);
        const unsigned style = notation.StyleAt(run.Begin);
        if (ownFace) {
            run.Font = latin;
            run.Y += faceCanvas.TextAscent() - TextMetrics::Current().Ascent(latin);
        } else if (!(faceCanvas.Font == canvas.Font)) {
            run.Font = faceCanvas.Font;
        }
        if (style != 0) {
            run.Font = run.Font.value_or(faceCanvas.Font);
            run.Font->Style |= style;
        }
        bool natural = true; // every character at the advances of those before it
        int pen = places[first];
        size_t k = first;
        for (; k < characters.size() && !characters[k].Piece && inLatinFace(k) == ownFace && (k < filling) == (first < filling) &&
               notation.StyleAt(static_cast<int>(beginOf(k))) == style;
             ++k) {
            const RowReader::Character& character = characters[k];
            natural = natural && places[k] == pen;
            pen = places[k] + character.Advance;
            notation.MarkCharacter(static_cast<int>(beginOf(k)), x + places[k], character.Advance);
            if (character.First == SpacingClass::Tab) {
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
