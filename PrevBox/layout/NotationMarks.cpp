/*
 * Turns the 青空文庫 notes kept with a source line into layout: whether it prints, how far it is
 * indented, its font, and the runs and rules its marks are drawn with. NotesOf finds the notes by
 * a row's address in the text; ShapeOf, NotationFace and MarkRoomOf settle the row's start, font
 * and extra height from them. NotationRuns then appends to the caller's SetRuns, piece by piece
 * and character by character. Notes count bytes from the source line's start, rows from their own,
 * so RowNotes::Offset is added where the two meet. Without a notation NotesOf gives a null Line,
 * and shape, face and mark room are those of plain text.
 */
#include "PrevBox/layout/NotationMarks.h"

#include "PrevBox/layout/SourceLines.h"
#include "platform/text/TextMetrics.h"

#include <algorithm>

namespace {

// A heading's size, and the 底本 lines', in hundredths of the body's.
constexpr int HeadingPercent[] = {100, 150, 130, 115};
constexpr int SmallPercent = 85;

// The dot each kind of 傍点 is drawn with; none for the lines.
const char* DotOf(AozoraEmphasis kind)
{
    switch (kind) {
    case AozoraEmphasis::Sesame:
        return "﹅";
    case AozoraEmphasis::WhiteSesame:
        return "﹆";
    case AozoraEmphasis::Circle:
        return "●";
    case AozoraEmphasis::WhiteCircle:
        return "○";
    case AozoraEmphasis::Triangle:
        return "▲";
    case AozoraEmphasis::WhiteTriangle:
        return "△";
    case AozoraEmphasis::DoubleCircle:
        return "◎";
    case AozoraEmphasis::Bullseye:
        return "◉";
    case AozoraEmphasis::Cross:
        return "×";
    // A kind with no case here is treated as a line: underlined across, ruled down the page.
    default:
        return nullptr;
    }
}

bool Inside(const AozoraSpan& span, int position)
{
    return position >= span.Begin && position < span.End;
}

// Both ranges are half-open, so ranges that only touch do not overlap: 0 to 4 and 4 to 8 share
// nothing.
bool Overlaps(int begin, int end, int from, int to)
{
    return begin < to && from < end;
}

} // namespace

// The lookup is by address, not content: `data` must view the very text the notation was read
// from, not a copy of it. Offset is then 0 for a source line's first row and the bytes already set
// for a later one.
RowNotes NotesOf(const LineSettings& settings, std::string_view data)
{
    if (!settings.Notation)
        return {};
    const AozoraText::LineAt at = settings.Notation->LineOf(data.data());
    if (!at.Line)
        return {};
    return {at.Line, static_cast<int>(data.data() - at.Start)};
}

bool Unprinted(const LineSettings& settings, std::string_view data)
{
    if (!settings.Notation)
        return false;
    const RowNotes notes = NotesOf(settings, data);
    // Only a row at the line's start can be dropped whole; a row further in belongs to a line that
    // is already being printed.
    return notes.Line && notes.Offset == 0 && (notes.Line->Omitted || notes.Line->NotesOnly);
}

// Only for data that Unprinted has said yes to: the notes' Line is used unchecked. The whole line
// is consumed with its line end, so the next row starts on the next source line.
Line UnprintedLine(const LineSettings& settings, std::string_view data, int lineLength)
{
    Line line;
    line.Taken = lineLength;
    line.Consumed = ConsumedWithLineEnd(data, lineLength, settings.FormFeed);
    line.EndsPage = NotesOf(settings, data).Line->EndsPage;
    return line;
}

bool EndsPageAfter(const LineSettings& settings, std::string_view data, const Line& line)
{
    // Consumed goes past Taken only when the line end was consumed too, so of a line broken into
    // several rows only the last can end the page.
    if (!settings.Notation || line.Consumed <= line.Taken)
        return false;
    const RowNotes notes = NotesOf(settings, data);
    return notes.Line && notes.Line->EndsPage;
}

bool SpacesLine(const LineSettings& settings, const CharacterGrid* grid, std::string_view data)
{
    if (grid)
        return false;
    if (settings.Justify)
        return true;
    const RowNotes notes = NotesOf(settings, data);
    return notes.Line && !notes.Line->Plain();
}

