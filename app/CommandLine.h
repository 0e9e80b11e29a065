#pragma once
// The command line: without arguments (or with a FILE) the window; --print, --pdf and --report
// work without a window.

#include "PrevBox/LayoutChoices.h"
#include "PrevBox/Typesetting.h"
#include "platform/printer/PrinterChoice.h"

#include <QString>
#include <QStringList>

#include <stdexcept>
#include <string>

enum class RunMode { Window, Print, Pdf, Count, Check, Report, ListPrinters, Help, Version };

// A FILE or --pdf OUT of "-": standard input or output.
inline const QString StandardStream = QStringLiteral("-");

struct CommandLine {
    RunMode Mode = RunMode::Window;
    QStringList Files;  // the text files to print, write or count; the window opens the first
    QString PdfOutput;  // --pdf
    PrinterChoice Printer; // -P and -o; --landscape is orientation-requested=4
    // The integer choices given (copies, pages a sheet, line numbers, margins, font size, tab
    // size, digits side by side); none for a choice not given.
    GivenLayoutChoices Layout;
    QString FontName = QStringLiteral("ＭＳ ゴシック");
    // --kinsoku, --form-feed, --grid, --grid-lines, --vertical; the digits side by side and the
    // tab size are given in Layout, and stay Typesetting's own here.
    Typesetting Typeset;
    std::string HeaderFormat; // --header, UTF-8; empty: the print options' header
    std::string FooterFormat; // --footer
    std::string Encoding; // --encoding as an ICU name (see platform/text/Encodings.h); empty: detected
    std::string Title;    // --title, UTF-8: the header's file name and the job's title; empty: the file's

    int Copies() const { return ValueOrStart(Layout, CopiesChoice); }
};

// A bad option or value; its message is one line for standard error.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads the arguments after the program's name.
CommandLine ParseCommandLine(const QStringList& arguments);

QString UsageText();
