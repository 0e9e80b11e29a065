#pragma once
// Recording one sheet: its pages in their columns, drawn with row fitting from the page tables,
// and the header (file name left, date and time right) and footer (a page number under each
// column) chosen by the print options, or made from templates.  Printer pixels, origin at the printable area's corner.

#include "PrevBox/geometry/PageGeometry.h"
#include "PrevBox/layout/PageTables.h"
#include "PrevBox/layout/LineSettings.h"
#include "PrevBox/layout/SheetPlan.h"
#include "PrevBox/output/PageTemplate.h"
#include "platform/drawing/Metafile.h"

#include <memory>
#include <string>
#include <string_view>

// Header and footer items, bits of the print options.
inline constexpr int poFileName = 1;
inline constexpr int poDateTime = 2;
inline constexpr int poPageNumbers = 4;

// Everything a sheet is recorded from.
struct SheetSource {
    const PrinterMetrics& Metrics;
    const Margins& PageMargins;
    int Partition; // places across the sheet
    int PartitionGap;
    const PageTables& Pages;
    SheetPlan Plan; // which page stands where
    const std::string& Text;
    const CodePage& TextCode; // of the text
    const TFont& Font;
    const TFont& OptionFont;
    int PrintOption;
    std::string_view HeaderName; // the file name part of the path, or the document's title
    const CodePage& HeaderNameCode; // of HeaderName
    std::string_view DateTimeStamp; // Windows-31j
    LineSettings Lines;
    int PrinterLogPixelsY; // the resolution text is measured and drawn at
    // Templates (see PageTemplate.h) in place of the header's items and the page numbers; empty
    // for those.  The values they show, but for the page and sheet, which each sheet sets.
    std::string_view HeaderFormat = {};
    std::string_view FooterFormat = {};
    TemplateValues Values = {};
};

// The recording of the sheet of `pageNo`, drawn from `pageNo` to the sheet's last page; none when
// `pageNo` is outside 1..PageCount.
std::shared_ptr<TMetafile> RenderSheet(int pageNo, const SheetSource& source);

// The rectangle of the sheet's place `place` (0 leftmost), which a page is laid out in, both
// edges inside.
TRect PageRect(const SheetSource& source, int place);
