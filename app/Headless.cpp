#include "app/Headless.h"

#include "app/PrinterList.h"

#include "PrevBox/PrevBox.h"
#include "platform/printer/PdfFileBackend.h"
#include "platform/printer/Printer.h"
#include "platform/text/CodePage.h"
#include "platform/text/TextFile.h"

#include <QFile>

#include <cstdio>
#include <memory>

#include <sys/stat.h>

namespace {

// The window's start values, changed by the options.
void Configure(TPreviewBox& box, const CommandLine& line)
{
    // One picture at the smallest zoom: nobody looks at them here.
    box.SetColumn(1);
    box.SetRow(1);
    for (TFont* font : {box.Font(), box.OptionFont()}) {
        font->Name = line.FontName.toStdString();
        font->SetSize(line.FontSize);
        font->Charset = SHIFTJIS_CHARSET;
    }
    box.SetPrintOption(7);
    for (size_t i = 0; i < line.Layout.size(); ++i)
        LayoutChoices()[i].Set(box, line.Layout[i]);
    SetTypesetting(box, line.Typeset);
}

// Whether `output` names the file `input` names, through any link.
bool SameFile(const QString& output, const QString& input)
{
    struct stat outputStatus {};
    struct stat inputStatus {};
    return stat(QFile::encodeName(output).constData(), &outputStatus) == 0 &&
           stat(QFile::encodeName(input).constData(), &inputStatus) == 0 && outputStatus.st_dev == inputStatus.st_dev &&
           outputStatus.st_ino == inputStatus.st_ino;
}

// The name standard input goes by in the header and the job's title.
const char* const StandardInputName = "標準入力";

void WriteReport(TPreviewBox& box)
{
    box.ShowPaperInfo();
    // Lines end with LF on a terminal.
    std::string report;
    for (char byte : box.TextCodePage().ToUtf8(box.Text())) {
        if (byte != '\r')
            report += byte;
    }
    report += '\n';
    std::fputs(report.c_str(), stdout);
}

} // namespace

int RunWithoutWindow(const CommandLine& line)
{
    if (line.Mode == RunMode::ListPrinters) {
        ListPrinters();
        return 0;
    }
    const bool fromStandardInput = line.File == StandardStream;
    const bool toStandardOutput = line.PdfOutput == StandardStream;
    if (line.Mode == RunMode::Pdf && !toStandardOutput && !fromStandardInput && SameFile(line.PdfOutput, line.File)) {
        std::fprintf(stderr, "kamiview: PDF ファイル %s は印刷するファイルと同じです\n", line.PdfOutput.toLocal8Bit().constData());
        return 1;
    }
    try {
        if (line.Mode == RunMode::Pdf)
            SetPrinterBackend(toStandardOutput ? std::make_unique<PdfFilePrinterBackend>(stdout)
                                               : std::make_unique<PdfFilePrinterBackend>(line.PdfOutput));
        Printer().Choose(line.Printer);
        TPreviewBox box;
        if (const std::string& notice = Printer().Handle().PaperNotice; !notice.empty())
            std::fprintf(stderr, "kamiview: %s\n", notice.c_str());
        Configure(box, line);
        if (line.Mode == RunMode::Report) {
            WriteReport(box);
            return 0;
        }
        const QString source = fromStandardInput ? QStringLiteral("/dev/stdin") : line.File;
        const TextDocument document = ReadTextFile(source, line.Encoding, TextSource::FileOrPipe);
        const std::string name = fromStandardInput ? StandardInputName : line.File.toStdString();
        box.SetFileName(name, CodePage::Utf8());
        box.SetDocument(document.Text, *document.Code);
        if (box.PageCount() == 0) {
            std::fprintf(stderr, "kamiview: %s has nothing to print\n", name.c_str());
            return 1;
        }
        box.Print(line.Copies);
        // As lp says it.
        if (line.Mode == RunMode::Print && !Printer().LastRequest().empty())
            std::printf("request id is %s (1 file(s))\n", Printer().LastRequest().c_str());
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "kamiview: %s\n", error.what());
        return 1;
    }
}
