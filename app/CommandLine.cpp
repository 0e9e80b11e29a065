#include "app/CommandLine.h"

#include "PrevBox/TypesettingSwitches.h"
#include "platform/printer/SheetRanges.h"
#include "platform/text/Encodings.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

#include <algorithm>
#include <cmath>

#include <iterator>
#include <optional>
#include <vector>

namespace {

// Takes the whole value as a decimal integer, both limits included. Empty text, trailing letters
// and numbers too large for an int clear `ok` and are refused like a number out of range. `option`
// serves only the message: "--copies" with 0 gives "--copies: 0 is not a number from 1 to 1000".
int Number(const QString& option, const QString& value, int minimum, int maximum)
{
    bool ok = false;
    const int number = value.toInt(&ok);
    if (!ok || number < minimum || number > maximum)
        throw UsageError(QStringLiteral("%1: %2 is not a number from %3 to %4").arg(option, value).arg(minimum).arg(maximum).toStdString());
    return number;
}

// A value of 1 / `scale` units written as a decimal (1.75 for 175 hundredths); a scale of 1 is a
// whole number.
QString ScaledText(int value, int scale)
{
    return scale == 1 ? QString::number(value) : QString::number(static_cast<double>(value) / scale, 'f', 2);
}

// A choice's value as the command line writes it, in its units.
int ChoiceNumber(const QString& option, const QString& value, const LayoutChoice& choice)
{
    if (choice.Scale == 1)
        return Number(option, value, choice.Minimum, choice.Maximum);
    bool ok = false;
    const double number = value.toDouble(&ok) * choice.Scale;
    // Outside the range as written is outside it, whatever it would round to.
    const long units = ok && number >= choice.Minimum && number <= choice.Maximum ? std::lround(number) : choice.Minimum - 1;
    if (units < choice.Minimum || units > choice.Maximum)
        throw UsageError(QStringLiteral("%1: %2 is not a number from %3 to %4")
                             .arg(option, value, ScaledText(choice.Minimum, choice.Scale), ScaledText(choice.Maximum, choice.Scale))
                             .toStdString());
    return static_cast<int>(units);
}

// The margins --margins L,T,R,B sets, in its order.
constexpr LayoutChoiceIndex MarginsInOrder[] = {LeftMarginChoice, TopMarginChoice, RightMarginChoice, BottomMarginChoice};

QString MarginStartValues()
{
    QStringList values;
    for (LayoutChoiceIndex margin : MarginsInOrder)
        values << QString::number(*LayoutChoices()[margin].Start);
    return values.join(QLatin1Char(','));
}

void ParseMargins(const QString& value, GivenLayoutChoices& layout)
{
    const QStringList parts = value.split(QLatin1Char(','));
    if (parts.size() != 4)
        throw UsageError(("--margins: give four numbers L,T,R,B in hundredths of an inch, such as " + MarginStartValues()).toStdString());
    for (size_t i = 0; i < std::size(MarginsInOrder); ++i) {
        const LayoutChoice& margin = LayoutChoices()[MarginsInOrder[i]];
        layout[MarginsInOrder[i]] = Number(QStringLiteral("--margins"), parts[static_cast<qsizetype>(i)], margin.Minimum, margin.Maximum);
    }
}

// An option's lines of --help: the option and its value's name, then what it does, each further
// line of it indented as the first.
QString OptionHelpLines(const QString& option, const QString& help)
{
    const QString indent(22, QLatin1Char(' '));
    return (QStringLiteral("  ") + option).leftJustified(22) + QString(help).replace(QLatin1Char('\n'), QLatin1Char('\n') + indent) +
           QLatin1Char('\n');
}

// What --help says of an integer choice's option: its help with the range, and the start value.
QString ChoiceHelp(LayoutChoiceIndex index)
{
    const LayoutChoice& choice = LayoutChoices()[index];
    const QString range = QStringLiteral("%1..%2").arg(ScaledText(choice.Minimum, choice.Scale), ScaledText(choice.Maximum, choice.Scale));
    const QString start = choice.Start ? QStringLiteral(" (%1)").arg(*choice.Start) : QString();
    return OptionHelpLines(QStringLiteral("--") + QString::fromLatin1(choice.Option) + QStringLiteral(" N"),
                           QString::fromUtf8(choice.OptionHelp).arg(range) + start);
}

QString SwitchHelp(TypesettingSwitchIndex index)
{
    const TypesettingSwitch& typesettingSwitch = TypesettingSwitches()[index];
    return OptionHelpLines(QStringLiteral("--") + QString::fromLatin1(typesettingSwitch.Option),
                           QString::fromUtf8(typesettingSwitch.OptionHelp));
}

// The names --encoding takes, one for each encoding (only those detection gives, or only those it
// never gives, where `detected` says), the last two joined by `lastJoin`.
QString EncodingOptionNames(const QString& lastJoin, std::optional<bool> detected = std::nullopt)
{
    QStringList names;
    for (const ForcibleEncoding& forcible : ForcibleEncodings()) {
        if (!detected || forcible.Detected == *detected)
            names << QString::fromUtf8(forcible.OptionName);
    }
    const QString last = names.takeLast();
    return names.join(QStringLiteral(", ")) + lastJoin + last;
}

// What --help says of the options that shape the sheet, in its order.
// The choices whose help stands among the sheet's options, in its order; the digits side by side
// stand among the typesetting options, and every other choice with an option follows them in the
// table's order, so that a new choice's option is in the help with no line written for it.
constexpr LayoutChoiceIndex SheetChoicesInHelp[] = {CopiesChoice, LineNumberChoice, PartitionChoice, FontSizeChoice};

QString SheetOptionsHelp()
{
    return ChoiceHelp(CopiesChoice) + ChoiceHelp(LineNumberChoice) + ChoiceHelp(PartitionChoice) +
           OptionHelpLines(QStringLiteral("--margins L,T,R,B"),
                           QStringLiteral("margins in hundredths of an inch (%1)").arg(MarginStartValues())) +
           OptionHelpLines(QStringLiteral("--font NAME"), QStringLiteral("body font (\"ＭＳ ゴシック\")")) +
           ChoiceHelp(FontSizeChoice);
}

QString TypesettingOptionsHelp()
{
    QString help = SwitchHelp(TypesetSwitch) + SwitchHelp(AozoraSwitch) + SwitchHelp(KinsokuSwitch) + SwitchHelp(FormFeedSwitch) +
                   OptionHelpLines(QStringLiteral("--grid CxR"), QStringLiteral("a grid of C characters by R rows a page (字詰め), such as 40x30")) +
                   SwitchHelp(GridLinesSwitch) + SwitchHelp(VerticalSwitch) + ChoiceHelp(SideBySideDigitsChoice);
    for (int i = 0; i < LayoutChoiceCount; ++i) {
        const auto index = static_cast<LayoutChoiceIndex>(i);
        if (LayoutChoices()[index].Option && index != SideBySideDigitsChoice && std::ranges::find(SheetChoicesInHelp, index) == std::end(SheetChoicesInHelp))
            help += ChoiceHelp(index);
    }
    return help;
}

} // namespace

