#pragma once
// The sheet plan: which page stands on which sheet, in which place, for a document or a job.
// Every piece of code that needs a sheet from a page, or the pages of a sheet, asks the plan; the
// arrangement is the plan's alone.  Today's arrangement is pages side by side, a number of places
// across each sheet, read from the left (from the right in vertical writing, as a book's pages
// run).  Pages and sheets are numbered from 1; places from 0, the leftmost.

class SheetPlan {
public:
    // `pageCount` pages, `pagesASheet` (at least 1) side by side on each sheet, the last sheet
    // possibly part-filled; `fromRight`: the sheet's first page in its rightmost place.
    static SheetPlan SideBySide(int pageCount, int pagesASheet, bool fromRight);

    int PageCount() const { return pageCount_; }
    int SheetCount() const;
    // The sheet page `page` stands on (any page from 1, also one not counted yet).
    int SheetOf(int page) const;
    // The first and last page of sheet `sheet`; the last is at most PageCount.
    int FirstPageOf(int sheet) const;
    int LastPageOf(int sheet) const;
    // Whether `page` is the first page of its sheet.
    bool BeginsSheet(int page) const { return FirstPageOf(SheetOf(page)) == page; }
    // The place of page `page` on its sheet, 0 the leftmost.
    int PlaceOf(int page) const;
    // The page in the same place as `page`, `sheets` sheets on (back, when negative); it may lie
    // outside 1..PageCount.
    int PageSheetsAway(int page, int sheets) const;

private:
    SheetPlan(int pageCount, int pagesASheet, bool fromRight)
        : pageCount_(pageCount), pagesASheet_(pagesASheet), fromRight_(fromRight) {}

    int pageCount_;
    int pagesASheet_;
    bool fromRight_;
};
