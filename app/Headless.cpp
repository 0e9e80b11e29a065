#include "app/Headless.h"

#include "app/FileJobs.h"
#include "app/PrinterList.h"
#include "app/TerminalText.h"

#include "PrevBox/LayoutChoices.h"
#include "PrevBox/Typesetting.h"
#include "PrevBox/document/DocumentModel.h"
#include "platform/Exception.h"
#include "platform/printer/CupsServer.h"
#include "platform/printer/Destinations.h"
#include "platform/printer/PdfFileBackend.h"
#include "platform/printer/Printer.h"
#include "platform/text/CodePage.h"

#include <QFile>
#include <QScopeGuard>

#include <cstdio>
#include <memory>

#include <sys/stat.h>

namespace {

// The document's start values, changed by the options.
void Configure(TDocumentModel& document, const CommandLine& line)
{
    for (TFont* font : {document.Font(), document.OptionFont()}) {
        font->Name = line.FontName.toStdString();
        font->SetSize(ValueOrStart(line.Layout, FontSizeChoice));
        font->Charset = SHIFTJIS_CHARSET;
    }
    document.SetPrintOption(7);
    SetTypesetting(document, line.Typeset);
    // Only the values given: the document starts at the others, and a tab size not given is left
    // to each file's extension.
    for (size_t i = 0; i < line.Layout.size(); ++i) {
        if (line.Layout[i])
            LayoutChoices()[i].Set(document, *line.Layout[i]);
    }
    document.SetHeaderFormat(line.HeaderFormat);
    document.SetFooterFormat(line.FooterFormat);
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

void WriteReport(TDocumentModel& document)
{
    document.ShowPaperInfo();
    // Lines end with LF on a terminal.
    std::string report;
    for (char byte : document.TextCodePage().ToUtf8(document.Text())) {
        if (byte != '\r')
            report += byte;
    }
    report += '\n';
    std::fputs(report.c_str(), stdout);
}

} // namespace

int RunWithoutWindow(const CommandLine& line, FontDatabaseStart& fonts)
{
    if (line.Mode == RunMode::ListPrinters) {
        try {
            ListPrinters();
        } catch (const std::exception& error) {
            SayError(error.what());
            return 1;
        }
        return 0;
    }
    if (line.Mode == RunMode::Check) {
        fonts.WaitForConfiguration();
        try {
            return CheckFiles(line);
        } catch (const std::exception& error) {
            SayError(error.what());
            return 1;
        }
    }
    const bool toStandardOutput = line.PdfOutput == StandardStream;
    for (const QString& file : line.Files) {
        // Standard input redirected from the output file is that file too.
        const QString input = file == StandardStream ? QStringLiteral("/dev/stdin") : file;
        if (line.Mode == RunMode::Pdf && !toStandardOutput && SameFile(line.PdfOutput, input)) {
            SayError("PDF ファイル " + line.PdfOutput.toStdString() + " は印刷するファイルと同じです");
            return 1;
        }
    }
    try {
        if (line.Mode == RunMode::Pdf)
            SetPrinterBackend(toStandardOutput ? std::make_unique<PdfFilePrinterBackend>(stdout)
                                               : std::make_unique<PdfFilePrinterBackend>(line.PdfOutput));
        Printer().Choose(line.Printer);
        // A server that takes the connection and does not answer would hold the run for minutes.
        if (!Printer().LookWithin(PrinterAnswerLimit))
            throw Exception(SilentLookMessage(line.Printer.Destination));
        Printer().HoldLook(true);
        const auto released = qScopeGuard([] { Printer().HoldLook(false); });
        TDocumentModel document;
        fonts.WaitForConfiguration();
        if (const std::string& notice = Printer().Handle().PaperNotice; !notice.empty())
            SayError(notice);
        Configure(document, line);
        if (line.Mode == RunMode::Report) {
            WriteReport(document);
            return 0;
        }
        if (line.Mode == RunMode::Count)
            return WriteCounts(document, line) ? 0 : 1;
        bool allRead = true;
        const int printed = PrintFiles(document, line, allRead);
        if (printed == 0)
            return 1;
        // As lp says it.
        if (line.Mode == RunMode::Print && !Printer().LastRequest().empty())
            std::printf("request id is %s (%d file(s))\n", Printer().LastRequest().c_str(), printed);
        return allRead ? 0 : 1;
    } catch (const std::exception& error) {
        SayError(error.what());
        return 1;
    }
}
