#include "app/CommandLine.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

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
        "  --help, --version\n"
        "Values may also follow an equals sign (--copies=2).  Qt's own options (-platform NAME,\n"
        "-style NAME, -display DISPLAY, ...) are passed to Qt.\n");
}

namespace {

// Qt's own options (QGuiApplication and QApplication read them from the command line): known
// here so that they and their values pass through to Qt instead of being refused as unknown.
const char* const QtOptionsWithValue[] = {"platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry",
                                          "qwindowtitle", "qwindowicon", "display", "geometry", "title", "name", "style",
                                          "stylesheet", "session", "visual", "qmljsdebugger"};
const char* const QtFlags[] = {"reverse", "widgetcount", "nograb", "dograb", "sync", "testability"};

QCommandLineOption Hidden(QCommandLineOption option)
{
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    return option;
}

} // namespace

CommandLine ParseCommandLine(const QStringList& arguments)
{
    QCommandLineParser parser;
    // "-platform offscreen" as Qt writes its options; "--copies=3" as well as "--copies 3".
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringLiteral("version"));
    const QCommandLineOption print(QStringLiteral("print"));
    const QCommandLineOption report(QStringLiteral("report"));
    const QCommandLineOption pdf(QStringLiteral("pdf"), QString(), QStringLiteral("OUT"));
    const QCommandLineOption copies(QStringLiteral("copies"), QString(), QStringLiteral("N"));
    const QCommandLineOption columns(QStringLiteral("columns"), QString(), QStringLiteral("N"));
    const QCommandLineOption lineNumbers(QStringLiteral("line-numbers"), QString(), QStringLiteral("N"));
    const QCommandLineOption margins(QStringLiteral("margins"), QString(), QStringLiteral("L,T,R,B"));
    const QCommandLineOption font(QStringLiteral("font"), QString(), QStringLiteral("NAME"));
    const QCommandLineOption fontSize(QStringLiteral("font-size"), QString(), QStringLiteral("N"));
    parser.addOptions({help, version, print, report, pdf, copies, columns, lineNumbers, margins, font, fontSize});
    for (const char* name : QtOptionsWithValue)
        parser.addOption(Hidden(QCommandLineOption(QString::fromLatin1(name), QString(), QStringLiteral("VALUE"))));
    for (const char* name : QtFlags)
        parser.addOption(Hidden(QCommandLineOption(QString::fromLatin1(name))));

    // The parser takes the program's name first.
    if (!parser.parse(QStringList{QStringLiteral("kamiview")} + arguments)) {
        if (!parser.unknownOptionNames().isEmpty()) {
            const QString name = parser.unknownOptionNames().front();
            throw UsageError((QStringLiteral("unknown option ") + (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) +
                              name + QStringLiteral(" (see --help)")).toStdString());
        }
        // The one other failure: a value option given last, without its value.
        throw UsageError((arguments.isEmpty() ? parser.errorText() : arguments.back() + QStringLiteral(" needs a value")).toStdString());
    }

    CommandLine line;
    // The last mode given wins, as with the other options.
    for (const QString& name : parser.optionNames()) {
        if (name == QLatin1String("h") || name == QLatin1String("help"))
            line.Mode = RunMode::Help;
        else if (name == QLatin1String("version"))
            line.Mode = RunMode::Version;
        else if (name == QLatin1String("print"))
            line.Mode = RunMode::Print;
        else if (name == QLatin1String("report"))
            line.Mode = RunMode::Report;
        else if (name == QLatin1String("pdf"))
            line.Mode = RunMode::Pdf;
    }
    if (line.Mode == RunMode::Help || line.Mode == RunMode::Version)
        return line;
    line.PdfOutput = parser.value(pdf);
    if (parser.isSet(copies))
        line.Copies = Number(QStringLiteral("--copies"), parser.value(copies), 1, 1000);
    if (parser.isSet(columns))
        line.Columns = Number(QStringLiteral("--columns"), parser.value(columns), 1, 256);
    if (parser.isSet(lineNumbers))
        line.LineNumbers = Number(QStringLiteral("--line-numbers"), parser.value(lineNumbers), -8, 8);
    if (parser.isSet(margins))
        line.PageMargins = ParseMargins(parser.value(margins));
    if (parser.isSet(font))
        line.FontName = parser.value(font);
    if (parser.isSet(fontSize))
        line.FontSize = Number(QStringLiteral("--font-size"), parser.value(fontSize), 1, 200);

    const QStringList files = parser.positionalArguments();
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
