#pragma once
// TDocumentModel: a text laid out for the current printer, without any widget.  It owns the text
// and its code page, every layout choice, the printer snapshot, the page tables and the sheet
// plan; it paginates, records sheets, prints and makes the paper-information report.  The preview
// box shows it (and forwards its published properties to it); the command line uses it alone.
//
// Every accepted change of a choice runs one of two passes: a new layout (what can move a page
// break) or new pictures only.  A model with a view hands both to the view, which shows the
// sheets as the pass goes (see TDocumentView); a model without one lays the text out itself and
// has no pictures to make.

#include "PrevBox/geometry/PageGeometry.h"
#include "PrevBox/geometry/PrinterMetrics.h"
#include "PrevBox/layout/CharacterGrid.h"
#include "PrevBox/layout/VerticalLines.h"
#include "PrevBox/layout/LineSettings.h"
#include "PrevBox/layout/PageTables.h"
#include "PrevBox/layout/SheetPlan.h"
#include "platform/drawing/Metafile.h"
#include "platform/text/CodePage.h"
#include "platform/text/Font.h"

#include <QDateTime>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

using TPercent = std::uint8_t; // hundredths of an inch, 0..100

// 和文組版's line pitch, in hundredths of the font's em: JLREQ's usual 1.7 em and more.
inline constexpr int TypesetLinePitch = 175;

// What shows a model: it runs the passes that the model's changes ask for.
class TDocumentView {
public:
    virtual ~TDocumentView() = default;
    // A change that can move a page break: lay the document out again (TDocumentModel::Paginate).
    virtual void Relayout() = 0;
    // A change of what the sheets show only: new pictures from the layout there is.
    virtual void Redraw() = 0;
};

class TDocumentModel {
public:
    // Takes the printer snapshot first; without a default printer it throws and no model exists.
    TDocumentModel();
    ~TDocumentModel();
    TDocumentModel(const TDocumentModel&) = delete;
    TDocumentModel& operator=(const TDocumentModel&) = delete;

    // The view the passes go to; null (at first) for none.
    void SetView(TDocumentView* view) { view_ = view; }

    // The choices.  Setters ignore values outside their range and (but for the text, FileName
    // and TabSize) values equal to the current one, and run the pass the change needs.
    const std::string& Text() const { return text_; }
    const CodePage& TextCodePage() const { return *textCodePage_; }
    // The text in the code page it is in, laid out again.
    void SetDocument(const std::string& text, const CodePage& encoding);
    // The document read again: where it is the current text with more after it, in the same code
    // page, and the printer is as it was, the layout goes on from the last page and the view
    // redraws; else as SetDocument.
    void RefreshDocument(const std::string& text, const CodePage& encoding);
    TFont* Font() { return font_.get(); }
    void SetFont(const TFont* value);
    // The body font as the layout measures it: at the printer's resolution, its points kept.
    TFont PrintedFont() const;
    int PrintOption() const { return printOption_; }
    void SetPrintOption(int value);
    TFont* OptionFont() { return optionFont_.get(); }
    void SetOptionFont(const TFont* value);
    // The file name, in the code page it was set with (Windows-31j as the box's property sets it,
    // UTF-8 as the file system has it), whatever the text's encoding.
    const std::string& FileName() const { return fileName_; }
    void SetFileName(const std::string& value, const CodePage& codePage);
    const CodePage& FileNameCode() const { return *fileNameCode_; }
    // Header and footer templates (see output/PageTemplate.h), UTF-8; empty for the print
    // options' items.
    const std::string& HeaderFormat() const { return headerFormat_; }
    void SetHeaderFormat(const std::string& value);
    const std::string& FooterFormat() const { return footerFormat_; }
    void SetFooterFormat(const std::string& value);
    // The document's title (UTF-8) in the header in place of the file name; empty: the file name.
    const std::string& Title() const { return title_; }
    void SetTitle(const std::string& value);
    // The file's modification time, which a template's %m shows; invalid for none.
    void SetFileModified(const QDateTime& value) { fileModified_ = value; }
    int TabSize() const { return tabSize_; }
    void SetTabSize(int value);
    bool DefaultExt() const { return defaultExt_; }
    void SetDefaultExt(bool value);
    int LineNumber() const { return lineNumber_; }
    void SetLineNumber(int value);
    const Margins& PageMargins() const { return margins_; }
    void SetPILeftMargin(TPercent value);
    void SetPITopMargin(TPercent value);
    void SetPIRightMargin(TPercent value);
    void SetPIBottomMargin(TPercent value);
    int Partition() const { return partition_; }
    void SetPartition(int value);
    int PartitionGap() const { return partitionGap_; }
    void SetPartitionGap(int value);
    bool Kinsoku() const { return kinsoku_; }
    void SetKinsoku(bool value);
    GridSize Grid() const { return grid_; }
    void SetGrid(GridSize value);
    bool GridLines() const { return gridLines_; }
    void SetGridLines(bool value);
    bool Vertical() const { return vertical_; }
    void SetVertical(bool value);
    int SideBySideDigits() const { return sideBySideDigits_; }
    void SetSideBySideDigits(int value);
    bool FormFeed() const { return formFeed_; }
    void SetFormFeed(bool value);
    // 和文組版: Japanese prose set as a Japanese book sets it: line breaking (as Kinsoku), every
    // line of a paragraph (a source line) but its last flush to the measure, and lines
    // TypesetLinePitch apart.  Off at first.  On a grid the lines stay the grid's, a character a
    // cell.
    bool Typeset() const { return typeset_; }
    void SetTypeset(bool value);
    // The 青空文庫 notation read (see notation/AozoraText.h): ruby, emphasis, indents, headings
    // and page breaks set, the notation's marks not printed.  Off at first: the marks are text.
    bool Aozora() const { return aozora_; }
    void SetAozora(bool value);
    // Whether the text looks like a work in the notation (its legend of the marks, a 底本 line)
    // while the choice is off: the window offers the choice.
    bool OffersAozora() const { return !aozora_ && looksLikeAozora_; }
    // The distance from a line to the next in hundredths of the body font's em (LinePitchRange),
    // in every mode but on a grid; 0 (at first): 和文組版's TypesetLinePitch, else the row height.
    int LinePitch() const { return linePitch_; }
    void SetLinePitch(int value);

