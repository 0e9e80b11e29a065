#include "PrevBox/notation/AozoraText.h"

#include <algorithm>
#include <cstring>

namespace {

// Where the source line that begins at `start` ends (before its CR LF, or at the text's end).
size_t LineEndFrom(std::string_view text, size_t start)
{
    for (size_t at = start; at < text.size(); ++at) {
        at = text.find('\r', at);
        if (at == std::string_view::npos)
            break;
        if (at + 1 < text.size() && text[at + 1] == '\n')
            return at;
    }
    return text.size();
}

size_t NextLineStart(std::string_view text, size_t lineEnd)
{
    return std::min(text.size(), lineEnd + 2);
}

// Whether two readings of lines without marks are alike: the same block, in the same part.
bool SameReading(const AozoraLine& one, const AozoraLine& other)
{
    return one.Layout == other.Layout && one.Omitted == other.Omitted && one.Small == other.Small;
}

// What of the line prints, as UTF-8: its text without its notes, a ruby's base without its ruby,
// a named character for its note, the blanks it begins with left out.
std::string PrintedText(std::string_view line, const AozoraLine& read, const CodePage& codePage)
{
    std::string text;
    size_t at = 0;
    for (const AozoraPiece& piece : read.Pieces) {
        text += codePage.ToUtf8(line.substr(at, static_cast<size_t>(piece.Begin) - at));
        if (piece.Kind == AozoraPieceKind::Replacement)
            text += piece.Text;
        else if (piece.Kind == AozoraPieceKind::Ruby)
            text += codePage.ToUtf8(line.substr(static_cast<size_t>(piece.BaseBegin), static_cast<size_t>(piece.BaseEnd - piece.BaseBegin)));
        at = static_cast<size_t>(piece.End);
    }
    text += codePage.ToUtf8(line.substr(std::min(at, line.size())));
    const std::string ideographicSpace = "　";
    size_t start = 0;
    while (text.compare(start, ideographicSpace.size(), ideographicSpace) == 0 || (start < text.size() && text[start] == ' '))
        start += text[start] == ' ' ? 1 : ideographicSpace.size();
    return text.substr(start);
}

// A line of hyphens, as the legend of the marks is set between.
bool RuleLine(std::string_view line)
{
    return line.size() >= 20 && line.find_first_not_of('-') == std::string_view::npos;
}

// The first lines read for the legend of the marks, and the last bytes for the 底本 lines.
constexpr int LegendSearchLines = 200;
constexpr size_t SourceNotesSearchBytes = 64 * 1024;

} // namespace

AozoraText::AozoraText(std::string_view text, const CodePage& codePage)
    : text_(text), codePage_(codePage), sourceNotes_(text.size())
{
    const Parts parts = PartsOf(text, codePage);
    legendBegin_ = parts.LegendBegin;
    legendEnd_ = parts.LegendEnd;
    sourceNotes_ = parts.SourceNotes;
    // Each line with a note, in order: the blocks it opens and closes, the notes not known.
    AozoraBlock block;
    int lineNumber = 1;
    size_t counted = 0; // the line numbers of text_[0..counted) are in lineNumber
    for (size_t found = FindNoteOpen(text, 0, codePage); found != std::string_view::npos;) {
        const size_t lineStart = LineStartBefore(found);
        const size_t lineEnd = LineEndFrom(text, found);
        if (lineStart >= legendBegin_ && lineStart < legendEnd_) {
            found = FindNoteOpen(text, legendEnd_, codePage); // the legend shows the marks: none is a note
            continue;
        }
        lineNumber += static_cast<int>(std::count(text.begin() + static_cast<long>(counted), text.begin() + static_cast<long>(lineStart), '\n'));
        counted = lineStart;
        const AozoraBlock before = block;
        AozoraLine line = ReadAozoraLine(text.substr(lineStart, lineEnd - lineStart), codePage, block);
        MarkPlace(line, lineStart);
        for (const std::string& note : line.Unknown)
            unknown_.push_back({lineNumber, note});
        if (line.Layout.Heading > 0 && !(before.Heading > 0))
            headings_.push_back({lineStart, line.Layout.Heading, PrintedText(text.substr(lineStart, lineEnd - lineStart), line, codePage)});
        const size_t next = NextLineStart(text, lineEnd);
        if (!(block == before))
            blocks_.emplace_back(next, block);
        noted_.emplace(lineStart, std::make_shared<const AozoraLine>(std::move(line)));
        found = next < text.size() ? FindNoteOpen(text, next, codePage) : std::string_view::npos;
    }
}

