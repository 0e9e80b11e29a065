/*
 * Turns page numbers into sheets and places by integer arithmetic, with no table kept; SideBySide
 * raises the pages a sheet to at least 1, so that no division is by zero.
 */
#include "PrevBox/layout/SheetPlan.h"

#include <algorithm>

SheetPlan SheetPlan::SideBySide(int pageCount, int pagesASheet, bool fromRight)
{
    return SheetPlan(pageCount, std::max(1, pagesASheet), fromRight);
}

int SheetPlan::SheetCount() const
{
    // Rounds up: 7 pages, 3 a sheet, give 9 / 3 = 3.
    return (pageCount_ + pagesASheet_ - 1) / pagesASheet_;
}

int SheetPlan::SheetOf(int page) const
{
    return (page - 1) / pagesASheet_ + 1;
}

int SheetPlan::FirstPageOf(int sheet) const
{
    return (sheet - 1) * pagesASheet_ + 1;
}

int SheetPlan::LastPageOf(int sheet) const
{
    return std::min(sheet * pagesASheet_, pageCount_);
}

int SheetPlan::PlaceOf(int page) const
{
    const int onSheet = (page - 1) % pagesASheet_;
    return fromRight_ ? pagesASheet_ - 1 - onSheet : onSheet;
}

int SheetPlan::PageSheetsAway(int page, int sheets) const
{
    return page + sheets * pagesASheet_;
}
