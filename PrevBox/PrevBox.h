#pragma once
// TPreviewBox: the scrolling preview of a text as it will print on the current printer.  It owns
// the document, every layout setting, the page tables and the preview images, and prints.
//
// Every accepted change of a property runs one of two passes: Paginate (a new layout, for what
// can move a page break) or UpdatePreview (new pictures only).  Both fire OnPreview first and
// OnPreviewed last.  The work lives in geometry/, layout/, output/ and report/, functions over
// plain parameters that know nothing of the box; the member functions are defined beside it here
// (Pagination.cpp, Preview.cpp, Printing.cpp, ShowPaperInfo.cpp, Properties.cpp, ImageEvents.cpp),
// and so is the picture widget (PreviewImage).

#include "PrevBox/geometry/PageGeometry.h"
#include "PrevBox/geometry/PrinterMetrics.h"
#include "PrevBox/layout/ColumnFitting.h"
#include "PrevBox/layout/PageLayout.h"
#include "PrevBox/layout/PageTables.h"
#include "PrevBox/layout/SheetPlan.h"
#include "PrevBox/output/SheetComposition.h"
#include "platform/desktop/Events.h"
#include "platform/drawing/Canvas.h"
#include "platform/text/CodePage.h"
#include "platform/text/Font.h"

#include <QDateTime>
#include <QScrollArea>
#include <QSize>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class TImage;
using TPercent = std::uint8_t; // hundredths of an inch, 0..100

// The control events (TControlEvents) fire for the box itself and are forwarded from its images
// with the coordinates moved into the box's client area.
class TPreviewBox : public QScrollArea, public TControlEvents {
    Q_OBJECT
    Q_PROPERTY(std::string Text READ Text WRITE SetText)
    Q_PROPERTY(int PageCount READ PageCount)
    Q_PROPERTY(int Column READ Column WRITE SetColumn)
    Q_PROPERTY(int Row READ Row WRITE SetRow)
    Q_PROPERTY(int StartPage READ StartPage WRITE SetStartPage)
    Q_PROPERTY(int ImageCount READ ImageCount)
    Q_PROPERTY(int Ratio READ Ratio WRITE SetRatio)
    Q_PROPERTY(TFont* Font READ Font WRITE SetFont)
    Q_PROPERTY(int PrintOption READ PrintOption WRITE SetPrintOption)
    Q_PROPERTY(TFont* OptionFont READ OptionFont WRITE SetOptionFont)
    Q_PROPERTY(std::string FileName READ FileName WRITE SetFileName)
    Q_PROPERTY(int TabSize READ TabSize WRITE SetTabSize)
    Q_PROPERTY(bool DefaultExt READ DefaultExt WRITE SetDefaultExt)
    Q_PROPERTY(int LineNumber READ LineNumber WRITE SetLineNumber)
    Q_PROPERTY(int LineCount READ LineCount)
    Q_PROPERTY(TPercent PILeftMargin READ PILeftMargin WRITE SetPILeftMargin)
    Q_PROPERTY(TPercent PITopMargin READ PITopMargin WRITE SetPITopMargin)
    Q_PROPERTY(TPercent PIRightMargin READ PIRightMargin WRITE SetPIRightMargin)
    Q_PROPERTY(TPercent PIBottomMargin READ PIBottomMargin WRITE SetPIBottomMargin)
    Q_PROPERTY(int Partition READ Partition WRITE SetPartition)
    Q_PROPERTY(int PartitionGap READ PartitionGap WRITE SetPartitionGap)
    Q_PROPERTY(int PartitionWidth READ PartitionWidth)
    Q_PROPERTY(int PartitionHeight READ PartitionHeight)
    Q_PROPERTY(int PaperCount READ PaperCount)
    Q_PROPERTY(int PageSize READ PageSize)
    Q_PROPERTY(int ImageWidth READ ImageWidth)
    Q_PROPERTY(int ImageHeight READ ImageHeight)
    Q_PROPERTY(int PreviewWidth READ PreviewWidth)
    Q_PROPERTY(int PreviewHeight READ PreviewHeight)
    Q_PROPERTY(bool Kinsoku READ Kinsoku WRITE SetKinsoku)
    Q_PROPERTY(QSize Grid READ Grid WRITE SetGrid)
    Q_PROPERTY(bool GridLines READ GridLines WRITE SetGridLines)
    Q_PROPERTY(bool Vertical READ Vertical WRITE SetVertical)
    Q_PROPERTY(int SideBySideDigits READ SideBySideDigits WRITE SetSideBySideDigits)
    Q_PROPERTY(bool FormFeed READ FormFeed WRITE SetFormFeed)

public:
    // Takes the printer snapshot first; without a default printer it throws and no box exists.
    explicit TPreviewBox(QWidget* owner = nullptr);
    ~TPreviewBox() override;

