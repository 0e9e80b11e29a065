#pragma once
// Running the command-line tools that read output back (poppler's pdfinfo, pdftotext, ...).

#include <QProcess>
#include <QString>
#include <QStringList>

// The tool's standard output, as UTF-8 text.
inline QString RunTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}
