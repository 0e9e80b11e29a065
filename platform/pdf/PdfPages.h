#pragma once
// Pages written into a PDF file at a printer's paper size and resolution: one printer pixel is
// one unit of the page's drawing, and each page recording is drawn unscaled at the printable
// area's corner.  Text is written as text, every glyph where it was measured, with the fonts
// embedded (see PdfFonts).  Pages go to the file as they come; the fonts follow at the end.

#include "platform/drawing/Metafile.h"
#include "platform/pdf/PdfFile.h"
#include "platform/pdf/PdfFonts.h"
#include "platform/pdf/PdfPaper.h"

#include <QString>

#include <string>
#include <vector>

class PdfPages {
public:
    // Writes into `file`, open for writing and the caller's (see PdfFile).
    PdfPages(QFileDevice& file, const PdfPaper& paper, const QString& title);
    void AddPage(const TMetafile& page);
    // The next page begins a part named `title` (a file of a job of several): an entry of the
    // document's outline (its bookmarks) leads there.
    void BeginPart(const QString& title);
    // The next page holds a heading `title` at `level` (1 the largest): an entry of the outline,
    // under its part's, leads there.
    void MarkHeading(int level, const QString& title);
    // Completes the PDF (after at least one page); throws when it could not be written.
    void Finish();

private:
    QString title_;
    PdfFile file_;
    PdfFonts fonts_;
    int pagesObject_;
    int resourcesObject_;
    std::string mediaBox_;
    std::string pageSetup_; // from points with y up to printer pixels from the printable corner
    std::vector<int> pageObjects_;
    // The outline's entries in order, each under the last before it of a smaller depth.
    struct Entry {
        QString Title;
        size_t FirstPage; // index into pageObjects_
        int Depth;        // 1: at the top
    };
    std::vector<Entry> outline_;
    bool parts_ = false; // a part is in the outline: headings go under it
    size_t contentSize_ = 0; // of the last page's content stream
};