    // Published properties, in their declared order.  Setters ignore values outside their range
    // and (but for Text, FileName and TabSize) values equal to the current one.
    const std::string& Text() const { return text_; }
    void SetText(const std::string& value);
    int PageCount() const { return pages_.PageCount(); }
    int Column() const { return column_; }
    void SetColumn(int value);
    int Row() const { return row_; }
    void SetRow(int value);
    int StartPage() const { return startPage_; }
    void SetStartPage(int value);
    int ImageCount() const { return imageCount_; }
    int Ratio() const { return ratio_; }
    void SetRatio(int value);
    TFont* Font() { return font_.get(); }
    void SetFont(const TFont* value);
    // The body font as the layout measures it: at the printer's resolution, its points kept.
    TFont PrintedFont() const;
    int PrintOption() const { return printOption_; }
    void SetPrintOption(int value);
    TFont* OptionFont() { return optionFont_.get(); }
    void SetOptionFont(const TFont* value);
    // The file name, in Windows-31j as the property sets it, or in the code page it was set
    // with (a name as the file system has it is UTF-8), whatever the text's encoding.
    const std::string& FileName() const { return fileName_; }
    void SetFileName(const std::string& value);
    void SetFileName(const std::string& value, const CodePage& codePage);
    const CodePage& FileNameCode() const { return *fileNameCode_; }
    // Header and footer templates (see output/PageTemplate.h), UTF-8, in place of the print
    // options' header items and page numbers; empty for those.  A new picture, not a new layout.
    const std::string& HeaderFormat() const { return headerFormat_; }
    void SetHeaderFormat(const std::string& value);
    const std::string& FooterFormat() const { return footerFormat_; }
    void SetFooterFormat(const std::string& value);
    // The document's title (UTF-8), shown in the header in place of the file name (and as %f) and
    // naming the print job; empty: the file name.  A new picture, not a new layout.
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
    int LineCount() const { return pages_.LineCount(); }
    TPercent PILeftMargin() const { return margins_.Left; }
    void SetPILeftMargin(TPercent value);
    TPercent PITopMargin() const { return margins_.Top; }
    void SetPITopMargin(TPercent value);
    TPercent PIRightMargin() const { return margins_.Right; }
    void SetPIRightMargin(TPercent value);
    TPercent PIBottomMargin() const { return margins_.Bottom; }
    void SetPIBottomMargin(TPercent value);
    int Partition() const { return partition_; }
    void SetPartition(int value);
    int PartitionGap() const { return partitionGap_; }
    void SetPartitionGap(int value);
    int PartitionWidth() const;
    int PartitionHeight() const;
    // Why a text with something in it laid out to no page (the page too small for one character
    // of the font in force), for the user; empty when there are pages or nothing to lay out.
    std::string WhyNoPage() const;
    int PaperCount() const { return Plan().SheetCount(); }
    // Which page stands on which sheet, in which place (see layout/SheetPlan.h).
    SheetPlan Plan() const;
    int PageSize() const { return pages_.PageSize(); }
    int ImageWidth();
    int ImageHeight();
    int PreviewWidth();
    int PreviewHeight();
    // Typesetting choices beyond the rows as a line printer breaks them, all off at first.
    // Japanese line breaking (see layout/LineBreakRules.h).
    bool Kinsoku() const { return kinsoku_; }
    void SetKinsoku(bool value);
    // A character grid of columns x rows, each 1..MaxGridSide (see layout/CharacterGrid.h); an
    // empty size for none.
    QSize Grid() const { return QSize(grid_.Columns, grid_.Rows); }
    void SetGrid(QSize value);
    // The grid's cells drawn, as on manuscript paper (a new picture, not a new layout).
    bool GridLines() const { return gridLines_; }
    void SetGridLines(bool value);
    // Vertical writing (see layout/ColumnFitting.h): columns right to left, and the pages of a
    // sheet from the right as a book's are.  A grid is then so many characters down a column by
    // so many columns.
    bool Vertical() const { return vertical_; }
    void SetVertical(bool value);
    // In vertical writing, runs of up to this many digits stand upright side by side in one cell
    // (縦中横), 0..MaxSideBySideDigits; 0 turns them all.  Two at first.
    int SideBySideDigits() const { return sideBySideDigits_; }
    void SetSideBySideDigits(int value);
    // A form feed (0x0C) ends the page there and is not drawn (see layout/RowFitting.h); off, it
    // is a character like the others.
    bool FormFeed() const { return formFeed_; }
    void SetFormFeed(bool value);
    TNotifyEvent OnPreview;
    TNotifyEvent OnPreviewed;

    // The code page the text is in: Windows-31j as Text sets it, else the document's.
    const CodePage& TextCodePage() const { return *textCodePage_; }
    // Sets the text and the code page it is in, then lays it out as SetText (a text in
    // Windows-31j) does.
    void SetDocument(const std::string& text, const CodePage& encoding);

