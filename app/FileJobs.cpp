#include "app/FileJobs.h"

#include "app/TerminalText.h"

#include "PrevBox/document/DocumentModel.h"
#include "PrevBox/notation/AozoraText.h"
#include "platform/printer/Printer.h"
#include "platform/text/CodePage.h"
#include "platform/text/MissingGlyphs.h"
#include "platform/text/TextFile.h"

#include <QFileInfo>

#include <cstdio>
#include <vector>

namespace {

// A FILE of the command line, read whole (standard input can be read once), and its name as the
// header shows it.
struct SourceFile {
    std::string Name;
    TextDocument Document;
    QDateTime Modified; // invalid for standard input
};

// The FILEs that can be read, each one that cannot said with its reason and left out (the others
// are still printed): `allRead` says whether any was.
std::vector<SourceFile> ReadFiles(const CommandLine& line, bool& allRead)
{
    std::vector<SourceFile> files;
    allRead = true;
    for (const QString& file : line.Files) {
        const bool fromStandardInput = file == StandardStream;
        const std::string name = fromStandardInput ? StandardInputName : file.toStdString();
        try {
            files.push_back({name,
                             ReadTextFile(fromStandardInput ? QStringLiteral("/dev/stdin") : file, line.Encoding,
                                          TextSource::FileOrPipe),
                             fromStandardInput ? QDateTime() : QFileInfo(file).lastModified()});
        } catch (const FileReadError& error) {
            SayError(error.Message() + ": " + error.Reason());
            allRead = false;
            continue;
        } catch (const Exception& error) {
            SayError(error.Message());
            allRead = false;
            continue;
        }
        const TextDocument& document = files.back().Document;
        for (const std::string& notice : {ZeroByteCutMessage(document.Cut), document.ChangedWhileRead}) {
            if (!notice.empty())
                SayError(name + ": " + notice);
        }
    }
    return files;
}

// The file into the document, named in its header by `title` where one is given.
void Load(TDocumentModel& document, const SourceFile& file, const std::string& title)
{
    document.SetFileName(file.Name, CodePage::Utf8());
    document.SetTitle(title);
    document.SetFileModified(file.Modified);
    document.SetDocument(file.Document.Text, *file.Document.Code);
}

// Says on standard error how many characters of a file to print no face has.
void WarnOfMissingCharacters(const SourceFile& file, const TFont& font)
{
    const size_t missing = CharactersWithoutAFace(font, *file.Document.Code, file.Document.Text).size();
    if (missing > 0)
        SayError(file.Name + ": " + std::to_string(missing) + " character(s) no installed face has print as boxes (see --check)");
}

} // namespace

int CheckFiles(const CommandLine& line)
{
    // The body font as the options name it: which faces stand behind it does not depend on its size.
    TFont font;
    font.Name = line.FontName.toStdString();
    font.Charset = SHIFTJIS_CHARSET;
    bool any = false;
    bool allRead = true;
    for (const SourceFile& file : ReadFiles(line, allRead)) {
        for (const MissingCharacter& missing : CharactersWithoutAFace(font, *file.Document.Code, file.Document.Text)) {
            std::printf("%s:%d:%d: U+%04X %s\n", Escaped(file.Name).c_str(), missing.Line, missing.Column,
                        static_cast<unsigned>(missing.CodePoint),
                        QString::fromUcs4(&missing.CodePoint, 1).toUtf8().constData());
            any = true;
        }
        // Read as the notation: the notes it does not know, which do not print.
        if (line.Typeset.Aozora) {
            const AozoraText notation(file.Document.Text, *file.Document.Code);
            for (const AozoraText::UnknownNote& unknown : notation.Unknown()) {
                std::printf("%s:%d: 注記 %s は使われていません\n", Escaped(file.Name).c_str(), unknown.Line, unknown.Note.c_str());
                any = true;
            }
        }
    }
    return !allRead ? 1 : any ? 3 : 0;
}

int PrintFiles(TDocumentModel& document, const CommandLine& line, bool& allRead)
{
    std::vector<SourceFile> files = ReadFiles(line, allRead);
    // Each file is laid out to see whether it has anything to print; a job of one file is
    // printed from that layout, not from a second one.
    std::erase_if(files, [&](const SourceFile& file) {
        Load(document, file, line.Title);
        if (document.PageCount() > 0)
            return false;
        if (const std::string why = document.WhyNoPage(); !why.empty())
            SayError(file.Name + ": " + why);
        else
            SayError(file.Name + " has nothing to print");
        return true;
    });
    for (const SourceFile& file : files)
        WarnOfMissingCharacters(file, document.PrintedFont()); // the faces the layout has looked up
    if (files.empty())
        return 0;
    if (files.size() == 1) {
        if (line.Files.size() > 1) // the document holds the last file laid out, maybe another
            Load(document, files.front(), line.Title);
        document.Print(line.Copies());
        return 1;
    }
    TPrinter& printer = Printer();
    printer.Title = !line.Title.empty() ? line.Title
                                        : QFileInfo(QString::fromStdString(files.front().Name)).fileName().toStdString() +
                                              " ほか " + std::to_string(files.size() - 1) + " 件";
    printer.BeginDoc();
    try {
        int sheets = 0; // of the document before
        for (int copy = 1; copy <= line.Copies(); ++copy) {
            for (const SourceFile& file : files) {
                if (&file == &files.front() && copy > 1)
                    printer.NextCopy(sheets);
                else if (sheets > 0)
                    printer.NextDocument(sheets);
                Load(document, file, line.Title);
                if (copy == 1)
                    printer.BeginPart(file.Name);
                document.PrintSheets();
                sheets = document.PaperCount();
            }
        }
    } catch (...) {
        printer.Abort();
        throw;
    }
    printer.EndDoc();
    return static_cast<int>(files.size());
}

bool WriteCounts(TDocumentModel& document, const CommandLine& line)
{
    int pages = 0;
    int sheets = 0;
    bool laidOut = true;
    const std::vector<SourceFile> files = ReadFiles(line, laidOut);
    for (const SourceFile& file : files) {
        Load(document, file, line.Title);
        std::printf("%d %d %s\n", document.PageCount(), document.PaperCount(), Escaped(file.Name).c_str());
        if (const std::string why = document.WhyNoPage(); !why.empty()) {
            SayError(file.Name + ": " + why);
            laidOut = false;
        }
        pages += document.PageCount();
        sheets += document.PaperCount();
    }
    if (files.size() > 1)
        std::printf("%d %d total\n", pages, sheets);
    return laidOut;
}

