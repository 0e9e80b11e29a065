#pragma once
// TPreviewBox: the scrolling preview of a text as it will print on the current printer.  It owns
// the document, every layout setting, the page tables and the preview images, and prints.  The
// work lives in geometry/, layout/, output/ and report/; this class holds the state and runs it.

#include "PrevBox/geometry/PageGeometry.h"
#include "PrevBox/geometry/PrinterMetrics.h"
#include "PrevBox/layout/PageTables.h"
#include "PrevBox/layout/RowFitting.h"
#include "platform/Canvas.h"
#include "platform/Font.h"

#include <QScrollArea>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using TNotifyEvent = std::function<void(QObject* Sender)>;
using TPercent = std::uint8_t; // hundredths of an inch, 0..100

class TPreviewBox : public QScrollArea {
    Q_OBJECT
    Q_PROPERTY(int PageCount READ PageCount)
    Q_PROPERTY(int Column READ Column)
    Q_PROPERTY(int Row READ Row)
    Q_PROPERTY(int StartPage READ StartPage)
    Q_PROPERTY(int ImageCount READ ImageCount)
    Q_PROPERTY(int Ratio READ Ratio)
    Q_PROPERTY(int PrintOption READ PrintOption)
    Q_PROPERTY(int TabSize READ TabSize)
    Q_PROPERTY(bool DefaultExt READ DefaultExt)
    Q_PROPERTY(int LineNumber READ LineNumber)
    Q_PROPERTY(int LineCount READ LineCount)
    Q_PROPERTY(int Partition READ Partition)
    Q_PROPERTY(int PartitionGap READ PartitionGap)
    Q_PROPERTY(int PartitionWidth READ PartitionWidth)
    Q_PROPERTY(int PartitionHeight READ PartitionHeight)
    Q_PROPERTY(int PaperCount READ PaperCount)
    Q_PROPERTY(int PageSize READ PageSize)
    Q_PROPERTY(int ImageWidth READ ImageWidth)
    Q_PROPERTY(int ImageHeight READ ImageHeight)

public:
    // Takes the printer snapshot first; without a default printer it throws and no box exists.
    explicit TPreviewBox(QWidget* owner = nullptr);
    ~TPreviewBox() override;

    // Published state.
    const std::string& Text() const { return text_; }
    int PageCount() const { return pages_.PageCount(); }
    int Column() const { return column_; }
    int Row() const { return row_; }
    int StartPage() const { return startPage_; }
    int ImageCount() const { return imageCount_; }
    int Ratio() const { return ratio_; }
    TFont* Font() { return font_.get(); }
    int PrintOption() const { return printOption_; }
    TFont* OptionFont() { return optionFont_.get(); }
    const std::string& FileName() const { return fileName_; }
    int TabSize() const { return tabSize_; }
    bool DefaultExt() const { return defaultExt_; }
    int LineNumber() const { return lineNumber_; }
    int LineCount() const { return pages_.LineCount(); }
    TPercent PILeftMargin() const { return margins_.Left; }
    TPercent PITopMargin() const { return margins_.Top; }
    TPercent PIRightMargin() const { return margins_.Right; }
    TPercent PIBottomMargin() const { return margins_.Bottom; }
    int Partition() const { return partition_; }
    int PartitionGap() const { return partitionGap_; }
    int PartitionWidth() const;
    int PartitionHeight() const;
    int PaperCount() const { return pages_.PaperCount(partition_); }
    int PageSize() const { return pages_.PageSize(); }
    int ImageWidth();
    int ImageHeight();
    TNotifyEvent OnPreview;
    TNotifyEvent OnPreviewed;

    // The printer snapshot and the screen resolution as this box last read them.
    const PrinterMetrics& Metrics() const { return metrics_; }
    int ScreenDpiX() const { return screenDpiX_; }
    int ScreenDpiY() const { return screenDpiY_; }
    const std::string& DateTimeStamp() const { return dateTimeStamp_; }
    const PageTables& Pages() const { return pages_; }

    void ReadPrinterMetrics();

    // Row fitting with this box's line-number and tab settings.
    LayoutResult LayoutRows(TCanvas& canvas, std::string_view pageData, const TRect& rect, int lineNo, bool measureOnly) const;
    int FitRow(TCanvas& canvas, std::string_view rowData, const TRect& rect, int rowIndex, int lineNo, bool measureOnly) const;

    // The page tables.
    std::string_view GetPageText(int n) const { return pages_.GetPageText(text_, n); }
    int GetPageFirstLine(int n) const { return pages_.GetPageFirstLine(n); }

protected:
    virtual void DoPreview();
    virtual void DoPreviewed();

private:
    RowSettings RowSettingsNow() const;

    PrinterMetrics metrics_;
    int screenDpiX_ = -1;
    int screenDpiY_ = -1;
    std::string text_;
    int imageCount_ = 0;
    int column_ = 2;
    int row_ = 1;
    int startPage_ = 1;
    int ratio_ = 20;
    std::unique_ptr<TFont> font_;
    int printOption_ = 4;
    std::unique_ptr<TFont> optionFont_;
    std::string fileName_;
    int tabSize_ = 8;
    bool defaultExt_ = true;
    int lineNumber_ = 0;
    Margins margins_;
    int partition_ = 1;
    int partitionGap_ = 32;
    PageTables pages_;
    std::string dateTimeStamp_;
};
