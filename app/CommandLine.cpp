#include "app/CommandLine.h"

namespace {

int Number(const QString& option, const QString& value, int minimum, int maximum)
{
    bool ok = false;
    const int number = value.toInt(&ok);
    if (!ok || number < minimum || number > maximum)
        throw UsageError(QStringLiteral("%1: %2 is not a number from %3 to %4").arg(option, value).arg(minimum).arg(maximum).toStdString());
    return number;
}

Margins ParseMargins(const QString& value)
{
    const QStringList parts = value.split(QLatin1Char(','));
    if (parts.size() != 4)
        throw UsageError("--margins: give four numbers L,T,R,B in hundredths of an inch, such as 76,76,76,92");
    const QString option = QStringLiteral("--margins");
    return Margins{static_cast<std::uint8_t>(Number(option, parts[0], 0, 100)), static_cast<std::uint8_t>(Number(option, parts[1], 0, 100)),
                   static_cast<std::uint8_t>(Number(option, parts[2], 0, 100)), static_cast<std::uint8_t>(Number(option, parts[3], 0, 100))};
}

} // namespace

QString UsageText()
{
    return QStringLiteral(
        "Usage: kamiview [FILE]\n"
        "       kamiview --print FILE [OPTIONS]\n"
        "       kamiview --pdf OUT.pdf FILE [OPTIONS]\n"
        "       kamiview --report\n"
        "\n"
        "Without options the window opens, showing the paper information of the default printer,\n"
        "then FILE if one is given.  --print prints FILE on the default printer; --pdf writes the\n"
        "same sheets to OUT.pdf at the default printer's paper, printable area and resolution;\n"
        "--report writes the paper information to standard output.\n"
        "\n"
        "Options:\n"
        "  --copies N          copies, 1..1000 (1)\n"
        "  --columns N         pages side by side on one sheet, 1..256 (1)\n"
        "  --line-numbers N    line-number digits, -8..8, negative for leading zeros (0)\n"
        "  --margins L,T,R,B   margins in hundredths of an inch (76,76,76,92)\n"
        "  --font NAME         body font (\"ＭＳ ゴシック\")\n"
        "  --font-size N       body font size in points, 1..200 (12)\n"
        "  --help, --version\n");
}

CommandLine ParseCommandLine(const QStringList& arguments)
{
    CommandLine line;
    QStringList files;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        auto value = [&]() -> QString {
            if (i + 1 >= arguments.size())
                throw UsageError((argument + QStringLiteral(" needs a value")).toStdString());
            return arguments[++i];
        };
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h"))
            line.Mode = RunMode::Help;
        else if (argument == QLatin1String("--version"))
            line.Mode = RunMode::Version;
        else if (argument == QLatin1String("--print"))
            line.Mode = RunMode::Print;
        else if (argument == QLatin1String("--report"))
            line.Mode = RunMode::Report;
        else if (argument == QLatin1String("--pdf")) {
            line.Mode = RunMode::Pdf;
            line.PdfOutput = value();
        } else if (argument == QLatin1String("--copies"))
            line.Copies = Number(argument, value(), 1, 1000);
        else if (argument == QLatin1String("--columns"))
            line.Columns = Number(argument, value(), 1, 256);
        else if (argument == QLatin1String("--line-numbers"))
            line.LineNumbers = Number(argument, value(), -8, 8);
        else if (argument == QLatin1String("--margins"))
            line.PageMargins = ParseMargins(value());
        else if (argument == QLatin1String("--font"))
            line.FontName = value();
        else if (argument == QLatin1String("--font-size"))
            line.FontSize = Number(argument, value(), 1, 200);
        else if (argument == QLatin1String("--")) {
            files += arguments.mid(i + 1);
            break;
        } else if (argument.startsWith(QLatin1Char('-')) && argument.size() > 1)
            throw UsageError((QStringLiteral("unknown option ") + argument + QStringLiteral(" (see --help)")).toStdString());
        else
            files += argument;
    }
    if (line.Mode == RunMode::Help || line.Mode == RunMode::Version)
        return line;
    if (files.size() > 1)
        throw UsageError("give one file at most");
    if (!files.isEmpty())
        line.File = files.front();
    if ((line.Mode == RunMode::Print || line.Mode == RunMode::Pdf) && line.File.isEmpty())
        throw UsageError("--print and --pdf need the FILE to print");
    if (line.Mode == RunMode::Report && !line.File.isEmpty())
        throw UsageError("--report takes no FILE");
    return line;
}
