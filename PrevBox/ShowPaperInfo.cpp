// The report about the current printer, shown as the document.

#include "PrevBox/PrevBox.h"

#include "PrevBox/report/PaperInfo.h"
#include "platform/text/CodePage.h"

#include <QLocale>

void TPreviewBox::ShowPaperInfo()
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