QString UsageText()
{
    return QStringLiteral(
        "Usage: kamiview [FILE] [-P PRINTER] [-o NAME=VALUE]...\n"
        "       kamiview --print FILE... [OPTIONS]\n"
        "       kamiview --pdf OUT.pdf FILE... [OPTIONS]\n"
        "       kamiview --count FILE... [OPTIONS]\n"
        "       kamiview --check FILE... [--font NAME]\n"
        "       kamiview --report [-P PRINTER] [-o NAME=VALUE]...\n"
        "       kamiview --list-printers\n"
        "\n"
        "Without options the window opens, showing the paper information of the printer, then\n"
        "FILE if one is given.  --print prints the FILEs on the printer as one job, each from a\n"
        "new sheet, and says which job it made; --pdf writes the same sheets to OUT.pdf at the\n"
        "printer's paper, printable area and resolution, with a bookmark a FILE; --count writes\n"
        "the pages and sheets each FILE takes (PAGES SHEETS FILE, and a total), printing nothing;\n"
        "--check lists the characters of the FILEs that no installed face has (FILE:LINE:COLUMN:\n"
        "U+XXXX), which would print as boxes, and exits with 3 when there are any;\n"
        "--report writes the paper information to standard output; --list-printers lists the\n"
        "printers with their paper, printable area and resolution.  FILE - reads standard\n"
        "input; --pdf - writes the PDF to standard output.\n"
        "\n"
        "Options:\n"
        "  -P, -d, --printer NAME   the printer (NAME or NAME/INSTANCE; the default printer)\n"
        "  -o NAME=VALUE       a print option as lp takes it (media=A4, sides=two-sided-long-edge,\n"
        "                      ...); repeatable\n"
        "  --landscape         landscape paper (-o orientation-requested=4)\n"
        "%2"
        "  --header FORMAT     the header from a template: %f file name, %F its path, %p page,\n"
        "                      %P pages, %s sheet, %S sheets, %m the file's modification time,\n"
        "                      %d today's date (%m{%Y-%m-%d}: as strftime writes it), %q the\n"
        "                      printer, %% a percent sign; a tab before the centred part and\n"
        "                      one before the part set right ($'%f\\t%p / %P\\t%d')\n"
        "  --footer FORMAT     the footer from a template, under each page (its page numbers)\n"
        "  --title TEXT        the name the header (and %f) and the print job give the files\n"
        "%3"
        "  --encoding NAME     the file's encoding, found from the file without it:\n"
        "                      %1;\n"
        "                      never found, only given: %4\n"
        "                      (and their usual aliases)\n"
        "  --help, --version\n"
        "Values may also follow an equals sign (--copies=2).  Qt's own options (-platform NAME,\n"
        "-style NAME, -display DISPLAY, ...) are passed to Qt.\n")
        .arg(EncodingOptionNames(QStringLiteral(", "), true), SheetOptionsHelp(), TypesettingOptionsHelp(),
             EncodingOptionNames(QStringLiteral(", "), false));
}