    // The document read again (a file that changed on disk): where it is the current text with
    // more after it, in the same code page, and the printer is as it was, the layout goes on from
    // the last page and the grid stays where it is (a log that grew); else as SetDocument.
    void RefreshDocument(const std::string& text, const CodePage& encoding);

    // Rebuilds the preview images from StartPage without a new layout.
    virtual void UpdatePreview();
    // Empties the document: an empty Text, then an empty FileName.
    virtual void Clear();

    // Lays the whole text out again and rebuilds the first sheets' images as it goes.
    void Paginate();
    // The recording of the sheet of `pageNo`, drawn from `pageNo` on; none outside 1..PageCount.
    std::shared_ptr<TMetafile> RenderSheet(int pageNo);
    // Draws the sheet that begins with `firstPage` into image `imageIndex` (1-based).  Virtual so
    // that a subclass can watch the order in which a pass builds its images.
    virtual void BuildImage(int firstPage, int imageIndex);
    // Prints the whole document `copies` times (1..1000) on the current printer.
    void Print(int copies);
    // Draws the document's sheets into the printer's job, which is running: the first on the
    // current page, each next one on a new page (a job of several documents, see Print).
    void PrintSheets();
    // Shows the report about the current printer as the document.
    void ShowPaperInfo();

    void ReadPrinterMetrics();
    // A page's or a line's layout with this box's settings: measured only, or drawn onto the canvas.
    LayoutResult LayoutRows(TCanvas& canvas, std::string_view pageData, const TRect& rect, int lineNo, bool measureOnly) const;
    int FitRow(TCanvas& canvas, std::string_view rowData, const TRect& rect, int rowIndex, int lineNo, bool measureOnly) const;
    // The page tables.
    std::string_view GetPageText(int n) const { return pages_.GetPageText(text_, n); }
    int GetPageFirstLine(int n) const { return pages_.GetPageFirstLine(n); }

    // State that the published properties do not show.
    const PrinterMetrics& Metrics() const { return metrics_; }
    int ScreenDpiX() const { return screenDpiX_; }
    int ScreenDpiY() const { return screenDpiY_; }
    const std::string& DateTimeStamp() const { return dateTimeStamp_; }
    const PageTables& Pages() const { return pages_; }
    const std::vector<TImage*>& Images() const { return images_; }

protected:
    // Forwarders of the images' events to the box's events of the same names.
    virtual void ImageClick(QObject* Sender);
    virtual void ImageDblClick(QObject* Sender);
    virtual void ImageDragDrop(QObject* Sender, QObject* Source, int X, int Y);
    virtual void ImageDragOver(QObject* Sender, QObject* Source, int X, int Y, TDragState State, bool& Accept);
    virtual void ImageEndDock(QObject* Sender, QObject* Target, int X, int Y);
    virtual void ImageEndDrag(QObject* Sender, QObject* Target, int X, int Y);
    virtual void ImageMouseDown(QObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    virtual void ImageMouseMove(QObject* Sender, TShiftState Shift, int X, int Y);
    virtual void ImageMouseUp(QObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    virtual void ImageStartDock(QObject* Sender, TDragObject*& DragObject);
    virtual void ImageStartDrag(QObject* Sender, TDragObject*& DragObject);
    virtual void DoPreview();
    virtual void DoPreviewed();

    // The box's own mouse events, on the background between and around the images.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    LineSettings LineSettingsNow() const;
    // Lays the text out from `offset`, where the next page begins with line `lineNo`, to its end
    // into the page tables, calling `pageBegun` as each page begins, and closes the tables; false
    // (the tables left open) when a page takes nothing.
    bool LayOutPagesFrom(int offset, int lineNo, const std::function<void()>& pageBegun);
    SheetSource SheetSourceNow(int printerLogPixelsY) const;
    // The name the header and the print job give the document (UTF-8): the title, else the file
    // name part of FileName.
    std::string HeaderFileName() const;
    TImage* NewImage();
    void RemoveImagesAfter(int count);
    void FitContentToImages();
    void ResetScrollPositions();
    void RepaintNow();
    QPoint ImageOrigin(QObject* image) const;
    void SetMargin(TPercent& margin, TPercent value, TPercent minimum);
    // The header's date and time from now on, in Windows-31j (the header's code page).
    void StampDateTime();

    PrinterMetrics metrics_;
    int screenDpiX_ = -1;
    int screenDpiY_ = -1;
    std::string text_;
    const CodePage* textCodePage_ = &CodePage::Ansi();
    int imageCount_ = 0;
    int column_ = 2;
    int row_ = 1;
    int startPage_ = 1;
    int ratio_ = 20;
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
    PageTables pages_;
    std::vector<TImage*> images_;
    std::string dateTimeStamp_;
    QDateTime dateTime_; // the moment of the stamp
    std::string headerFormat_;
    std::string footerFormat_;
    QDateTime fileModified_;
};
