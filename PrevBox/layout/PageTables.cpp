#include "PrevBox/layout/PageTables.h"

#include "platform/Exception.h"

#include <algorithm>
#include <cstdio>

int PageTables::LineCount() const
{
    if (pageFirstLines_.size() != static_cast<size_t>(pageCount_) + 1)
        return 0;
    return pageFirstLines_.back() - 1;
}

int PageTables::PaperCount(int partition) const
{
    return pageCount_ / partition + (pageCount_ % partition != 0 ? 1 : 0);
}

void PageTables::CheckPage(int n) const
{
    // A page is readable once its end is known: the next page has begun or the tables are closed.
    if (n < 1 || n > pageCount_ || static_cast<size_t>(n) >= pageStarts_.size()) {
        char message[96];
        std::snprintf(message, sizeof message, "%d is not within the valid range of %d..%d", n, 1, pageCount_);
        throw ERangeError(message);
    }
}

std::string_view PageTables::GetPageText(const std::string& text, int n) const
{
    CheckPage(n);
    const auto begin = static_cast<size_t>(pageStarts_[static_cast<size_t>(n) - 1]);
    const auto end = static_cast<size_t>(pageStarts_[static_cast<size_t>(n)]);
    return std::string_view(text).substr(begin, end - begin);
}

std::string_view PageTables::GetPageView(const std::string& text, int n) const
{
    CheckPage(n);
    const auto begin = static_cast<size_t>(pageStarts_[static_cast<size_t>(n) - 1]);
    auto end = static_cast<size_t>(pageStarts_[static_cast<size_t>(n)]);
    if (static_cast<size_t>(n) <= lineEnds_.size())
        end = std::max(end, static_cast<size_t>(lineEnds_[static_cast<size_t>(n) - 1]));
    return std::string_view(text).substr(begin, end - begin);
}

int PageTables::GetPageFirstLine(int n) const
{
    CheckPage(n);
    return pageFirstLines_[static_cast<size_t>(n) - 1];
}

void PageTables::StartPass()
{
    pageCount_ = 0;
    pageSize_ = 0;
    pageStarts_.clear();
    pageFirstLines_.clear();
    lineEnds_.clear();
}

void PageTables::BeginPage(int offset, int firstLine)
{
    ++pageCount_;
    pageStarts_.push_back(offset);
    pageFirstLines_.push_back(firstLine);
}

void PageTables::NotePageBytes(int byteCount)
{
    if (byteCount > pageSize_)
        pageSize_ = byteCount;
}

void PageTables::NoteLineEnd(int offset)
{
    lineEnds_.resize(static_cast<size_t>(pageCount_) - 1);
    lineEnds_.push_back(offset);
}

void PageTables::Close(int endOffset, int nextLine)
{
    pageStarts_.push_back(endOffset);
    pageFirstLines_.push_back(nextLine);
}

void PageTables::MakeEmpty()
{
    pageCount_ = 0;
    pageStarts_ = {0, 0};
    pageFirstLines_ = {1, 1};
    lineEnds_.clear();
}

void PageTables::DropFrom(int n)
{
    pageCount_ = n - 1;
    pageStarts_.resize(static_cast<size_t>(pageCount_));
    pageFirstLines_.resize(static_cast<size_t>(pageCount_));
    if (lineEnds_.size() > static_cast<size_t>(pageCount_))
        lineEnds_.resize(static_cast<size_t>(pageCount_));
}
