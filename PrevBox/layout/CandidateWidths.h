#pragma once
// Whether the candidate rows of one row are wider than the room, decided from a table of
// code point widths (see CharWidths) instead of measuring every candidate as a string.
//
// Candidate k is the row's first k bytes with their tabs expanded (a final tab as one blank),
// measured from the row's first byte.  Every candidate is a prefix of the fully expanded line, so
// the expanded line is built once, byte by byte, with the widths of its code points summed as it
// goes.  A code point is summed once no byte still to come can change where it ends (the code
// page looks at most four bytes ahead); a candidate that ends before that adds the bytes after
// the last summed code point as a text of their own, as measuring the string would.  Widths never
// go down as code points are added, so once the summed code points are wider than the room, every
// later candidate is too: the line is read only as far as the row can reach.

#include "platform/text/CharWidths.h"
#include "platform/text/CodePage.h"

#include <string>
#include <string_view>
#include <vector>

class CandidateWidths {
public:
    // Starts on a row.  `line`: the row's bytes up to its line end.  One object serves row after
    // row, keeping its buffers.
    void Start(std::string_view line, int tabSize, int available, CharWidths& widths, const CodePage& codePage);

    // Whether candidate k (1..line length) is wider than the room.
    bool TooWide(int k);

private:
    // Reads source bytes until candidate k is known or the room is exceeded.
    void ReadThrough(int k);
    void SumCodePoints();
    // The columns the line takes before its byte `source`, where a tab stands (see CodePage::ColumnsAt).
    int ColumnsBefore(size_t source);

    std::string_view line_;
    int tabSize_ = 0;
    int available_ = 0;
    CharWidths* widths_ = nullptr;
    const CodePage* codePage_ = nullptr;

    std::string expanded_;           // the line expanded so far
    std::vector<int> widthAt_;       // width of expanded_[0..n) where n ends a summed code point; -1 elsewhere
    size_t summed_ = 0;              // expanded_[0..summed_) is summed code points
    std::vector<int> candidate_;     // candidate_[k] = width of candidate k, for k read so far
    bool exceeded_ = false;          // summed code points wider than the room: the rest is too wide
    size_t columnSource_ = 0;        // line_[0..columnSource_) is counted in columns_
    int columns_ = 0;
};
