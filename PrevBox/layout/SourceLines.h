#pragma once
// The text's lines as the layout reads them.  The text ends at its last byte or at its first NUL
// byte, whichever comes first.  A source line ends at CR LF (with form feeds on, at a form feed
// too); a lone CR or LF is an ordinary byte.

#include "platform/text/CodePage.h"

#include <string>
#include <string_view>
#include <vector>

// Whether the text ends at `position`: its last byte passed or a NUL byte there.
inline bool TextEndsAt(std::string_view data, size_t position)
{
    return position >= data.size() || data[position] == '\0';
}

// Bytes before the first CR LF pair or the end of the text; with `formFeed`, or a form feed.
int LineLength(std::string_view data, bool formFeed = false);

// The bytes a line that takes `taken` bytes of its source line consumes: the source line's end
// too when it reaches it, a CR LF, or (with `formFeed`) a form feed and a CR LF right after it.
int ConsumedWithLineEnd(std::string_view data, int taken, bool formFeed);

// The text with each tab replaced by blanks up to the next stop, counted in half cells (see
// CodePage::HalfCellsAt) from the text's first byte; a tab that is the last byte becomes one blank;
// tab size 0 drops tabs.
std::string ExpandTabs(std::string_view text, int tabSize, const CodePage& codePage);

// The tab stops along a text read from its first byte: the blanks each tab becomes, up to the next
// stop, the half cells before it counted as ExpandTabs counts them (and only as far as the tab: a
// text without tabs is never counted).
class TabStops {
public:
    // The blanks the tab at `tab` of `text` becomes, with stops every `tabSize` (> 0) half cells;
    // tabs are asked for in order.
    size_t BlanksAt(std::string_view text, size_t tab, int tabSize, const CodePage& codePage);

private:
    size_t counted_ = 0; // text[0..counted_) is counted in halfCells_
    int halfCells_ = 0;
};

// Where the bytes of a text with its tabs expanded (ExpandTabs) came from in the text: a piece of
// the expanded text is a run of the source's bytes.
class ExpandedSource {
public:
    ExpandedSource(std::string_view source, int tabSize, const CodePage& codePage);
    // The source byte that the expanded byte `at` (or the end, at its size) stands for; a tab's
    // blanks stand for the tab, and the end of its blanks for the byte after it.
    int SourceOf(size_t at) const { return sourceOf_.empty() ? static_cast<int>(at) : sourceOf_[at]; }

private:
    std::vector<int> sourceOf_; // empty: no tab, every byte stands for itself
};

// "%Nd: " cut to its last N + 2 characters, leading blanks made zeros for a negative setting;
// empty when the setting is 0 (or outside -8..8).
std::string FormatLineNumber(int lineNo, int lineNumberSetting);
