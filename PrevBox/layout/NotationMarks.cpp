#include "PrevBox/layout/NotationMarks.h"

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
    default:
        return nullptr;
    }
}

bool Inside(const AozoraSpan& span, int position)
{
    return position >= span.Begin && position < span.End;
}

bool Overlaps(int begin, int end, int from, int to)
{
    return begin < to && from < end;
}

} // namespace

RowNotes NotesOf(const LineSettings& settings, std::string_view data)
{
    if (!settings.Notation)
        return {};
    const AozoraText::LineAt at = settings.Notation->LineOf(data.data());
    if (!at.Line)
        return {};
    return {at.Line, static_cast<int>(data.data() - at.Start)};
}

NotationFace::NotationFace(const TCanvas& page, PageSamples& pageSamples, const AozoraLine* line)
    : page_(page), pageSamples_(pageSamples)
{
    if (!line)
        return;
    const int heading = std::clamp(line->Layout.Heading, 0, 3);
    const int percent = line->Small ? SmallPercent : HeadingPercent[heading];
    const bool bold = heading > 0 || line->Layout.Bold;
    if (percent == 100 && !bold)
        return;
    own_.emplace(page);
    own_->Font.Height = MulDiv(page.Font.Height, percent, 100);
    if (bold)
        own_->Font.Style |= fsBold;
    ownSamples_.emplace(*own_);
}

TFont NotationFace::MarkFont() const
{
    TFont font = Canvas().Font;
    font.Height = MulDiv(font.Height, 1, 2);
    font.Style &= ~static_cast<unsigned>(fsBold | fsUnderline);
    return font;
}

int NamedWidth(const TCanvas& canvas, const std::string& utf8)
{
    return TextMetrics::Current().TextWidth(canvas.Font, CodePage::Utf8(), utf8);
}

int RubyWidth(const TCanvas& canvas, const std::string& utf8)
{
    TFont ruby = canvas.Font;
    ruby.Height = MulDiv(ruby.Height, 1, 2);
    return TextMetrics::Current().TextWidth(ruby, CodePage::Utf8(), utf8);
}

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

NotationRuns::NotationRuns(NotationFace& face, const RowNotes& notes, int y, SetRuns& set)
    : face_(face), notes_(notes), y_(y), set_(set), markFont_(face.MarkFont()),
      markHeight_(TextMetrics::Current().TextHeight(markFont_))
{
}

void NotationRuns::AddPiece(const AozoraPiece& piece, int begin, std::string_view bytes, int x, int advance, int baseAdvance)
{
    if (piece.Kind == AozoraPieceKind::Note)
        return;
    const TCanvas& canvas = face_.Canvas();
    GlyphRun run;
    run.Begin = begin;
    run.End = begin + static_cast<int>(bytes.size());
    run.X = x;
    run.Y = y_;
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
    int characters = 0;
    for (size_t at = 0; at < base.size(); at += codePage.CharacterLength(base, at))
        ++characters;
    const int extra = advance - baseAdvance;
    if (extra > 0 && characters > 0) {
        int pen = 0;
        int k = 0;
        for (size_t at = 0; at < base.size(); ++k) {
            const size_t size = codePage.CharacterLength(base, at);
            run.Places.push_back(pen + extra * (2 * k + 1) / (2 * characters));
            pen += canvas.TextWidth(base.substr(at, size));
            at += size;
        }
    }
    set_.Runs.push_back(std::move(run));
    GlyphRun ruby;
    ruby.Begin = ruby.End = begin;
    ruby.Text = piece.Text;
    ruby.Code = &CodePage::Utf8();
    ruby.Font = markFont_;
    ruby.X = x + (advance - TextMetrics::Current().TextWidth(markFont_, CodePage::Utf8(), piece.Text)) / 2;
    ruby.Y = piece.Left ? y_ + face_.Samples().RowHeight() : y_ - markHeight_;
    set_.Runs.push_back(std::move(ruby));
}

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

void NotationRuns::MarkCharacter(int begin, int x, int advance)
{
    const AozoraMarked* mark = MarkAt(notes_.Offset + begin);
    if (!mark || advance == 0)
        return;
    const char* dot = DotOf(mark->Kind);
    if (!dot)
        return;
    GlyphRun run;
    run.Begin = run.End = begin;
    run.Text = dot;
    run.Code = &CodePage::Utf8();
    run.Font = markFont_;
    run.X = x + (advance - TextMetrics::Current().TextWidth(markFont_, CodePage::Utf8(), run.Text)) / 2;
    run.Y = y_ - markHeight_;
    set_.Runs.push_back(std::move(run));
}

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
    if (const AozoraMarked* mark = MarkAt(position); mark && !DotOf(mark->Kind))
        style |= fsUnderline;
    return style;
}