HiddenMarks::HiddenMarks(const LineSettings& settings, std::string_view data) : notes_(NotesOf(settings, data))
{
    if (!notes_.Line || notes_.Line->Pieces.empty())
        return; // most lines: nothing to look for
    // When there is no line end, find gives npos, the largest size_t, and min falls back to the
    // data's size.
    const size_t lineEnd = std::min(data.size(), data.find("\r\n"));
    any_ = data.substr(0, lineEnd).find('\t') == std::string_view::npos;
}

// The bytes to skip at `at`, counted from the row's start; 0 when nothing hidden begins there.
// Line is used unchecked, so ask only when any_ is set, which implies that there is one.
size_t HiddenMarks::At(size_t at) const
{
    const int position = notes_.Offset + static_cast<int>(at);
    for (const AozoraPiece& piece : notes_.Line->Pieces) {
        if (piece.Kind == AozoraPieceKind::Note && piece.Begin == position)
            return static_cast<size_t>(piece.End - piece.Begin);
        // A character the notation names cannot stand in the text's cells: its ※ does, as in the
        // notation.
        if (piece.Kind == AozoraPieceKind::Replacement && piece.BaseBegin == position)
            return static_cast<size_t>(piece.End - piece.BaseBegin);
        // A ruby is hidden in two parts, leaving its base to be read as text: what stands before
        // the base, if anything, and everything from the base's end to the piece's end.
        if (piece.Kind == AozoraPieceKind::Ruby && !piece.Left) {
            if (piece.Begin == position && piece.Begin < piece.BaseBegin)
                return static_cast<size_t>(piece.BaseBegin - piece.Begin);
            if (piece.BaseEnd == position)
                return static_cast<size_t>(piece.End - piece.BaseEnd);
        }
    }
    return 0;
}

int PlainIndentOf(const LineSettings& settings, std::string_view data, int available, int em)
{
    if (!settings.Notation)
        return 0;
    return ShapeOf(NotesOf(settings, data), available, em).Start;
}

// With 400 available, an em of 20, an indent of 3 and 2 from the end, the row starts at 60 and
// measures 300. With 110 available the 60 + 40 + 20 needed is too much, and it keeps 0 and 110.
NotationShape ShapeOf(const RowNotes& notes, int available, int em)
{
    NotationShape shape{0, available};
    if (!notes.Line)
        return shape;
    const AozoraBlock& layout = notes.Line->Layout;
    // The first row takes Indent, the later ones WrapIndent. The clamp keeps a wild number in the
    // notation from overflowing the product.
    const int indent = std::clamp(notes.Offset == 0 ? layout.Indent : layout.WrapIndent, 0, 100) * em;
    const int endRoom = layout.FromEnd > 0 ? std::min(layout.FromEnd, 100) * em : 0;
    // An indent that leaves less than an em is no indent: the line keeps its room.
    if (indent + endRoom + em <= available) {
        shape.Start = indent;
        shape.Measure = available - indent - endRoom;
    }
    // Zero from the end still sets the line to the end, only without room after it; a negative
    // value means no such note. This holds even when the indent was dropped above.
    shape.ToEnd = layout.FromEnd >= 0;
    return shape;
}

NotationFace::NotationFace(const TCanvas& page, PageSamples& pageSamples, const AozoraLine* line)
    : page_(page), pageSamples_(pageSamples)
{
    if (!line)
        return;
    const int heading = std::clamp(line->Layout.Heading, 0, 3);
    // Small wins over a heading's size, but a heading stays bold either way.
    const int percent = line->Small ? SmallPercent : HeadingPercent[heading];
    const bool bold = heading > 0 || line->Layout.Bold;
    // A body-sized, unbold line needs no canvas of its own; own_ and ownSamples_ stay empty.
    if (percent == 100 && !bold)
        return;
    own_.emplace(page);
    own_->Font.Height = MulDiv(page.Font.Height, percent, 100);
    if (bold)
        own_->Font.Style |= fsBold;
    ownSamples_.emplace(*own_);
}

// Half the face's height, so marks grow with a heading. Bold and underline are dropped; other
// styles, such as italic, carry over.
TFont MarkFontOf(const TFont& face)
{
    TFont font = face;
    font.Height = MulDiv(font.Height, 1, 2);
    font.Style &= ~static_cast<unsigned>(fsBold | fsUnderline);
    return font;
}

TFont NotationFace::MarkFont() const
{
    return MarkFontOf(Canvas().Font);
}

int CharactersIn(const CodePage& codePage, std::string_view text)
{
    int count = 0;
    for (size_t at = 0; at < text.size(); at += codePage.CharacterLength(text, at))
        ++count;
    return count;
}

