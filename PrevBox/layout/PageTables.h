#pragma once
// The page tables: for every page, the byte offset in the text where it begins and the line
// number of its first row, each with a sentinel entry after the last page.  Pages are numbered
// from 1; the arrays from 0.  The pagination pass writes them one page at a time.

#include <string>
#include <string_view>
#include <vector>

class PageTables {
public:
    PageTables() { MakeEmpty(); }

    int PageCount() const { return pageCount_; }
    // Total rows: the sentinel line number minus 1 (0 while a pass has not closed the tables).
    int LineCount() const;
    // Bytes of the largest page of the last pass.
    int PageSize() const { return pageSize_; }
    // Sheets of `partition` pages each, the last one possibly part-filled.
    int PaperCount(int partition) const;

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

    // Writing, for the pagination pass.
    void StartPass();                       // no page, no entry, PageSize 0
    void BeginPage(int offset, int firstLine);
    void NotePageBytes(int byteCount);      // raises PageSize to the page's bytes
    void NoteLineEnd(int offset);           // where the line of the page's last row ends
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
};