    // The layout.
    int PageCount() const { return pages_.PageCount(); }
    int LineCount() const { return pages_.LineCount(); }
    int PageSize() const { return pages_.PageSize(); }
    int PaperCount() const { return Plan().SheetCount(); }
    // Which page stands on which sheet, in which place (see layout/SheetPlan.h).
    SheetPlan Plan() const;
    const PageTables& Pages() const { return pages_; }
    int PartitionWidth() const;
    int PartitionHeight() const;
    // What every line of the layout is fitted with.
    LineSettings LineSettingsNow() const;
    // Why a text with something in it laid out to no page, for the user; empty when there are
    // pages or nothing to lay out.
    std::string WhyNoPage() const;

    // The pagination pass: a new printer snapshot, the date and time stamped, and the whole text
    // laid out from its first byte into the page tables, `pageBegun(pageCount)` called as each
    // page begins.  False (the tables in the empty-document form) when a page takes nothing.
    bool Paginate(const std::function<void(int pageCount)>& pageBegun = {});
    // The recording of the sheet of `pageNo`, drawn from `pageNo` on; none outside 1..PageCount.
    std::shared_ptr<TMetafile> RenderSheet(int pageNo) const;
    // Prints the whole document `copies` times (1..1000) on the current printer.
    void Print(int copies);
    // Draws the document's sheets into the printer's job, which is running: the first on the
    // current page, each next one on a new page.
    void PrintSheets() const;
    // The report about the current printer as the document.
    void ShowPaperInfo();

    void ReadPrinterMetrics();
    const PrinterMetrics& Metrics() const { return metrics_; }
    // The header's date and time from now on, in Windows-31j (the header's code page).
    void StampDateTime();
    void ReadNotation(); // notation_ for the text, while the choice is on
    const std::string& DateTimeStamp() const { return dateTimeStamp_; }
    // The name the header and the print job give the document (UTF-8): the title, else the file
    // name part of FileName.
    std::string HeaderFileName() const;

private:
    // The passes a change asks for, to the view or run here.
    void Relayout();
    void Redraw();
    // Lays the text out from `offset`, where the next page begins with line `lineNo`, to its end
    // into the page tables, calling `pageBegun` as each page begins, and closes the tables; false
    // (the tables left open) when a page takes nothing.
    bool LayOutPagesFrom(int offset, int lineNo, const std::function<void(int pageCount)>& pageBegun);
    void SetMargin(TPercent& margin, TPercent value, TPercent minimum);

    TDocumentView* view_ = nullptr;
    PrinterMetrics metrics_;
    std::string text_;
    const CodePage* textCodePage_ = &CodePage::Ansi();
    std::unique_ptr<TFont> font_;
    int printOption_ = 4;
    std::unique_ptr<TFont> optionFont_;
    std::string fileName_;
    std::string title_;
    const CodePage* fileNameCode_ = &CodePage::Ansi();
    int tabSize_ = 8;
    bool defaultExt_ = true;
    int lineNumber_ = 0;
    Margins margins_;
    int partition_ = 1;
    int partitionGap_ = 32;
    bool kinsoku_ = false;
    GridSize grid_;
    bool gridLines_ = false;
    bool vertical_ = false;
    int sideBySideDigits_ = DefaultSideBySideDigits;
    bool formFeed_ = false;
    bool typeset_ = false;
    bool aozora_ = false;
    std::shared_ptr<const AozoraText> notation_; // the text read as the notation while aozora_
    bool looksLikeAozora_ = false;
    int linePitch_ = 0;
    PageTables pages_;
    std::string dateTimeStamp_;
    QDateTime dateTime_; // the moment of the stamp
    std::string headerFormat_;
    std::string footerFormat_;
    QDateTime fileModified_;
};