AozoraText::Parts AozoraText::PartsOf(std::string_view text, const CodePage& codePage)
{
    Parts parts;
    parts.SourceNotes = text.size();
    // The legend: between two rules near the start, naming itself.
    const std::string legendName = codePage.FromUtf8("【テキスト中に現れる記号について】");
    size_t start = 0;
    size_t firstRule = std::string_view::npos;
    for (int line = 0; line < LegendSearchLines && start < text.size(); ++line) {
        const size_t end = LineEndFrom(text, start);
        if (RuleLine(text.substr(start, end - start))) {
            if (firstRule == std::string_view::npos) {
                firstRule = start;
            } else {
                if (text.substr(firstRule, end - firstRule).find(legendName) != std::string_view::npos) {
                    parts.LegendBegin = firstRule;
                    parts.LegendEnd = NextLineStart(text, end);
                }
                break;
            }
        }
        start = NextLineStart(text, end);
    }
    // The 底本 lines: from the last line that begins with 底本：, among the text's last bytes (they
    // end a work; a long text is not searched through).
    const std::string sourceName = codePage.FromUtf8("底本：");
    const size_t tail = text.size() > SourceNotesSearchBytes ? text.size() - SourceNotesSearchBytes : 0;
    const std::string_view last = text.substr(tail);
    for (size_t found = last.rfind(sourceName); found != std::string_view::npos;
         found = found > 0 ? last.rfind(sourceName, found - 1) : std::string_view::npos) {
        const size_t at = tail + found;
        if (at == 0 || (at >= 2 && text.compare(at - 2, 2, "\r\n") == 0)) {
            parts.SourceNotes = at;
            break;
        }
    }
    return parts;
}

bool LooksLikeAozora(std::string_view text, const CodePage& codePage)
{
    const AozoraText::Parts parts = AozoraText::PartsOf(text, codePage);
    return parts.LegendEnd > 0 || parts.SourceNotes < text.size();
}

size_t AozoraText::LineStartBefore(size_t position) const
{
    position = std::min(position, text_.size());
    while (position >= 2) {
        const size_t lf = text_.rfind('\n', position - 1);
        if (lf == std::string_view::npos || lf == 0)
            return 0;
        if (text_[lf - 1] == '\r')
            return lf + 1;
        position = lf;
    }
    return 0;
}

void AozoraText::MarkPlace(AozoraLine& line, size_t start) const
{
    line.Omitted = start >= legendBegin_ && start < legendEnd_;
    // Before the legend: the title, then the author's and translator's lines.
    if (legendEnd_ > 0 && start < legendBegin_ && line.Layout.Heading == 0)
        line.Layout.Heading = start == 0 ? 1 : 3;
    line.Small = start >= sourceNotes_;
}

AozoraBlock AozoraText::BlockAt(size_t lineStart) const
{
    const auto after = std::upper_bound(blocks_.begin(), blocks_.end(), lineStart,
                                        [](size_t offset, const auto& entry) { return offset < entry.first; });
    return after == blocks_.begin() ? AozoraBlock{} : std::prev(after)->second;
}

AozoraText::LineAt AozoraText::LineOf(const char* position) const
{
    // A line of some other text (a caller's own bytes) has no reading.
    if (position < text_.data() || position > text_.data() + text_.size())
        return {nullptr, position};
    const auto offset = static_cast<size_t>(position - text_.data());
    const std::lock_guard<std::mutex> guard(lock_);
    // The layout asks for the same line for each of its rows, and for each row more than once.
    if (last_ && offset >= lastStart_ && offset < lastNext_)
        return {last_, text_.data() + lastStart_};
    const size_t start = LineStartBefore(offset);
    const size_t end = LineEndFrom(text_, start);
    if (!HasAozoraMarks(text_.substr(start, end - start), codePage_)) {
        // A line without marks is its block and its place alone: one reading serves every such
        // line alike.
        AozoraLine plain;
        plain.Layout = BlockAt(start);
        MarkPlace(plain, start);
        auto same = std::find_if(plain_.begin(), plain_.end(), [&](const auto& known) { return SameReading(*known, plain); });
        if (same == plain_.end())
            same = plain_.insert(plain_.end(), std::make_shared<const AozoraLine>(std::move(plain)));
        last_ = *same;
        lastStart_ = start;
        lastNext_ = NextLineStart(text_, end);
        return {last_, text_.data() + start};
    }
    if (const auto noted = noted_.find(start); noted != noted_.end()) {
        last_ = noted->second;
        lastStart_ = start;
        lastNext_ = NextLineStart(text_, end);
        return {last_, text_.data() + start};
    }
    auto found = read_.find(start);
    if (found == read_.end()) {
        if (read_.size() > 256)
            read_.clear(); // a page's lines are asked for together: a few are enough
        AozoraBlock block = BlockAt(start);
        AozoraLine line = ReadAozoraLine(text_.substr(start, end - start), codePage_, block);
        MarkPlace(line, start);
        found = read_.emplace(start, std::make_shared<const AozoraLine>(std::move(line))).first;
    }
    last_ = found->second;
    lastStart_ = start;
    lastNext_ = NextLineStart(text_, end);
    return {found->second, text_.data() + start};
}
