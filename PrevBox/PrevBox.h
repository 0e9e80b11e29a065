#pragma once
// TPreviewBox: the scrolling preview of a document as it will print on the current printer.  The
// document (text, choices, printer snapshot, page tables, sheet plan) is its TDocumentModel; the
// box shows it as a grid of sheet pictures from StartPage, and its published properties forward
// to the model with their setter rules and events.
//
// Every accepted change of a property runs one of two passes: Paginate (a new layout, for what
// can move a page break) or UpdatePreview (new pictures only).  Both fire OnPreview first and
// OnPreviewed last.  The member functions are defined beside it here (Pagination.cpp,
// Preview.cpp, Properties.cpp, ImageEvents.cpp), and so is the picture widget (PreviewImage).

#include "PrevBox/document/DocumentModel.h"
#include "PrevBox/layout/PageLayout.h"
#include "platform/desktop/Events.h"
#include "platform/drawing/Canvas.h"

#include <QScrollArea>
#include <QSize>

#include <memory>
#include <string>
#include <vector>

class TImage;

// The control events (TControlEvents) fire for the box itself and are forwarded from its images
// with the coordinates moved into the box's client area.
class TPreviewBox : public QScrollArea, public TControlEvents, private TDocumentView {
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
    Q_PROPERTY(bool Typeset READ Typeset WRITE SetTypeset)
    Q_PROPERTY(bool Aozora READ Aozora WRITE SetAozora)
    Q_PROPERTY(int LinePitch READ LinePitch WRITE SetLinePitch)

public:
    // Takes the printer snapshot first; without a default printer it throws and no box exists.
    explicit TPreviewBox(QWidget* owner = nullptr);
    ~TPreviewBox() override;

