#pragma once
// Whether the candidate rows of one row are wider than the room, decided from a table of
// character widths (see CharWidths) instead of measuring every candidate as a string.
//
// Candidate k is the row's first k bytes with their tabs expanded (a final tab as one blank),
// measured from the row's first byte.  Every candidate is a prefix of the fully expanded line, so
// the expanded line is built once, character by character, with the widths of its complete
// characters summed as it goes; a candidate that ends on the first byte of a double-byte
// character adds that byte on its own, as measuring the string would.  Widths never go down as
// complete characters are added, so once the complete characters are wider than the room, every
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
    void SumCompleteCharacters();

    std::string_view line_;
    int tabSize_ = 0;
    int available_ = 0;
    CharWidths* widths_ = nullptr;
    const CodePage* codePage_ = nullptr;

    std::string expanded_;           // the line expanded so far
    std::vector<int> widthAt_;       // width of expanded_[0..n) where n ends a character; -1 elsewhere
    size_t summed_ = 0;              // expanded_[0..summed_) is whole characters
    std::vector<int> candidate_;     // candidate_[k] = width of candidate k, for k read so far
    bool exceeded_ = false;          // whole characters wider than the room: the rest is too wide
};
