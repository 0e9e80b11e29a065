#pragma once
// Japanese line breaking (kinsoku): where a row that does not hold its whole line may end.
//
// A row does not begin with a closing bracket or quote, a hyphen, dividing punctuation, a middle
// dot, a full stop, a comma, an iteration mark, the prolonged sound mark or a small kana (the
// strict level), nor with ASCII closing punctuation or a quote that follows anything but a blank;
// it does not end with an opening bracket or quote, ASCII ones included (a quote after a blank
// opens).  No break falls inside a run of dashes, ellipses or two-dot leaders, inside a number
// with its separators (3.14, 1,000, 5/12, 12:30, 10-20) and signs, inside a run of ASCII letters
// and digits, or at a word's apostrophe.  A full stop or comma that would begin the next row may
// hang beyond the row's end instead, one at most; otherwise the row ends at the last place the
// rules allow, unless the run after that place is longer than a row (it would not fit on the next
// one either), and a row with no such place ends where it fits, so that every row takes something.
//
// The rules look at characters, whatever their code page: a character is classified by its first
// code point.

#include "platform/text/CodePage.h"

#include <functional>
#include <string_view>

// The end of a row of `line` (the row's bytes up to its line end) that fits its first `fit`
// bytes, a character boundary with 0 < fit < line.size(): `fit` where a break may fall there, the
// end of a hanging mark after `fit` when `hangFits(end)` says a row ending there still fits in
// the room a mark may hang into, else the last allowed break before `fit` (unless the run after
// it takes more half cells, tabs to stops of `tabSize`, than the row: then `fit`), or `fit` when
// there is none.
size_t KinsokuRowEnd(std::string_view line, size_t fit, const CodePage& codePage, int tabSize,
                     const std::function<bool(size_t end)>& hangFits);

// Whether a row of `line` may end at `at` (0 < at < line.size(), a character boundary).
bool BreakAllowedAt(std::string_view line, size_t at, const CodePage& codePage);

// The first place after `fit` (a character boundary) where a row of `line` may end, the line's end
// counting as one; looked for no further than `limit` bytes: npos when there is none before it.
size_t NextAllowedBreak(std::string_view line, size_t fit, size_t limit, const CodePage& codePage);

// Opening brackets and quotes (JLREQ's cl-01), closing ones (cl-02), full stops and commas (cl-06,
// cl-07) and middle dots (cl-05): the marks whose blank room a sequence of them gives up (see
// LineAdjustment.h).
enum class BracketClass { None, Opening, Closing, Stop, MiddleDot };
BracketClass BracketClassOf(char32_t codePoint);
