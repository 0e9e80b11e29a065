/*
 * Keeps page starts and first lines in parallel arrays that the pass fills in order: StartPass,
 * then BeginPage and the notes for each page, then Close or MakeEmpty. A page's bytes end where
 * the next entry begins, so the last page can be read only after Close. Line ends and row bytes
 * are optional notes whose arrays may be shorter than the page count, and the readers test for
 * that.
 */
#include "PrevBox/layout/PageTables.h"

#include "platform/Exception.h"

#include <algorithm>
#include <cstdio>

int PageTables::LineCount() const
{
    // With 3 pages begun and no Close there are 3 entries, not 4, and the last is a page's first
    // line rather than the sentinel.
    if (pageFirstLines_.size() != static_cast<size_t>(pageCount_) + 1)
        return 0;
    return pageFirstLines_.back() - 1;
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
    // The max covers pages that NoteLineEnd padded with 0: their view is just their own bytes.
    if (static_cast<size_t>(n) <= lineEnds_.size())
        end = std::max(end, static_cast<size_t>(lineEnds_[static_cast<size_t>(n) - 1]));
    return std::string_view(text).substr(begin, end - begin);
}

int PageTables::GetPageFirstLine(int n) const
{
    CheckPage(n);
    return pageFirstLines_[static_cast<size_t>(n) - 1];
}

PageStart PageTables::GetPageStart(const std::string& text, int n) const
{
    return {GetPageView(text, n), GetPageFirstLine(n), GetPageRows(n)};
}

std::vector<int> PageTables::GetPageRows(int n) const
{
    CheckPage(n);
    std::vector<int> rows;
    const auto page = static_cast<size_t>(n);
    if (page > pageRowsAt_.size())
        return rows;
    const size_t end = page < pageRowsAt_.size() ? pageRowsAt_[page] : rowBytes_.size();
    int value = 0;
    int shift = 0;
    for (size_t i = pageRowsAt_[page - 1]; i < end; ++i) {
        // Low bits come first: 0xAC 0x02 gives 44, then 2 << 7 = 256, together 300.
        value |= (rowBytes_[i] & 0x7F) << shift;
        shift += 7;
        if (!(rowBytes_[i] & 0x80)) {
            rows.push_back(value);
            value = 0;
            shift = 0;
        }
    }
    return rows;
}

void PageTables::StartPass()
{
    pageCount_ = 0;
    pageSize_ = 0;
    pageStarts_.clear();
    pageFirstLines_.clear();
    lineEnds_.clear();
    rowBytes_.clear();
    pageRowsAt_.clear();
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
    // Earlier pages that noted nothing are filled with 0, and a page noting again loses its
    // previous entry. Needs a BeginPage first, or the size would wrap round.
    lineEnds_.resize(static_cast<size_t>(pageCount_) - 1);
    lineEnds_.push_back(offset);
}

void PageTables::NotePageRows(const std::vector<int>& rows)
{
    const auto page = static_cast<size_t>(pageCount_);
    if (pageRowsAt_.size() >= page) { // noted again: the page's rows are these
        rowBytes_.resize(pageRowsAt_[page - 1]);
        pageRowsAt_.resize(page - 1);
    }
    // Skipped pages get the current end as their start, so GetPageRows finds begin equal to end
    // and returns no rows for them.
    pageRowsAt_.resize(page - 1, rowBytes_.size());
    pageRowsAt_.push_back(rowBytes_.size());
    for (int row : rows) {
        auto value = static_cast<unsigned>(row);
        for (; value >= 0x80; value >>= 7)
            rowBytes_.push_back(static_cast<unsigned char>(value | 0x80));
        rowBytes_.push_back(static_cast<unsigned char>(value));
    }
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
    rowBytes_.clear();
    pageRowsAt_.clear();
}

void PageTables::DropFrom(int n)
{
    pageCount_ = n - 1;
    // With the sentinels gone page n - 1 has no known end, so CheckPage refuses it until BeginPage
    // or Close adds an entry.
    pageStarts_.resize(static_cast<size_t>(pageCount_));
    pageFirstLines_.resize(static_cast<size_t>(pageCount_));
    if (lineEnds_.size() > static_cast<size_t>(pageCount_))
        lineEnds_.resize(static_cast<size_t>(pageCount_));
    if (pageRowsAt_.size() > static_cast<size_t>(pageCount_)) {
        // The offset of page n's rows has to be read before pageRowsAt_ is cut, since the cut
        // removes it.
        rowBytes_.resize(pageRowsAt_[static_cast<size_t>(pageCount_)]);
        pageRowsAt_.resize(static_cast<size_t>(pageCount_));
    }
}
