#pragma once
// Whether the candidate rows of one row are wider than the room, decided from a table of
// code point widths (see CharWidths) instead of measuring every candidate as a string.
//
// Candidate k is the row's first k bytes with their tabs expanded (a final tab as one blank),
// measured from the row's first byte.  Every candidate is a prefix of the fully expanded line, so
// the line is read once, with the widths of its code points summed as it goes.  Widths never go
// down as code points are added, so once the summed code points are wider than the room, every
// later candidate is too: the line is read only as far as the row can reach.  The first probe of
// a row that begins a line asks for the whole line; one without tabs that fits (most lines) is
// summed code point by code point, without the candidates.
//
// A candidate that ends inside a code point is measured as the code page says (see
// CodePage::MeasuresCutBytes): in Windows-31j with the lead byte on its own, as measuring the
// string gives; elsewhere through the end of the code point.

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
    // Whether the line, without a tab, fits the room: the widths of its code points summed, as
    // far as the room reaches.
    bool WholeLineFits() const;
    // Reads source bytes until candidate k is known or the room is exceeded.
    void ReadThrough(int k);
    // One source byte or code point: the candidates that end in it.
    void ReadBytes();
    // ReadBytes for a character that starts at `source`, whose bytes are not tabs, when every
    // byte before it is summed: its candidates at once.  False, reading nothing, for a lead byte
    // that ends the line or comes before a tab.
    bool ReadCharacter(size_t source);
    void ReadCodePoint();
    // The expansion of the tab at `source`, in blanks.
    size_t TabBlanks(size_t source);
    void SumCompleteCharacters();

    std::string_view line_;
    bool wholeLineMayFit_ = false; // until the first probe of a row that begins a line
    int tabSize_ = 0;
    int available_ = 0;
    CharWidths* widths_ = nullptr;
    const CodePage* codePage_ = nullptr;

    std::vector<int> candidate_;     // candidate_[k] = width of candidate k, for k read so far
    bool exceeded_ = false;          // whole characters wider than the room: the rest is too wide
    size_t columnSource_ = 0;        // line_[0..columnSource_) is counted in columns_
    int columns_ = 0;
    // Windows-31j and single-byte code pages, read byte by byte:
    std::string expanded_;           // the line expanded so far
    std::vector<int> widthAt_;       // width of expanded_[0..n) where n ends a character; -1 elsewhere
    size_t summed_ = 0;              // expanded_[0..summed_) is whole characters
    // Other code pages, read a code point at a time:
    int width_ = 0;                  // of the line expanded so far
};