namespace {

// Qt's own options (QGuiApplication and QApplication read them from the command line): known
// here so that they and their values pass through to Qt instead of being refused as unknown.
const char* const QtOptionsWithValue[] = {"platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry",
                                          "qwindowtitle", "qwindowicon", "display", "geometry", "name", "style",
                                          "stylesheet", "session", "visual", "qmljsdebugger"};
// These take no value. A name has to stand in the right one of the two lists: a value option put
// here would leave its value behind as a FILE, and a flag put above would swallow the next
// argument.
const char* const QtFlags[] = {"reverse", "widgetcount", "nograb", "dograb", "sync", "testability"};

// Takes the option by value and returns it, so that a temporary can be wrapped on its way into
// addOption.
QCommandLineOption Hidden(QCommandLineOption option)
{
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    return option;
}

// The value's name is what makes the parser expect a value; with an empty one the option would be
// a plain flag.
QCommandLineOption WithValue(const QString& name, const QString& valueName)
{
    return QCommandLineOption(name, QString(), valueName);
}

// The options of the integer choices that have one, indexed by LayoutChoiceIndex.
std::vector<std::optional<QCommandLineOption>> LayoutOptions()
{
    // A choice without an option still gets an empty entry, so that position i here is position i
    // in LayoutChoices(). ReadSheetOptions relies on that match.
    std::vector<std::optional<QCommandLineOption>> options;
    for (const LayoutChoice& choice : LayoutChoices()) {
        if (choice.Option)
            options.emplace_back(WithValue(QString::fromLatin1(choice.Option), QStringLiteral("N")));
        else
            options.emplace_back();
    }
    return options;
}

// The typesetting switches' flags, indexed by TypesettingSwitchIndex.
std::vector<QCommandLineOption> SwitchOptions()
{
    std::vector<QCommandLineOption> options;
    for (const TypesettingSwitch& typesettingSwitch : TypesettingSwitches())
        options.emplace_back(QString::fromLatin1(typesettingSwitch.Option));
    return options;
}

// The program's options, as the parser knows them.
struct Options {
    QCommandLineOption help{QStringList{QStringLiteral("h"), QStringLiteral("help")}};
    QCommandLineOption version{QStringLiteral("version")};
    QCommandLineOption print{QStringLiteral("print")};
    QCommandLineOption report{QStringLiteral("report")};
    QCommandLineOption count{QStringLiteral("count")};
    QCommandLineOption check{QStringLiteral("check")};
    QCommandLineOption pdf = WithValue(QStringLiteral("pdf"), QStringLiteral("OUT"));
    // Indexed by LayoutChoiceIndex; a choice without an option of its own has none.
    std::vector<std::optional<QCommandLineOption>> layout = LayoutOptions();
    QCommandLineOption margins = WithValue(QStringLiteral("margins"), QStringLiteral("L,T,R,B"));
    QCommandLineOption font = WithValue(QStringLiteral("font"), QStringLiteral("NAME"));
    QCommandLineOption header = WithValue(QStringLiteral("header"), QStringLiteral("FORMAT"));
    QCommandLineOption footer = WithValue(QStringLiteral("footer"), QStringLiteral("FORMAT"));
    QCommandLineOption title = WithValue(QStringLiteral("title"), QStringLiteral("TEXT"));
    // Indexed by TypesettingSwitchIndex.
    std::vector<QCommandLineOption> switches = SwitchOptions();
    QCommandLineOption grid = WithValue(QStringLiteral("grid"), QStringLiteral("CxR"));
    QCommandLineOption printer{QStringList{QStringLiteral("P"), QStringLiteral("d"), QStringLiteral("printer")}, QString(),
                               QStringLiteral("NAME")};
    QCommandLineOption option = WithValue(QStringLiteral("o"), QStringLiteral("NAME=VALUE"));
    QCommandLineOption landscape{QStringLiteral("landscape")};
    QCommandLineOption encoding = WithValue(QStringLiteral("encoding"), QStringLiteral("NAME"));
    QCommandLineOption listPrinters{QStringLiteral("list-printers")};
};

// Parses the arguments with the program's options and Qt's; a usage error when they do not parse.
void Parse(QCommandLineParser& parser, const Options& o, const QStringList& arguments)
{
    // "-platform offscreen" as Qt writes its options; "--copies=3" as well as "--copies 3".
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOptions({o.help, o.version, o.print, o.report, o.count, o.check, o.pdf, o.margins, o.font, o.header, o.footer,
                       o.title, o.grid, o.printer, o.option, o.landscape, o.listPrinters, o.encoding});
    for (const std::optional<QCommandLineOption>& layout : o.layout) {
        if (layout)
            parser.addOption(*layout);
    }
    for (const QCommandLineOption& typesettingSwitch : o.switches)
        parser.addOption(typesettingSwitch);
    for (const char* name : QtOptionsWithValue)
        parser.addOption(Hidden(WithValue(QString::fromLatin1(name), QStringLiteral("VALUE"))));
    for (const char* name : QtFlags)
        parser.addOption(Hidden(QCommandLineOption(QString::fromLatin1(name))));
    // The parser takes the program's name first.
    if (parser.parse(QStringList{QStringLiteral("kamiview")} + arguments))
        return;
    if (!parser.unknownOptionNames().isEmpty()) {
        const QString name = parser.unknownOptionNames().front();
        throw UsageError((QStringLiteral("unknown option ") + (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) +
                          name + QStringLiteral(" (see --help)")).toStdString());
    }
    // The one other failure: a value option given last, without its value.
    throw UsageError((arguments.isEmpty() ? parser.errorText() : arguments.back() + QStringLiteral(" needs a value")).toStdString());
}

// The last mode given wins, as with the other options.
RunMode ModeOf(const QCommandLineParser& parser)
{
    RunMode mode = RunMode::Window;
    // optionNames() lists the options in the order given and under the name typed, which is why
    // help is tested under both its names. Options that are no mode leave the result alone:
    // "--print --copies 2 --count" gives Count, and with no mode option it stays Window.
    for (const QString& name : parser.optionNames()) {
        if (name == QLatin1String("h") || name == QLatin1String("help"))
            mode = RunMode::Help;
        else if (name == QLatin1String("version"))
            mode = RunMode::Version;
        else if (name == QLatin1String("print"))
            mode = RunMode::Print;
        else if (name == QLatin1String("report"))
            mode = RunMode::Report;
        else if (name == QLatin1String("count"))
            mode = RunMode::Count;
        else if (name == QLatin1String("check"))
            mode = RunMode::Check;
        else if (name == QLatin1String("pdf"))
            mode = RunMode::Pdf;
        else if (name == QLatin1String("list-printers"))
            mode = RunMode::ListPrinters;
    }
    return mode;
}

// What shapes the sheet: copies, pages a sheet, line numbers, margins, the font and the typesetting.
void ReadSheetOptions(const QCommandLineParser& parser, const Options& o, CommandLine& line)
{
    for (size_t i = 0; i < o.layout.size(); ++i) {
        const LayoutChoice& choice = LayoutChoices()[i];
        if (o.layout[i] && parser.isSet(*o.layout[i]))
            line.Layout[i] = ChoiceNumber(QStringLiteral("--") + QString::fromLatin1(choice.Option), parser.value(*o.layout[i]), choice);
    }
    if (parser.isSet(o.margins))
        ParseMargins(parser.value(o.margins), line.Layout);
    if (parser.isSet(o.font))
        line.FontName = parser.value(o.font);
    line.HeaderFormat = parser.value(o.header).toStdString();
    line.FooterFormat = parser.value(o.footer).toStdString();
    line.Title = parser.value(o.title).toStdString();
    for (size_t i = 0; i < o.switches.size(); ++i)
        line.Typeset.*TypesettingSwitches()[i].Member = parser.isSet(o.switches[i]);
    if (parser.isSet(o.grid)) {
        const std::optional<GridSize> grid = GridSizeNamed(parser.value(o.grid).toStdString());
        if (!grid)
            throw UsageError(QStringLiteral("--grid: %1 is not COLUMNSxROWS, each 1..%2, such as 40x30")
                                 .arg(parser.value(o.grid))
                                 .arg(MaxGridSide)
                                 .toStdString());
        line.Typeset.Grid = *grid;
    }
}

// Options with which CUPS would change the sheets after the layout, so that the print would
// differ from the preview and the PDF: each refused, saying what to use instead.
struct RefusedOption {
    const char* Name;
    const char* Instead;
};
constexpr RefusedOption RefusedOptions[] = {
    {"number-up", "several pages a sheet are --columns N here, which the preview shows"},
    {"number-up-layout", "pages stand side by side with --columns N"},
    {"page-border", "no frame is drawn around the pages here"},
    {"fit-to-page", "the layout is made for the paper already; use --margins and --font-size"},
    {"print-scaling", "the layout is made for the paper already; use --margins and --font-size"},
    {"natural-scaling", "the layout is made for the paper already; use --font-size"},
    {"position", "the text is placed by --margins"},
    {"mirror", "mirrored sheets are not laid out here"},
    {"page-set", "choose the sheets with -o page-ranges=1,3,5"},
};

void CheckSheetOption(const PrinterOption& option)
{
    for (const RefusedOption& refused : RefusedOptions) {
        if (option.Name == refused.Name)
            throw UsageError("-o " + option.Name + ": " + refused.Instead + " (CUPS would change the print after the preview)");
    }
    if (option.Name == "page-ranges" && !SheetRanges::Parse(option.Value))
        throw UsageError("-o page-ranges: " + option.Value + " is no list of sheets such as 1-3,7,10-");
}

// The printer and its options: -P, -o (a copies option is the program's count) and --landscape.
void ReadPrinterOptions(const QCommandLineParser& parser, const Options& o, CommandLine& line)
{
    if (parser.isSet(o.printer)) {
        line.Printer.Destination = parser.value(o.printer).toStdString();
        if (line.Printer.Destination.empty() || line.Printer.Destination.front() == '/')
            throw UsageError("-P: give a printer's name, such as KV600 or KV600/draft");
    }
    const LayoutChoice& copies = LayoutChoices()[CopiesChoice];
    for (const QString& given : parser.values(o.option)) {
        const PrinterOptions parsed = ParsePrinterOptions(given.toStdString());
        if (parsed.empty())
            throw UsageError((QStringLiteral("-o: ") + given + QStringLiteral(" is no NAME=VALUE")).toStdString());
        for (const PrinterOption& one : parsed) {
            CheckSheetOption(one);
            // The program makes the copies: a copies option is its count, never the printer's.
            if (one.Name == "copies" && !parser.isSet(*o.layout[CopiesChoice]))
                line.Layout[CopiesChoice] = Number(QStringLiteral("-o copies"), QString::fromStdString(one.Value), copies.Minimum,
                                                   copies.Maximum);
            else if (one.Name != "copies")
                SetOption(line.Printer.Options, one.Name, one.Value);
        }
    }
    if (parser.isSet(o.landscape))
        SetLandscape(line.Printer.Options, true);
}

// Without the option the record's encoding stays as it was made, and the file's is found from the
// file. An empty answer from EncodingNamed stands for an unknown name, and the message then lists
// the names that can be given.
void ReadEncoding(const QCommandLineParser& parser, const Options& o, CommandLine& line)
{
    if (!parser.isSet(o.encoding))
        return;
    line.Encoding = EncodingNamed(parser.value(o.encoding).toStdString());
    if (line.Encoding.empty())
        throw UsageError((QStringLiteral("--encoding: ") + parser.value(o.encoding) + QStringLiteral(" is no encoding; give ") +
                          EncodingOptionNames(QStringLiteral(" or ")))
                             .toStdString());
}

// The FILEs, and whether the mode takes them.
void ReadFiles(const QCommandLineParser& parser, CommandLine& line)
{
    // What is left after the options and their values; a lone - counts as a FILE too. The checks
    // below depend on line.Mode, so it has to be set before this is called.
    line.Files = parser.positionalArguments();
    // The window is not among these because its FILE may be left out.
    const bool takesFiles = line.Mode == RunMode::Print || line.Mode == RunMode::Pdf || line.Mode == RunMode::Count ||
                            line.Mode == RunMode::Check;
    if (takesFiles && line.Files.isEmpty())
        throw UsageError("--print, --pdf, --count and --check need the FILEs to print");
    if ((line.Mode == RunMode::Report || line.Mode == RunMode::ListPrinters) && !line.Files.isEmpty())
        throw UsageError("--report and --list-printers take no FILE");
    // Standard input is used up by the first reading, so a second - would find nothing.
    if (line.Files.count(StandardStream) > 1)
        throw UsageError("standard input (-) can be read once");
    if (line.Mode == RunMode::Window && line.Files.contains(StandardStream))
        throw UsageError("the window opens files: standard input is for --print, --pdf, --count and --check");
}

} // namespace

// `arguments` must not include the program's name: Parse puts one in front, and a second would be
// taken for a FILE. A UsageError from any step passes straight to the caller, so a returned record
// has been through every check its mode calls for.
CommandLine ParseCommandLine(const QStringList& arguments)
{
    QCommandLineParser parser;
    const Options options;
    Parse(parser, options, arguments);
    CommandLine line;
    line.Mode = ModeOf(parser);
    // Returning here lets "--help --copies abc" show the help instead of complaining about the
    // number. An unknown option still fails, as Parse has already run.
    if (line.Mode == RunMode::Help || line.Mode == RunMode::Version)
        return line;
    // Stored whatever the mode is: "--pdf out.pdf --count a.txt" runs as Count with the output
    // name still filled in. Without --pdf it is empty.
    line.PdfOutput = parser.value(options.pdf);
    ReadSheetOptions(parser, options, line);
    ReadPrinterOptions(parser, options, line);
    ReadEncoding(parser, options, line);
    ReadFiles(parser, line);
    return line;
}
