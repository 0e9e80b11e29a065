#pragma once
// The page tables: for every page, the byte offset in the text where it begins and the line
// number of its first row, each with a sentinel entry after the last page.  Pages are numbered
// from 1; the arrays from 0.  The pagination pass writes them one page at a time.

#include <string>
#include <string_view>
#include <vector>

// What page n is laid out and drawn from by itself: its view (its bytes and the rest of its last
// line, see GetPageView), the number of its first line and the bytes of its rows as the pass
// noted them.  What a layout carries over from one page to the next (a highlighter's state, an
// indent begun on an earlier page) belongs here as well, so that any page can be drawn alone.
struct PageStart {
    std::string_view View;
    int FirstLine = 1;
    std::vector<int> RowBytes;
};

class PageTables {
public:
    PageTables() { MakeEmpty(); }

    int PageCount() const { return pageCount_; }
    // Total rows: the sentinel line number minus 1 (0 while a pass has not closed the tables).
    int LineCount() const;
    // Bytes of the largest page of the last pass.
    int PageSize() const { return pageSize_; }

    const std::vector<int>& PageStarts() const { return pageStarts_; }
    const std::vector<int>& PageFirstLines() const { return pageFirstLines_; }

    // The bytes of page n of `text`; ERangeError for n outside 1..PageCount.
    std::string_view GetPageText(const std::string& text, int n) const;
    // What drawing page n reads: its bytes and, where the line of its last row goes on past them,
    // the rest of that line, into which the line-breaking rules look as the pass did; so drawing
    // the view lays out exactly the rows the pass laid out.  ERangeError for n outside 1..PageCount.
    std::string_view GetPageView(const std::string& text, int n) const;
    // The line number of page n's first row; ERangeError for n outside 1..PageCount.
    int GetPageFirstLine(int n) const;
    // The bytes each row of page n took when the pass measured it (see LayoutRows); empty when
    // the pass noted none.  ERangeError for n outside 1..PageCount.
    std::vector<int> GetPageRows(int n) const;
    // All that drawing page n starts from; ERangeError for n outside 1..PageCount.
    PageStart GetPageStart(const std::string& text, int n) const;

    // Writing, for the pagination pass.
    void StartPass();                       // no page, no entry, PageSize 0
    void BeginPage(int offset, int firstLine);
    void NotePageBytes(int byteCount);      // raises PageSize to the page's bytes
    void NoteLineEnd(int offset);           // where the line of the page's last row ends
    void NotePageRows(const std::vector<int>& rows); // the bytes of each of the page's rows
    void Close(int endOffset, int nextLine); // appends the sentinels
    void MakeEmpty();                       // the empty-document form; PageSize stays
    void DropFrom(int n);                   // page n and those after it, and the sentinels, go

private:
    void CheckPage(int n) const;

    int pageCount_ = 0;
    int pageSize_ = 0;
    std::vector<int> pageStarts_;
    std::vector<int> pageFirstLines_;
    std::vector<int> lineEnds_; // of each page's last row, for the pages that noted one
    // The rows' bytes of the pages that noted them, one after the other, each in as few bytes as
    // it needs (seven bits a byte, low ones first; the high bit says another byte follows): most
    // rows are under 128 bytes, and a text of empty lines has millions of rows.
    std::vector<unsigned char> rowBytes_;
    std::vector<size_t> pageRowsAt_; // where each page's rows begin in rowBytes_, for the pages up to the last that noted them
};
