// The model's output: a sheet's recording, printing, and the report about the printer shown as
// the document.

#include "PrevBox/document/DocumentModel.h"

#include "PrevBox/document/ChoiceRanges.h"
#include "PrevBox/output/FileNames.h"
#include "PrevBox/output/SheetComposition.h"
#include "PrevBox/report/PaperInfo.h"
#include "platform/printer/Printer.h"

#include <QLocale>

std::string TDocumentModel::HeaderFileName() const
{
    return title_.empty() ? fileNameCode_->ToUtf8(FileNamePart(fileName_, *fileNameCode_)) : title_;
}

std::shared_ptr<TMetafile> TDocumentModel::RenderSheet(int pageNo) const
{
    if (pageNo < 1 || pageNo > PageCount())
        return nullptr;
    const bool titled = !title_.empty();
    const std::string_view headerName = titled ? std::string_view(title_) : FileNamePart(fileName_, *fileNameCode_);
    const CodePage& headerNameCode = titled ? CodePage::Utf8() : *fileNameCode_;
    TemplateValues values;
    values.FileName = HeaderFileName();
    values.FullPath = fileNameCode_->ToUtf8(fileName_);
    values.Modified = fileModified_;
    values.Now = dateTime_;
    values.Printer = Printer().Handle().Name;
    const SheetSource source{metrics_,       margins_,       partition_,     partitionGap_,  pages_,
                             Plan(),         text_,          *textCodePage_, *font_,         *optionFont_,
                             printOption_,   headerName,     headerNameCode, dateTimeStamp_, LineSettingsNow(),
                             GetDeviceCaps(Printer().Handle(), LOGPIXELSY), headerFormat_, footerFormat_, values};
    return ::RenderSheet(pageNo, source);
}

void TDocumentModel::Print(int copies)
{
    if (PageCount() == 0 || !CopiesRange.Accepts(copies))
        return;
    StampDateTime(); // every copy's header says when the job began
    TPrinter& printer = Printer();
    printer.Title = HeaderFileName();
    printer.BeginDoc();
    try {
        for (int copy = 1; copy <= copies; ++copy) {
            if (copy > 1)
                printer.NextCopy(PaperCount());
            PrintSheets();
        }
    } catch (...) {
        printer.Abort();
        throw;
    }
    printer.EndDoc();
}

void TDocumentModel::PrintSheets() const
{
    const SheetPlan plan = Plan();
    const int sheets = plan.SheetCount();
    TPrinter& printer = Printer();
    const std::vector<int>& starts = pages_.PageStarts();
    size_t heading = 0; // the first heading not yet on a sheet
    for (int sheet = 1; sheet <= sheets; ++sheet) {
        // Recorded from the model as it is now: a sheet whose first page is gone prints empty.
        if (const auto record = RenderSheet(plan.FirstPageOf(sheet)))
            printer.Canvas().Draw(0, 0, record);
        // The headings the notation gives the sheet's pages, for the job's outline.
        if (notation_) {
            const auto after = static_cast<size_t>(plan.LastPageOf(sheet)); // the next sheet's first page, 0-based
            const size_t end = after < starts.size() ? static_cast<size_t>(starts[after]) : text_.size();
            const std::vector<AozoraText::Heading>& headings = notation_->Headings();
            for (; heading < headings.size() && headings[heading].Offset < end; ++heading)
                printer.MarkHeading(headings[heading].Level, headings[heading].Title);
        }
        if (sheet < sheets)
            printer.NewPage();
    }
}

void TDocumentModel::ShowPaperInfo()
{
    ReadPrinterMetrics();
    const CodePage& codePage = CodePage::Ansi();
    SampleMeasures samples;
    {
        // Measured as the layout measures: at the printer's resolution with the body font's points.
        TMetafile scratch;
        TCanvas canvas(scratch);
        canvas.Font = PrintedFont();
        const std::string latin = "ABCDEFGHIJ";
        const std::string kanji = codePage.FromUtf8("漢字の練習");
        samples = SampleMeasures{canvas.TextWidth(latin), canvas.TextHeight(latin), canvas.TextWidth(kanji),
                                 canvas.TextHeight(kanji)};
    }
    const std::string decimalSeparator = QLocale::system().decimalPoint().toStdString();
    SetDocument(codePage.FromUtf8(PaperInfoReport(metrics_, margins_, *font_, samples, decimalSeparator)), codePage);
}
