/*
 * Finds where a source line ends, expands its tabs and formats its number. LineLength stops before
 * the line's end and ConsumedWithLineEnd then steps over a form feed or CR LF, though not over a
 * NUL, so both need the same form feed setting. ExpandTabs and ExpandedSource share the walk in
 * WalkExpanded, one for the text and one for the source positions; TabStops keeps a count of its
 * own from call to call.
 */
#include "PrevBox/layout/SourceLines.h"

#include "platform/text/Ascii.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

bool CrLfAt(std::string_view data, size_t position)
{
    return position + 1 < data.size() && data[position] == '\r' && data[position + 1] == '\n';
}

// Walks `text` as ExpandTabs expands it: `bytes(at, length)` for each run of bytes kept (all that
// lies between two tabs), `blanks(tab, count)` for the blanks a tab becomes.  No character holds
// a tab byte but the tab itself, so the runs end at the tabs.
template <class Bytes, class Blanks>
void WalkExpanded(std::string_view text, int tabSize, const CodePage& codePage, Bytes bytes, Blanks blanks)
{
    size_t halfCells = 0;
    for (size_t i = 0; i < text.size();) {
        const size_t tab = std::min(text.find('\t', i), text.size());
        if (tab > i)
            bytes(i, tab - i);
        if (tab == text.size())
            return;
        // The tab's stop counts the half cells before it.
        for (size_t at = i; at < tab;) {
            const CodePage::HalfCellStep step = codePage.HalfCellsAt(text, at);
            halfCells += static_cast<size_t>(step.HalfCells);
            at += step.Length;
        }
        // A tab that ends the text becomes one blank wherever its stop lies; with a tab size of 0
        // tabs vanish.
        if (tabSize != 0 && tab + 1 == text.size()) {
            blanks(tab, size_t{1});
        } else if (tabSize != 0) {
            const size_t stop = static_cast<size_t>(tabSize);
            // From 1 to a full stop: with stops of 8, a tab after 3 half cells gives 5 blanks, one
            // after 8 gives 8.
            const size_t blankCount = stop - halfCells % stop;
            blanks(tab, blankCount);
            halfCells += blankCount;
        }
        i = tab + 1;
    }
}

} // namespace

int LineLength(std::string_view data, bool formFeed)
{
    // NUL, form feed and carriage return are all at or below '\r': most bytes are passed over in
    // words.
    for (size_t length = FirstAtOrBelow(data, 0, '\r'); length < data.size(); length = FirstAtOrBelow(data, length + 1, '\r')) {
        const auto byte = static_cast<unsigned char>(data[length]);
        // A carriage return without a line feed after it does not end the line; the search goes on
        // past it.
        if (byte == '\0' || CrLfAt(data, length) || (formFeed && byte == '\f'))
            return static_cast<int>(length);
    }
    return static_cast<int>(data.size());
}

int ConsumedWithLineEnd(std::string_view data, int taken, bool formFeed)
{
    size_t end = static_cast<size_t>(taken);
    // A form feed and a CR LF behind it go together: for "ab\f\r\n" with 2 bytes taken the result
    // is 5.
    if (formFeed && end < data.size() && data[end] == '\f')
        ++end;
    if (CrLfAt(data, end))
        end += 2;
    return static_cast<int>(end);
}

std::string ExpandTabs(std::string_view text, int tabSize, const CodePage& codePage)
{
    if (text.find('\t') == std::string_view::npos) // most rows: nothing to count
        return std::string(text);
    static const std::string blankRun(32, ' ');
    std::string output;
    output.reserve(text.size());
    WalkExpanded(
        text, tabSize, codePage, [&](size_t at, size_t length) { output.append(text, at, length); },
        [&](size_t, size_t count) { output.append(blankRun, 0, count); });
    return output;
}

size_t TabStops::BlanksAt(std::string_view text, size_t tab, int tabSize, const CodePage& codePage)
{
    // Goes on from where the last call stopped, so the tabs of one text must be asked for in
    // ascending order, none left out; tabSize, the divisor below, must not be 0.
    while (counted_ < tab) {
        const CodePage::HalfCellStep step = codePage.HalfCellsAt(text, counted_);
        halfCells_ += step.HalfCells;
        counted_ += step.Length;
    }
    const auto stop = static_cast<size_t>(tabSize);
    const size_t blanks = stop - static_cast<size_t>(halfCells_) % stop;
    halfCells_ += static_cast<int>(blanks);
    counted_ = tab + 1;
    return blanks;
}

ExpandedSource::ExpandedSource(std::string_view source, int tabSize, const CodePage& codePage)
{
    if (source.find('\t') == std::string_view::npos)
        return;
    // One entry for each expanded byte, a tab's blanks all pointing at the tab, then the source's
    // end: "a\tb" with stops of 4 gives 0 1 1 1 2 3.
    sourceOf_.reserve(source.size() + 1);
    WalkExpanded(
        source, tabSize, codePage,
        [&](size_t at, size_t length) {
            for (size_t k = 0; k < length; ++k)
                sourceOf_.push_back(static_cast<int>(at + k));
        },
        [&](size_t tab, size_t count) { sourceOf_.insert(sourceOf_.end(), count, static_cast<int>(tab)); });
    sourceOf_.push_back(static_cast<int>(source.size()));
}

std::string FormatLineNumber(int lineNo, int lineNumberSetting)
{
    const int digits = std::abs(lineNumberSetting);
    if (digits < 1 || digits > 8)
        return {};
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%*d: ", digits, lineNo);
    std::string prefix = buffer;
    const size_t width = static_cast<size_t>(digits) + 2;
    // A number too long keeps its last digits: 12345 at 4 digits becomes "2345: ".
    if (prefix.size() > width)
        prefix.erase(0, prefix.size() - width);
    // A negative setting pads with zeros: 12 at -4 gives "0012: ".
    if (lineNumberSetting < 0) {
        for (size_t i = 0; i < static_cast<size_t>(digits) && prefix[i] == ' '; ++i)
            prefix[i] = '0';
    }
    return prefix;
}