    // Published properties, in their declared order.  Setters ignore values outside their range
    // and (but for Text, FileName and TabSize) values equal to the current one.
    const std::string& Text() const { return document_.Text(); }
    void SetText(const std::string& value) { document_.SetDocument(value, CodePage::Ansi()); }
    int PageCount() const { return document_.PageCount(); }
    int Column() const { return sheetsAcross_; }
    void SetColumn(int value);
    int Row() const { return sheetsDown_; }
    void SetRow(int value);
    int StartPage() const { return startPage_; }
    void SetStartPage(int value);
    int ImageCount() const { return imageCount_; }
    int Ratio() const { return ratio_; }
    void SetRatio(int value);
    TFont* Font() { return document_.Font(); }
    void SetFont(const TFont* value) { document_.SetFont(value); }
    // The body font as the layout measures it: at the printer's resolution, its points kept.
    TFont PrintedFont() const { return document_.PrintedFont(); }
    int PrintOption() const { return document_.PrintOption(); }
    void SetPrintOption(int value) { document_.SetPrintOption(value); }
    TFont* OptionFont() { return document_.OptionFont(); }
    void SetOptionFont(const TFont* value) { document_.SetOptionFont(value); }
    // The file name, in Windows-31j as the property sets it, or in the code page it was set
    // with (a name as the file system has it is UTF-8), whatever the text's encoding.
    const std::string& FileName() const { return document_.FileName(); }
    void SetFileName(const std::string& value) { document_.SetFileName(value, CodePage::Ansi()); }
    void SetFileName(const std::string& value, const CodePage& codePage) { document_.SetFileName(value, codePage); }
    const CodePage& FileNameCode() const { return document_.FileNameCode(); }
    // Header and footer templates (see output/PageTemplate.h), UTF-8, in place of the print
    // options' header items and page numbers; empty for those.  A new picture, not a new layout.
    const std::string& HeaderFormat() const { return document_.HeaderFormat(); }
    void SetHeaderFormat(const std::string& value) { document_.SetHeaderFormat(value); }
    const std::string& FooterFormat() const { return document_.FooterFormat(); }
    void SetFooterFormat(const std::string& value) { document_.SetFooterFormat(value); }
    // The document's title (UTF-8), shown in the header in place of the file name (and as %f) and
    // naming the print job; empty: the file name.  A new picture, not a new layout.
    const std::string& Title() const { return document_.Title(); }
    void SetTitle(const std::string& value) { document_.SetTitle(value); }
    // The file's modification time, which a template's %m shows; invalid for none.
    void SetFileModified(const QDateTime& value) { document_.SetFileModified(value); }
    int TabSize() const { return document_.TabSize(); }
    void SetTabSize(int value) { document_.SetTabSize(value); }
    bool DefaultExt() const { return document_.DefaultExt(); }
    void SetDefaultExt(bool value) { document_.SetDefaultExt(value); }
    int LineNumber() const { return document_.LineNumber(); }
    void SetLineNumber(int value) { document_.SetLineNumber(value); }
    int LineCount() const { return document_.LineCount(); }
    TPercent PILeftMargin() const { return document_.PageMargins().Left; }
    void SetPILeftMargin(TPercent value) { document_.SetPILeftMargin(value); }
    TPercent PITopMargin() const { return document_.PageMargins().Top; }
    void SetPITopMargin(TPercent value) { document_.SetPITopMargin(value); }
    TPercent PIRightMargin() const { return document_.PageMargins().Right; }
    void SetPIRightMargin(TPercent value) { document_.SetPIRightMargin(value); }
    TPercent PIBottomMargin() const { return document_.PageMargins().Bottom; }
    void SetPIBottomMargin(TPercent value) { document_.SetPIBottomMargin(value); }
    int Partition() const { return document_.Partition(); }
    void SetPartition(int value) { document_.SetPartition(value); }
    int PartitionGap() const { return document_.PartitionGap(); }
    void SetPartitionGap(int value) { document_.SetPartitionGap(value); }
    int PartitionWidth() const { return document_.PartitionWidth(); }
    int PartitionHeight() const { return document_.PartitionHeight(); }
    // Why a text with something in it laid out to no page (the page too small for one character
    // of the font in force), for the user; empty when there are pages or nothing to lay out.
    std::string WhyNoPage() const { return document_.WhyNoPage(); }
    int PaperCount() const { return document_.PaperCount(); }
    // Which page stands on which sheet, in which place (see layout/SheetPlan.h).
    SheetPlan Plan() const { return document_.Plan(); }
    int PageSize() const { return document_.PageSize(); }
    int ImageWidth();
    int ImageHeight();
    int PreviewWidth();
    int PreviewHeight();
    // Typesetting choices beyond the rows as a line printer breaks them, all off at first.
    // Japanese line breaking (see layout/LineBreakRules.h).
    bool Kinsoku() const { return document_.Kinsoku(); }
    void SetKinsoku(bool value) { document_.SetKinsoku(value); }
    // A character grid of columns x rows, each 1..MaxGridSide (see layout/CharacterGrid.h); an
    // empty size for none.
    QSize Grid() const { return QSize(document_.Grid().Cells, document_.Grid().Lines); }
    void SetGrid(QSize value) { document_.SetGrid(GridSize{value.width(), value.height()}); }
    // The grid's cells drawn, as on manuscript paper (a new picture, not a new layout).
    bool GridLines() const { return document_.GridLines(); }
    void SetGridLines(bool value) { document_.SetGridLines(value); }
    // Vertical writing (see layout/VerticalLines.h): lines right to left, and the pages of a
    // sheet from the right as a book's are.  A grid is then so many characters down a line by
    // so many lines.
    bool Vertical() const { return document_.Vertical(); }
    void SetVertical(bool value) { document_.SetVertical(value); }
    // In vertical writing, runs of up to this many digits stand upright side by side in one cell
    // (縦中横), 0..MaxSideBySideDigits; 0 turns them all.  Two at first.
    int SideBySideDigits() const { return document_.SideBySideDigits(); }
    void SetSideBySideDigits(int value) { document_.SetSideBySideDigits(value); }
    // A form feed (0x0C) ends the page there and is not drawn (see layout/RowFitting.h); off, it
    // is a character like the others.
    bool FormFeed() const { return document_.FormFeed(); }
    void SetFormFeed(bool value) { document_.SetFormFeed(value); }
    // 和文組版 (see document/DocumentModel.h).
    bool Typeset() const { return document_.Typeset(); }
    void SetTypeset(bool value) { document_.SetTypeset(value); }
    bool Aozora() const { return document_.Aozora(); }
    void SetAozora(bool value) { document_.SetAozora(value); }
    // Hundredths of the font's em from a line to the next; 0 for the mode's (see the model's).
    int LinePitch() const { return document_.LinePitch(); }
    void SetLinePitch(int value) { document_.SetLinePitch(value); }
    TNotifyEvent OnPreview;
    TNotifyEvent OnPreviewed;

