#pragma once
// Running the command-line tools that read output back (poppler's pdfinfo, pdftotext, pdffonts,
// Ghostscript), and reading what they say.

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

// The tool's standard output, as UTF-8 text.  A tool that cannot start, hangs for a minute or
// fails is a test failure.
inline QString RunTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        ADD_FAILURE() << program.toStdString() << " did not finish: " << process.errorString().toStdString();
        return {};
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        ADD_FAILURE() << program.toStdString() << " " << arguments.join(' ').toStdString() << " failed: "
                      << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

inline QString PathArgument(const std::filesystem::path& path)
{
    return QString::fromStdString(path.string());
}

// A value of pdfinfo's report ("Pages", "Page size", ...); empty when it has none.
inline QString PdfInfo(const std::filesystem::path& pdf, const QString& key)
{
    const QString info = RunTool(QStringLiteral("pdfinfo"), {PathArgument(pdf)});
    for (const QString& line : info.split('\n')) {
        if (line.startsWith(key + ':'))
            return line.mid(key.size() + 1).trimmed();
    }
    return {};
}

inline int PdfPageCount(const std::filesystem::path& pdf)
{
    const QString pages = PdfInfo(pdf, QStringLiteral("Pages"));
    return pages.isEmpty() ? -1 : pages.toInt();
}

// The text of every page, laid out as on paper.
inline QString PdfText(const std::filesystem::path& pdf)
{
    return RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), PathArgument(pdf), QStringLiteral("-")});
}

// The text of every page in the order poppler reads it.
inline QString PdfReadingText(const std::filesystem::path& pdf)
{
    return RunTool(QStringLiteral("pdftotext"), {PathArgument(pdf), QStringLiteral("-")});
}

// A word where pdftotext finds it, in points from the page's top-left corner.
struct PdfWord {
    int Page = 0; // 1-based
    double XMin = 0;
    double YMin = 0;
    double XMax = 0;
    double YMax = 0;
    QString Text;
};

inline std::vector<PdfWord> PdfWords(const std::filesystem::path& pdf)
{
    const QString html = RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), PathArgument(pdf), QStringLiteral("-")});
    static const QRegularExpression word(QStringLiteral(
        R"re(<word xMin="([-\d.]+)" yMin="([-\d.]+)" xMax="([-\d.]+)" yMax="([-\d.]+)">([^<]*)</word>)re"));
    std::vector<PdfWord> words;
    int page = 0;
    for (const QString& line : html.split('\n')) {
        if (line.trimmed().startsWith(QStringLiteral("<page ")))
            ++page;
        const QRegularExpressionMatch match = word.match(line);
        if (match.hasMatch())
            words.push_back({page, match.captured(1).toDouble(), match.captured(2).toDouble(), match.captured(3).toDouble(),
                             match.captured(4).toDouble(), match.captured(5)});
    }
    return words;
}

// The first word with this text; a word of page 0 when there is none.
inline PdfWord FindWord(const std::vector<PdfWord>& words, const QString& text)
{
    for (const PdfWord& word : words) {
        if (word.Text == text)
            return word;
    }
    return {};
}

// Where Ghostscript puts ink on the first page, in points from the paper's bottom-left corner.
struct InkBox {
    double X0 = 0;
    double Y0 = 0;
    double X1 = 0;
    double Y1 = 0;
};

inline InkBox FirstPageInk(const std::filesystem::path& document)
{
    QProcess process;
    process.start(QStringLiteral("gs"), {QStringLiteral("-q"), QStringLiteral("-dSAFER"), QStringLiteral("-dBATCH"), QStringLiteral("-dNOPAUSE"),
                                         QStringLiteral("-dLastPage=1"), QStringLiteral("-sDEVICE=bbox"), PathArgument(document)});
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        process.kill();
        ADD_FAILURE() << "Ghostscript could not read " << document;
        return {};
    }
    // The bbox device writes its findings on standard error.
    static const QRegularExpression box(QStringLiteral(R"(%%HiResBoundingBox: ([-\d.]+) ([-\d.]+) ([-\d.]+) ([-\d.]+))"));
    const QRegularExpressionMatch match = box.match(QString::fromUtf8(process.readAllStandardError()));
    if (!match.hasMatch()) {
        ADD_FAILURE() << "no ink found in " << document;
        return {};
    }
    return {match.captured(1).toDouble(), match.captured(2).toDouble(), match.captured(3).toDouble(), match.captured(4).toDouble()};
}

// What CUPS wrote for a PostScript printer: the paper of its header ("595.00 842.00", points: the
// job's page), the paper its first page is printed on ("595 842", whole points: what the
// printer's PageSize made of it), and its number of pages.
struct PostScriptJob {
    QString Paper;
    QString PrintedPaper;
    int Pages = 0;
};

inline PostScriptJob ReadPostScript(const std::filesystem::path& document)
{
    QFile file(PathArgument(document));
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << document;
        return {};
    }
    PostScriptJob job;
    static const QRegularExpression paper(QStringLiteral(R"(^%%HiResBoundingBox: 0 0 ([\d.]+ [\d.]+))"));
    static const QRegularExpression printed(QStringLiteral(R"(^%%PageBoundingBox: 0 0 (\d+ \d+))"));
    while (!file.atEnd()) {
        const QString line = QString::fromLatin1(file.readLine()).trimmed();
        if (job.Paper.isEmpty()) {
            if (const QRegularExpressionMatch match = paper.match(line); match.hasMatch())
                job.Paper = match.captured(1);
        }
        if (job.PrintedPaper.isEmpty()) {
            if (const QRegularExpressionMatch match = printed.match(line); match.hasMatch())
                job.PrintedPaper = match.captured(1);
        }
        if (line.startsWith(QStringLiteral("%%Page: ")))
            ++job.Pages;
    }
    return job;
}
