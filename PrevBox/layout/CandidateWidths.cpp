#include "PrevBox/layout/CandidateWidths.h"

namespace {

const std::string Blanks(32, ' ');

} // namespace

void CandidateWidths::Start(std::string_view line, int tabSize, int available, CharWidths& widths,
                            const CodePage& codePage)
{
    // A row that continues the last row's line: that line did not fit its row.
    wholeLineMayFit_ = line.data() + line.size() != line_.data() + line_.size();
    line_ = line;
    tabSize_ = tabSize;
    available_ = available;
    widths_ = &widths;
    codePage_ = &codePage;
    candidate_.assign(1, 0);
    exceeded_ = false;
    columnSource_ = 0;
    columns_ = 0;
    expanded_.clear();
    widthAt_.assign(1, 0);
    summed_ = 0;
    width_ = 0;
}

bool CandidateWidths::TooWide(int k)
{
    // The bisection asks for the whole line first, and most lines fit their row: those are summed
    // in one go, without the candidates before them.
    if (wholeLineMayFit_ && static_cast<size_t>(k) == line_.size() && candidate_.size() == 1) {
        wholeLineMayFit_ = false;
        if (WholeLineFits())
            return false;
    }
    ReadThrough(k);
    if (static_cast<size_t>(k) < candidate_.size())
        return candidate_[static_cast<size_t>(k)] > available_;
    return true; // beyond the point where whole characters already exceed the room
}

bool CandidateWidths::WholeLineFits() const
{
    // A tab's width depends on the columns before it, and in Windows-31j a lead byte before a
    // tab pairs with its first blank: the candidates know both.
    if (line_.find('\t') != std::string_view::npos)
        return false;
    int width = 0;
    for (size_t i = 0; i < line_.size();) {
        const size_t length = codePage_->CodePointLength(line_, i);
        width += widths_->Piece(line_.substr(i, length));
        if (width > available_)
            return false;
        i += length;
    }
    return true;
}

size_t CandidateWidths::TabBlanks(size_t source)
{
    while (columnSource_ < source) {
        const CodePage::ColumnStep step = codePage_->ColumnsAt(line_, columnSource_);
        columns_ += step.Columns;
        columnSource_ += step.Length;
    }
    const size_t stop = static_cast<size_t>(tabSize_);
    const size_t blanks = stop - static_cast<size_t>(columns_) % stop;
    columns_ += static_cast<int>(blanks);
    columnSource_ = source + 1;
    return blanks;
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
    if (line_[source] != '\t' && summed_ == expanded_.size() && ReadCharacter(source))
        return;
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

bool CandidateWidths::ReadCharacter(size_t source)
{
    const int before = widthAt_[summed_];
    const auto byte = static_cast<unsigned char>(line_[source]);
    if (!codePage_->IsLeadByte(byte)) {
        const int width = before + widths_->Piece(line_.substr(source, 1));
        expanded_ += line_[source];
        widthAt_.push_back(width);
        candidate_.push_back(width);
        summed_ += 1;
        exceeded_ = width > available_;
        return true;
    }
    if (source + 1 >= line_.size() || line_[source + 1] == '\t')
        return false;
    // The candidate that ends on the lead byte measures it alone; the next one the character.
    const int width = before + widths_->Piece(line_.substr(source, 2));
    candidate_.push_back(before + widths_->Piece(line_.substr(source, 1)));
    candidate_.push_back(width);
    expanded_.append(line_.substr(source, 2));
    widthAt_.push_back(-1);
    widthAt_.push_back(width);
    summed_ += 2;
    exceeded_ = width > available_;
    return true;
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