    // The code page the text is in: Windows-31j as Text sets it, else the document's.
    const CodePage& TextCodePage() const { return document_.TextCodePage(); }
    // Sets the text and the code page it is in, then lays it out as SetText (a text in
    // Windows-31j) does.
    void SetDocument(const std::string& text, const CodePage& encoding) { document_.SetDocument(text, encoding); }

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
    std::shared_ptr<TMetafile> RenderSheet(int pageNo) const { return document_.RenderSheet(pageNo); }
    // Draws the sheet that begins with `firstPage` into image `imageIndex` (1-based).  Virtual so
    // that a subclass can watch the order in which a pass builds its images.
    virtual void BuildImage(int firstPage, int imageIndex);
    // Prints the whole document `copies` times (1..1000) on the current printer.
    void Print(int copies) { document_.Print(copies); }
    // Draws the document's sheets into the printer's job, which is running: the first on the
    // current page, each next one on a new page (a job of several documents, see Print).
    void PrintSheets() const { document_.PrintSheets(); }
    // Shows the report about the current printer as the document.
    void ShowPaperInfo() { document_.ShowPaperInfo(); }

    void ReadPrinterMetrics() { document_.ReadPrinterMetrics(); }
    // A page's or a line's layout with this box's settings: measured only, or drawn onto the canvas.
    LayoutResult LayoutRows(TCanvas& canvas, std::string_view pageData, const TRect& rect, int lineNo, bool measureOnly) const;
    int FitRow(TCanvas& canvas, std::string_view rowData, const TRect& rect, int rowIndex, int lineNo, bool measureOnly) const;
    // The page tables.
    std::string_view GetPageText(int n) const { return document_.Pages().GetPageText(document_.Text(), n); }
    int GetPageFirstLine(int n) const { return document_.Pages().GetPageFirstLine(n); }

    // State that the published properties do not show.
    const PrinterMetrics& Metrics() const { return document_.Metrics(); }
    int ScreenDpiX() const { return screenDpiX_; }
    int ScreenDpiY() const { return screenDpiY_; }
    const std::string& DateTimeStamp() const { return document_.DateTimeStamp(); }
    const PageTables& Pages() const { return document_.Pages(); }
    // The document the box shows.
    TDocumentModel& Document() { return document_; }
    const TDocumentModel& Document() const { return document_; }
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
    // The passes the document's changes ask for.
    void Relayout() override { Paginate(); }
    void Redraw() override { UpdatePreview(); }
    TImage* NewImage();
    void RemoveImagesAfter(int count);
    void FitContentToImages();
    void ResetScrollPositions();
    void RepaintNow();
    QPoint ImageOrigin(QObject* image) const;

    TDocumentModel document_;
    int screenDpiX_ = -1;
    int screenDpiY_ = -1;
    int imageCount_ = 0;
    int sheetsAcross_ = 2; // the grid of sheets: Column
    int sheetsDown_ = 1;   // and Row
    int startPage_ = 1;
    int ratio_ = 20;
    std::vector<TImage*> images_;
};
