#pragma once
// Whether the candidate rows of one row are wider than the room, decided from a table of
// code point widths (see CharWidths) instead of measuring every candidate as a string.
//
// Candidate k is the row's first k bytes with their tabs expanded (a final tab as one blank),
// measured from the row's first byte.  Every candidate is a prefix of the fully expanded line, so
// the line is read once, with the widths of its code points summed as it goes.  Widths never go
// down as code points are added, so once the summed code points are wider than the room, every
// later candidate is too: the line is read only as far as the row can reach.
//
// A candidate that ends inside a code point is measured as the code page says (see
// CodePage::MeasuresCutBytes): in Windows-31j with the lead byte on its own, as measuring the
// string gives; elsewhere through the end of the code point.

#include "PrevBox/layout/SourceLines.h"
#include "platform/text/CharWidths.h"
#include "platform/text/CodePage.h"

#include <optional>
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

    // What the bisection over TooWide gives (the longest candidate that fits, never less than
    // one byte), found by summing code points and tabs as far as the row reaches, where that
    // gives the same: where the candidates never get narrower (a Windows-31j lead byte alone is
    // never wider than its character) and no lead byte comes before a tab.  Nothing where only
    // the bisection tells.
    std::optional<int> LongestFitting() const;

private:
    // Reads source bytes until candidate k is known or the room is exceeded.
    void ReadThrough(int k);
    // One source byte or code point: the candidates that end in it.
    void ReadBytes();
    void ReadCodePoint();
    size_t TabBlanks(size_t source) { return tabStops_.BlanksAt(line_, source, tabSize_, *codePage_); }
    void SumCompleteCharacters();

    std::string_view line_;
    int tabSize_ = 0;
    int available_ = 0;
    CharWidths* widths_ = nullptr;
    const CodePage* codePage_ = nullptr;

    std::vector<int> candidate_;     // candidate_[k] = width of candidate k, for k read so far
    bool exceeded_ = false;          // whole characters wider than the room: the rest is too wide
    TabStops tabStops_;
    // Windows-31j and single-byte code pages, read byte by byte:
    std::string expanded_;           // the line expanded so far
    std::vector<int> widthAt_;       // width of expanded_[0..n) where n ends a character; -1 elsewhere
    size_t summed_ = 0;              // expanded_[0..summed_) is whole characters
    // Other code pages, read a code point at a time:
    int width_ = 0;                  // of the line expanded so far
};