// Names come from the notation as UTF-8 whatever the page's code page, so they are measured as
// UTF-8 and not through the canvas's own code.
int NamedWidth(const TCanvas& canvas, const std::string& utf8)
{
    return TextMetrics::Current().TextWidth(canvas.Font, CodePage::Utf8(), utf8);
}

int RubyWidth(const TCanvas& canvas, const std::string& utf8)
{
    return TextMetrics::Current().TextWidth(MarkFontOf(canvas.Font), CodePage::Utf8(), utf8);
}

// Counts a full mark em for each character, the same step MarkRun places them by; the two must
// agree for the ruby to be centred.
int RubyLengthDown(const TCanvas& canvas, const std::string& utf8)
{
    return CharactersIn(CodePage::Utf8(), utf8) * TextMetrics::Current().TextWidth(MarkFontOf(canvas.Font), CodePage::Utf8(), "漢");
}

// What the marks need beyond the room the pitch already leaves between rows: pitch 30, row height
// 24 and marks 12 high leave a gap of 6 and ask for 6 more; pitch 40 asks for none. Left rubies,
// lines and annotations do not count.
int MarkRoomOf(NotationFace& face, const RowNotes& notes, int taken, int pitch)
{
    if (!notes.Line)
        return 0;
    const int from = notes.Offset;
    const int to = notes.Offset + taken;
    bool marked = false;
    for (const AozoraPiece& piece : notes.Line->Pieces)
        marked = marked || (piece.Kind == AozoraPieceKind::Ruby && !piece.Left && Overlaps(piece.Begin, piece.End, from, to));
    for (const AozoraMarked& mark : notes.Line->Marks)
        marked = marked || (DotOf(mark.Kind) && Overlaps(mark.Span.Begin, mark.Span.End, from, to));
    if (!marked)
        return 0;
    PageSamples& samples = face.Samples();
    const int gap = pitch - samples.RowHeight();
    return std::max(0, TextMetrics::Current().TextHeight(face.MarkFont()) - gap);
}

// Members are initialised in the order they are declared, so markFont_ must be declared before
// markHeight_ and markEm_, which measure it.
NotationRuns::NotationRuns(NotationFace& face, const RowNotes& notes, bool vertical, int cross, SetRuns& set)
    : face_(face), notes_(notes), vertical_(vertical), cross_(cross), set_(set), markFont_(face.MarkFont()),
      markHeight_(TextMetrics::Current().TextHeight(markFont_)), em_(face.Samples().KanWidth()),
      markEm_(TextMetrics::Current().TextWidth(markFont_, CodePage::Utf8(), "漢"))
{
}

// `side` above 0 puts the mark above a row or right of a vertical line, else below or left. cross_
// is a row's top but a vertical line's centre: at 100, with an em of 20 and a mark em of 10, the
// mark stands at 110 or at 80.
GlyphRun NotationRuns::MarkRun(int begin, const std::string& text, int along, int side) const
{
    GlyphRun run;
    // An empty range: the mark covers no source bytes of its own.
    run.Begin = run.End = begin;
    run.Text = text;
    run.Code = &CodePage::Utf8();
    run.Font = markFont_;
    if (vertical_) {
        run.Setting = TextSetting::Upright;
        run.X = side > 0 ? cross_ + em_ / 2 : cross_ - em_ / 2 - markEm_;
        run.Y = along;
        const int characters = CharactersIn(CodePage::Utf8(), text);
        for (int k = 0; characters > 1 && k < characters; ++k)
            run.Places.push_back(k * markEm_);
    } else {
        run.X = along;
        run.Y = side > 0 ? cross_ - markHeight_ : cross_ + face_.Samples().RowHeight();
    }
    return run;
}

