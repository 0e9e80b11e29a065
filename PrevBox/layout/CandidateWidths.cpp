#include "PrevBox/layout/CandidateWidths.h"

namespace {

// The most bytes a code page looks at to cut one code point.
constexpr size_t Lookahead = 4;

} // namespace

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
    columnSource_ = 0;
    columns_ = 0;
}

bool CandidateWidths::TooWide(int k)
{
    ReadThrough(k);
    if (static_cast<size_t>(k) < candidate_.size())
        return candidate_[static_cast<size_t>(k)] > available_;
    return true; // beyond the point where summed code points already exceed the room
}

void CandidateWidths::SumCodePoints()
{
    const bool lineRead = candidate_.size() > line_.size();
    while (summed_ < expanded_.size() && (lineRead || summed_ + Lookahead <= expanded_.size())) {
        const size_t length = codePage_->CodePointLength(expanded_, summed_);
        const int width = widthAt_[summed_] + widths_->Piece(std::string_view(expanded_).substr(summed_, length));
        widthAt_.insert(widthAt_.end(), length - 1, -1);
        widthAt_.push_back(width);
        summed_ += length;
    }
}

int CandidateWidths::ColumnsBefore(size_t source)
{
    while (columnSource_ < source) {
        const CodePage::ColumnStep step = codePage_->ColumnsAt(line_, columnSource_);
        columns_ += step.Columns;
        columnSource_ += step.Length;
    }
    return columns_;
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
            const size_t blankCount = stop - static_cast<size_t>(ColumnsBefore(source)) % stop;
            expanded_.append(blanks, 0, blankCount);
            columns_ += static_cast<int>(blankCount);
            columnSource_ = source + 1;
            candidateLength = start + 1;
        }
        candidate_.push_back(0);
        SumCodePoints();

        // The width of the last summed code point boundary at or before the candidate's end, and
        // the bytes after it measured as a text of their own.
        size_t boundary = std::min(candidateLength, summed_);
        while (widthAt_[boundary] < 0)
            --boundary;
        candidate_.back() = widthAt_[boundary] + SumOfCharacterWidths(*widths_, *codePage_,
                                                                        std::string_view(expanded_).substr(boundary, candidateLength - boundary));
        if (widthAt_[summed_] > available_)
            exceeded_ = true;
    }
}
