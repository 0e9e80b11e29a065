#include "PrevBox/layout/CandidateWidths.h"

#include <algorithm>

namespace {

const std::string Blanks(32, ' ');

} // namespace

void CandidateWidths::Start(std::string_view line, int tabSize, int available, CharWidths& widths,
                            const CodePage& codePage)
{
    line_ = line;
    tabSize_ = tabSize;
    available_ = available;
    widths_ = &widths;
    codePage_ = &codePage;
    candidate_.assign(1, 0);
    exceeded_ = false;
    tabStops_ = {};
    expanded_.clear();
    widthAt_.assign(1, 0);
    summed_ = 0;
    width_ = 0;
}

bool CandidateWidths::TooWide(int k)
{
    ReadThrough(k);
    if (static_cast<size_t>(k) < candidate_.size())
        return candidate_[static_cast<size_t>(k)] > available_;
    return true; // beyond the point where whole characters already exceed the room
}

std::optional<int> CandidateWidths::LongestFitting() const
{
    if (line_.empty())
        return std::nullopt;
    const bool byBytes = codePage_->MeasuresCutBytes();
    TabStops tabStops;
    int width = 0; // of the code points before i
    for (size_t i = 0; i < line_.size();) {
        if (line_[i] == '\t') {
            // The candidate that ends with the tab has it as one blank, later ones its whole
            // expansion; without tab stops it is dropped.
            if (tabSize_ == 0) {
                ++i;
                continue;
            }
            const int blank = widths_->Piece(" ");
            const int next = width + static_cast<int>(tabStops.BlanksAt(line_, i, tabSize_, *codePage_)) * blank;
            if (blank < 0)
                return std::nullopt;
            if (next > available_)
                return std::max(1, static_cast<int>(width + blank <= available_ ? i + 1 : i));
            width = next;
            ++i;
            continue;
        }
        if (static_cast<unsigned char>(line_[i]) < 0x80) {
            // A code point of its own in every code page: most of most rows.
            const int next = width + widths_->Piece(line_.substr(i, 1));
            if (next < width)
                return std::nullopt;
            if (next > available_)
                return std::max(1, static_cast<int>(i));
            width = next;
            ++i;
            continue;
        }
        const size_t length = codePage_->CodePointLength(line_, i);
        const int next = width + widths_->Piece(line_.substr(i, length));
        // The candidates that end inside this code point: a Windows-31j lead byte alone, or
        // elsewhere the whole code point.
        int inside = next;
        if (byBytes && length == 2) {
            if (line_[i + 1] == '\t')
                return std::nullopt; // Windows-31j pairs the lead byte with the tab's first blank
            inside = width + widths_->Piece(line_.substr(i, 1));
        }
        if (inside < width || next < inside)
            return std::nullopt; // widths that go down: only the bisection's probes tell
        if (next > available_) {
            const size_t fitting = length == 2 && byBytes && inside <= available_ ? i + 1 : i;
            return std::max(1, static_cast<int>(fitting));
        }
        width = next;
        i += length;
    }
    return static_cast<int>(line_.size());
}

void CandidateWidths::ReadThrough(int k)
{
    const bool byBytes = codePage_->MeasuresCutBytes();
    while (!exceeded_ && candidate_.size() <= static_cast<size_t>(k)) {
        if (byBytes)
            ReadBytes();
        else
            ReadCodePoint();
    }
}

void CandidateWidths::SumCompleteCharacters()
{
    const std::string_view expanded(expanded_);
    while (summed_ < expanded.size()) {
        int width = widthAt_[summed_];
        if (codePage_->IsLeadByte(static_cast<unsigned char>(expanded[summed_]))) {
            if (summed_ + 1 >= expanded.size())
                return; // its second byte is not expanded yet
            width += widths_->Piece(expanded.substr(summed_, 2));
            widthAt_.push_back(-1);
            widthAt_.push_back(width);
            summed_ += 2;
        } else {
            width += widths_->Piece(expanded.substr(summed_, 1));
            widthAt_.push_back(width);
            summed_ += 1;
        }
    }
}

void CandidateWidths::ReadBytes()
{
    const size_t source = candidate_.size() - 1; // the byte that ends the next candidate
    const size_t start = expanded_.size();
    // The candidate ends with this byte; a tab there is one blank.
    size_t candidateLength = start;
    if (line_[source] != '\t') {
        expanded_ += line_[source];
        candidateLength = start + 1;
    } else if (tabSize_ != 0) {
        expanded_.append(Blanks, 0, TabBlanks(source));
        candidateLength = start + 1;
    }
    SumCompleteCharacters();

    int width = 0;
    if (candidateLength <= summed_ && widthAt_[candidateLength] >= 0) {
        width = widthAt_[candidateLength];
    } else {
        // It ends on the first byte of a double-byte character, which then stands alone.
        const size_t lead = candidateLength - 1;
        width = widthAt_[lead] + widths_->Piece(std::string_view(expanded_).substr(lead, 1));
    }
    candidate_.push_back(width);
    if (widthAt_[summed_] > available_)
        exceeded_ = true;
}

void CandidateWidths::ReadCodePoint()
{
    const size_t source = candidate_.size() - 1; // the first byte of the code point
    if (line_[source] == '\t') {
        // The candidate that ends with the tab has it as one blank; later ones the whole expansion.
        if (tabSize_ == 0) {
            candidate_.push_back(width_);
            return;
        }
        const int blank = widths_->Piece(" ");
        candidate_.push_back(width_ + blank);
        width_ += static_cast<int>(TabBlanks(source)) * blank;
    } else {
        const size_t length = codePage_->CodePointLength(line_, source);
        width_ += widths_->Piece(line_.substr(source, length));
        for (size_t i = 0; i < length; ++i)
            candidate_.push_back(width_);
    }
    if (width_ > available_)
        exceeded_ = true;
}