// `bytes` must start at the piece's Begin, since the base is cut out relative to it; `begin` is
// the same place counted from the row's start.
void NotationRuns::AddPiece(const AozoraPiece& piece, int begin, std::string_view bytes, int along, int advance, int baseAdvance)
{
    if (piece.Kind == AozoraPieceKind::Note)
        return;
    const TCanvas& canvas = face_.Canvas();
    GlyphRun run;
    run.Begin = begin;
    run.End = begin + static_cast<int>(bytes.size());
    run.X = vertical_ ? cross_ - em_ / 2 : along;
    run.Y = vertical_ ? along : cross_;
    run.Setting = vertical_ ? TextSetting::Upright : TextSetting::Across;
    run.Font = canvas.Font; // the face's: a heading's too
    if (piece.Kind == AozoraPieceKind::Replacement) {
        run.Text = piece.Text;
        run.Code = &CodePage::Utf8();
        set_.Runs.push_back(std::move(run));
        return;
    }
    // The base, its characters spread evenly over the ruby's length when the ruby is longer.
    const CodePage& codePage = *canvas.Code;
    const std::string_view base = bytes.substr(static_cast<size_t>(piece.BaseBegin - piece.Begin),
                                               static_cast<size_t>(piece.BaseEnd - piece.BaseBegin));
    run.Text = std::string(base);
    const int characters = CharactersIn(codePage, base);
    const int extra = advance - baseAdvance;
    // Upright characters stand one under the other only at places of their own.
    if ((extra > 0 || vertical_) && characters > 0) {
        int pen = 0;
        int k = 0;
        for (size_t at = 0; at < base.size(); ++k) {
            const size_t size = codePage.CharacterLength(base, at);
            // Each character gets an equal share of the extra, half on each side. Two characters
            // 20 wide under a ruby of 60 have 20 extra and stand at 5 and 35: 5 before, 10
            // between, 5 after.
            run.Places.push_back(pen + extra * (2 * k + 1) / (2 * characters));
            pen += vertical_ ? em_ : canvas.TextWidth(base.substr(at, size));
            at += size;
        }
    }
    set_.Runs.push_back(std::move(run));
    const int rubyLength = vertical_ ? RubyLengthDown(canvas, piece.Text) : TextMetrics::Current().TextWidth(markFont_, CodePage::Utf8(), piece.Text);
    set_.Runs.push_back(MarkRun(begin, piece.Text, along + (advance - rubyLength) / 2, piece.Left ? -1 : 1));
}

// Where marked spans overlap, the first in the list wins.
const AozoraMarked* NotationRuns::MarkAt(int position) const
{
    if (!notes_.Line)
        return nullptr;
    for (const AozoraMarked& mark : notes_.Line->Marks) {
        if (Inside(mark.Span, position))
            return &mark;
    }
    return nullptr;
}

void NotationRuns::MarkCharacter(int begin, int along, int advance)
{
    if (!notes_.Line)
        return;
    // Annotations come before the check on the advance, so they are drawn even at a character that
    // takes no room. They start at the middle of its advance, not centred on it.
    for (const AozoraAnnotation& annotation : notes_.Line->Annotations) {
        if (annotation.Character == notes_.Offset + begin)
            set_.Runs.push_back(MarkRun(begin, annotation.Text, along + advance / 2, annotation.Kaeriten ? -1 : 1));
    }
    const AozoraMarked* mark = MarkAt(notes_.Offset + begin);
    if (!mark || advance == 0)
        return;
    const char* dot = DotOf(mark->Kind);
    if (!dot) {
        // A line right of the characters down the page (across, the run is underlined).
        if (vertical_) {
            const int width = std::max(1, em_ / 20);
            // A tenth of an em clear of the characters: with cross_ at 100 and an em of 40, the
            // line starts at 124. A double line's second stroke starts three widths further right.
            // Each character adds its own stretch of it.
            const int left = cross_ + em_ / 2 + em_ / 10;
            const bool twice = mark->Kind == AozoraEmphasis::DoubleLine;
            for (int k = 0; k < (twice ? 2 : 1); ++k)
                set_.Rules.push_back({TRect{left + k * 3 * width, along, left + k * 3 * width + width - 1, along + advance - 1}});
        }
        return;
    }
    const int length = vertical_ ? markEm_ : TextMetrics::Current().TextWidth(markFont_, CodePage::Utf8(), dot);
    set_.Runs.push_back(MarkRun(begin, dot, along + (advance - length) / 2, 1));
}

// Spans add up, so a character inside both a bold and an italic span gets both.
unsigned NotationRuns::StyleAt(int begin) const
{
    if (!notes_.Line)
        return 0;
    const int position = notes_.Offset + begin;
    unsigned style = 0;
    for (const AozoraSpan& span : notes_.Line->Bold)
        style |= Inside(span, position) ? unsigned{fsBold} : 0u;
    for (const AozoraSpan& span : notes_.Line->Italic)
        style |= Inside(span, position) ? unsigned{fsItalic} : 0u;
    // Only across: down the page MarkCharacter draws the line as rules, and an underline here
    // would mark the text twice.
    if (const AozoraMarked* mark = MarkAt(position); mark && !DotOf(mark->Kind) && !vertical_)
        style |= fsUnderline;
    return style;
}
