#include "PrevBox/layout/CandidateWidths.h"

void CandidateWidths::Start(std::string_view line, int tabSize, int available, CharWidths& widths,
                            const CodePage& codePage)
{
    line_ = line;
    tabSize_ = tabSize;
    available_ = available;
    widths_ = &widths;
    codePage_ = &codePage;
    expanded_.clear();
    widthAt_.assign(1, 0);
    summed_ = 0;
    candidate_.assign(1, 0);
    exceeded_ = false;
}

bool CandidateWidths::TooWide(int k)
{
    ReadThrough(k);
    if (static_cast<size_t>(k) < candidate_.size())
        return candidate_[static_cast<size_t>(k)] > available_;
    return true; // beyond the point where whole characters already exceed the room
}

void CandidateWidths::SumCompleteCharacters()
{
    while (summed_ < expanded_.size()) {
        const auto byte = static_cast<unsigned char>(expanded_[summed_]);
        int width = widthAt_[summed_];
        if (codePage_->IsLeadByte(byte)) {
            if (summed_ + 1 >= expanded_.size())
                return; // its second byte is not expanded yet
            width += widths_->Pair(byte, static_cast<unsigned char>(expanded_[summed_ + 1]));
            widthAt_.push_back(-1);
            widthAt_.push_back(width);
            summed_ += 2;
        } else {
            width += widths_->Single(byte);
            widthAt_.push_back(width);
            summed_ += 1;
        }
    }
}

void CandidateWidths::ReadThrough(int k)
{
    static const std::string blanks(32, ' ');
    while (!exceeded_ && candidate_.size() <= static_cast<size_t>(k)) {
        const size_t source = candidate_.size() - 1; // the byte that ends the next candidate
        const size_t start = expanded_.size();
        // The candidate ends with this byte; a tab there is one blank.
        size_t candidateLength = start;
        if (line_[source] != '\t') {
            expanded_ += line_[source];
            candidateLength = start + 1;
        } else if (tabSize_ != 0) {
            const size_t stop = static_cast<size_t>(tabSize_);
            expanded_.append(blanks, 0, stop - start % stop);
            candidateLength = start + 1;
        }
        SumCompleteCharacters();

        int width = 0;
        if (candidateLength <= summed_ && widthAt_[candidateLength] >= 0) {
            width = widthAt_[candidateLength];
        } else {
            // It ends on the first byte of a double-byte character, which then stands alone.
            const size_t lead = candidateLength - 1;
            width = widthAt_[lead] + widths_->Single(static_cast<unsigned char>(expanded_[lead]));
        }
        candidate_.push_back(width);
        if (widthAt_[summed_] > available_)
            exceeded_ = true;
    }
}
