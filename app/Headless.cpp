#include "app/Headless.h"

#include "app/PrinterList.h"

#include "PrevBox/PrevBox.h"
#include "platform/printer/PdfFileBackend.h"
#include "platform/printer/Printer.h"
#include "platform/text/CodePage.h"
#include "platform/text/MissingGlyphs.h"
#include "platform/text/TextFile.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <memory>
#include <vector>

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
    box.SetHeaderFormat(line.HeaderFormat);
    box.SetFooterFormat(line.FooterFormat);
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

// A FILE of the command line, read whole (standard input can be read once), and its name as the
// header shows it.
struct SourceFile {
    std::string Name;
    TextDocument Document;
    QDateTime Modified; // invalid for standard input
};

std::vector<SourceFile> ReadFiles(const CommandLine& line)
{
    std::vector<SourceFile> files;
    for (const QString& file : line.Files) {
        const bool fromStandardInput = file == StandardStream;
        files.push_back({fromStandardInput ? StandardInputName : file.toStdString(),
                         ReadTextFile(fromStandardInput ? QStringLiteral("/dev/stdin") : file, line.Encoding,
                                      TextSource::FileOrPipe),
                         fromStandardInput ? QDateTime() : QFileInfo(file).lastModified()});
    }
    return files;
}

void Load(TPreviewBox& box, const SourceFile& file)
{
    box.SetFileName(file.Name, CodePage::Utf8());
    box.SetFileModified(file.Modified);
    box.SetDocument(file.Document.Text, *file.Document.Code);
}

// FILE:LINE:COLUMN: U+XXXX C for every character no face has, as compilers place their
// messages; 3 when there is any, else 0.
int CheckFiles(const CommandLine& line)
{
    // The body font as the options name it: which faces stand behind it does not depend on its size.
    TFont font;
    font.Name = line.FontName.toStdString();
    font.Charset = SHIFTJIS_CHARSET;
    bool any = false;
    for (const SourceFile& file : ReadFiles(line)) {
        for (const MissingCharacter& missing : CharactersWithoutAFace(font, *file.Document.Code, file.Document.Text)) {
            std::printf("%s:%d:%d: U+%04X %s\n", file.Name.c_str(), missing.Line, missing.Column,
                        static_cast<unsigned>(missing.CodePoint),
                        QString::fromUcs4(&missing.CodePoint, 1).toUtf8().constData());
            any = true;
        }
    }
    return any ? 3 : 0;
}

// Says on standard error how many characters of a file to print no face has.
void WarnOfMissingCharacters(const SourceFile& file, const TFont& font)
{
    const size_t missing = CharactersWithoutAFace(font, *file.Document.Code, file.Document.Text).size();
    if (missing > 0)
        std::fprintf(stderr, "kamiview: %s: %zu character(s) no installed face has print as boxes (see --check)\n",
                     file.Name.c_str(), missing);
}

// The FILEs as one job: collated copies of them all, each file from a new sheet (a front on both
// sides) with its own header, page numbers and encoding, and an outline entry a file.  A file
// with nothing to print is left out and said; false when none has anything.
bool PrintFiles(TPreviewBox& box, const CommandLine& line)
{
    std::vector<SourceFile> files = ReadFiles(line);
    std::erase_if(files, [&](const SourceFile& file) {
        Load(box, file);
        if (box.PageCount() > 0)
            return false;
        std::fprintf(stderr, "kamiview: %s has nothing to print\n", file.Name.c_str());
        return true;
    });
    for (const SourceFile& file : files)
        WarnOfMissingCharacters(file, *box.Font());
    if (files.empty())
        return false;
    if (files.size() == 1) {
        Load(box, files.front());
        box.Print(line.Copies);
        return true;
    }
    TPrinter& printer = Printer();
    printer.Title = QFileInfo(QString::fromStdString(files.front().Name)).fileName().toStdString() + " ほか " +
                    std::to_string(files.size() - 1) + " 件";
    printer.BeginDoc();
    try {
        int sheets = 0; // of the document before
        for (int copy = 1; copy <= line.Copies; ++copy) {
            for (const SourceFile& file : files) {
                if (sheets > 0)
                    printer.NextDocument(sheets);
                Load(box, file);
                if (copy == 1)
                    printer.BeginPart(file.Name);
                box.PrintSheets();
                sheets = box.PaperCount();
            }
        }
    } catch (...) {
        printer.Abort();
        throw;
    }
    printer.EndDoc();
    return true;
}

// PAGES SHEETS FILE a line, as wc writes its counts, and a total line for several files.
void WriteCounts(TPreviewBox& box, const CommandLine& line)
{
    int pages = 0;
    int sheets = 0;
    const std::vector<SourceFile> files = ReadFiles(line);
    for (const SourceFile& file : files) {
        Load(box, file);
        std::printf("%d %d %s\n", box.PageCount(), box.PaperCount(), file.Name.c_str());
        pages += box.PageCount();
        sheets += box.PaperCount();
    }
    if (files.size() > 1)
        std::printf("%d %d total\n", pages, sheets);
}

} // namespace

int RunWithoutWindow(const CommandLine& line)
{
    if (line.Mode == RunMode::ListPrinters) {
        ListPrinters();
        return 0;
    }
    if (line.Mode == RunMode::Check) {
        try {
            return CheckFiles(line);
        } catch (const std::exception& error) {
            std::fprintf(stderr, "kamiview: %s\n", error.what());
            return 1;
        }
    }
    const bool toStandardOutput = line.PdfOutput == StandardStream;
    for (const QString& file : line.Files) {
        if (line.Mode == RunMode::Pdf && !toStandardOutput && file != StandardStream && SameFile(line.PdfOutput, file)) {
            std::fprintf(stderr, "kamiview: PDF ファイル %s は印刷するファイルと同じです\n", line.PdfOutput.toLocal8Bit().constData());
            return 1;
        }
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
        if (line.Mode == RunMode::Count) {
            WriteCounts(box, line);
            return 0;
        }
        if (!PrintFiles(box, line))
            return 1;
        // As lp says it.
        if (line.Mode == RunMode::Print && !Printer().LastRequest().empty())
            std::printf("request id is %s (%d file(s))\n", Printer().LastRequest().c_str(), static_cast<int>(line.Files.size()));
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "kamiview: %s\n", error.what());
        return 1;
    }
}
