// The program's command line: option parsing (the modes it chooses are run in
// WithoutWindowTest.cpp).

#include "app/CommandLine.h"
#include "PrevBox/TypesettingSwitches.h"

#include <gtest/gtest.h>

// Layout holds one optional per choice: std::nullopt means the option was not named, so a default
// kept elsewhere still applies. The argument list starts after the program's own name, so an empty
// list is a bare start and opens the window.
TEST(CommandLine, OptionsAndTheirDefaults)
{
    const CommandLine plain = ParseCommandLine({});
    EXPECT_EQ(plain.Mode, RunMode::Window);
    EXPECT_EQ(plain.Copies(), 1);
    EXPECT_EQ(plain.Layout[BottomMarginChoice], std::nullopt); // the box's own 92 stands
    EXPECT_EQ(plain.FontName, QStringLiteral("ＭＳ ゴシック"));

    // Options and the file may come in mixed order. "-4" begins with a dash but follows
    // --line-numbers, so it is read as that option's value and not as an option.
    const CommandLine full = ParseCommandLine({"--pdf", "out.pdf", "in.txt", "--copies", "3", "--columns", "2", "--line-numbers",
                                               "-4", "--margins", "10,20,30,40", "--font", "IPAMincho", "--font-size", "9"});
    EXPECT_EQ(full.Mode, RunMode::Pdf);
    EXPECT_EQ(full.PdfOutput, "out.pdf");
    EXPECT_EQ(full.Files, QStringList{"in.txt"});
    EXPECT_EQ(full.Copies(), 3);
    EXPECT_EQ(full.Layout[PartitionChoice], 2);
    EXPECT_EQ(full.Layout[LineNumberChoice], -4);
    // The four margins are given as left, top, right, bottom: 10 lands in the left margin and 40
    // in the bottom one.
    EXPECT_EQ(full.Layout[LeftMarginChoice], 10);
    EXPECT_EQ(full.Layout[BottomMarginChoice], 40);
    EXPECT_EQ(full.FontName, "IPAMincho");
    EXPECT_EQ(full.Layout[FontSizeChoice], 9);
    EXPECT_EQ(ParseCommandLine({"memo.txt"}).Files, QStringList{"memo.txt"});
    // Whatever follows "--" is a file, even with a leading dash; without it "-odd.txt" would be
    // read as an option.
    EXPECT_EQ(ParseCommandLine({"--", "-odd.txt"}).Files, QStringList{"-odd.txt"});
}

// Options that belong to Qt must be passed over together with their values. If "offscreen" were
// left behind it would count as a file, and --report with a file is a usage error.
TEST(CommandLine, QtsOwnOptionsAndEqualsFormsAreTaken)
{
    struct Case {
        QStringList arguments;
        RunMode mode;
        QString file;
        int copies;
    };
    // -reverse takes no value, so the memo.txt after it has to remain a file, while -display does
    // consume ":1". The files are compared joined by "|", which checks their order too; no files
    // gives the empty string.
    const Case cases[] = {
        {{"-platform", "offscreen", "--report"}, RunMode::Report, "", 1},
        {{"--report", "-platform", "offscreen"}, RunMode::Report, "", 1},
        {{"-style", "fusion", "memo.txt"}, RunMode::Window, "memo.txt", 1},
        {{"-style=fusion", "memo.txt"}, RunMode::Window, "memo.txt", 1},
        {{"-display", ":1", "-reverse", "memo.txt"}, RunMode::Window, "memo.txt", 1},
        {{"--print", "memo.txt", "--copies=3"}, RunMode::Print, "memo.txt", 3},
        {{"--pdf=out.pdf", "memo.txt"}, RunMode::Pdf, "memo.txt", 1},
        {{"--print", "a.txt", "b.txt", "-", "--copies", "2"}, RunMode::Print, "a.txt|b.txt|-", 2},
        {{"--pdf", "out.pdf", "a.txt", "b.txt"}, RunMode::Pdf, "a.txt|b.txt", 1},
        {{"--count", "a.txt", "b.txt"}, RunMode::Count, "a.txt|b.txt", 1},
        {{"--check", "a.txt", "-"}, RunMode::Check, "a.txt|-", 1},
        {{"a.txt", "b.txt"}, RunMode::Window, "a.txt|b.txt", 1},
    };
    for (const Case& c : cases) {
        const CommandLine line = ParseCommandLine(c.arguments);
        EXPECT_EQ(line.Mode, c.mode) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(line.Files.join('|'), c.file) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(line.Copies(), c.copies) << c.arguments.join(' ').toStdString();
    }
    // The output name may be attached with "=", and it goes to PdfOutput, not into Files.
    EXPECT_EQ(ParseCommandLine({"--pdf=out.pdf", "in.txt"}).PdfOutput, "out.pdf");
    EXPECT_EQ(ParseCommandLine({"--margins=10,20,30,40", "--print", "a"}).Layout[TopMarginChoice], 20);
}

TEST(CommandLine, UsageMessagesNameTheProblem)
{
    // Returns the error's text, or "no error" when parsing succeeds, so a command line wrongly
    // accepted shows up as a plain string mismatch. Only UsageError is caught; another exception
    // type fails the test.
    auto message = [](const QStringList& arguments) {
        try {
            ParseCommandLine(arguments);
        } catch (const UsageError& error) {
            return std::string(error.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(message({"--bogus"}), "unknown option --bogus (see --help)");
    EXPECT_EQ(message({"--print", "a", "--font"}), "--font needs a value");
    EXPECT_EQ(message({"--copies", "0", "--print", "a"}), "--copies: 0 is not a number from 1 to 1000");
    EXPECT_EQ(message({"--count"}), "--print, --pdf, --count and --check need the FILEs to print");
    EXPECT_EQ(message({"--print", "-", "a", "-"}), "standard input (-) can be read once");
    EXPECT_EQ(message({"--grid", "40x0", "a"}), "--grid: 40x0 is not COLUMNSxROWS, each 1..200, such as 40x30");
}

// The on/off switches land in Typeset, while --tcy is a ranged number and lands in Layout.
// Typeset.SideBySideDigits therefore reads 2 by default while the Layout entry stays empty.
TEST(CommandLine, TypesettingOptions)
{
    const CommandLine plain = ParseCommandLine({"--pdf", "out.pdf", "in.txt"});
    EXPECT_EQ(plain.Typeset, Typesetting{});
    const CommandLine all =
        ParseCommandLine({"--pdf", "out.pdf", "in.txt", "--kinsoku", "--grid", "20x20", "--grid-lines", "--vertical", "--form-feed"});
    EXPECT_TRUE(all.Typeset.Kinsoku);
    EXPECT_EQ(all.Typeset.Grid, (GridSize{20, 20}));
    EXPECT_TRUE(all.Typeset.GridLines);
    EXPECT_TRUE(all.Typeset.Vertical);
    EXPECT_TRUE(all.Typeset.FormFeed);
    EXPECT_EQ(ParseCommandLine({"--grid=40x30", "in.txt"}).Typeset.Grid, (GridSize{40, 30}));
    EXPECT_EQ(plain.Typeset.SideBySideDigits, 2);
    EXPECT_FALSE(plain.Layout[SideBySideDigitsChoice].has_value());
    const CommandLine turned = ParseCommandLine({"--tcy", "0", "in.txt"});
    // Zero is a real choice that must stay distinct from "not given", hence the separate
    // has_value() check on the next line.
    EXPECT_EQ(turned.Layout[SideBySideDigitsChoice], 0);
    EXPECT_TRUE(turned.Layout[SideBySideDigitsChoice].has_value());
    for (const char* bad : {"3", "-1", "two"})
        EXPECT_THROW(ParseCommandLine({"--tcy", bad, "in.txt"}), UsageError) << bad;
    // In turn: no "x", columns below 1, rows above 200, no numbers at all, and a word.
    for (const char* bad : {"40", "0x30", "40x201", "x", "forty"})
        EXPECT_THROW(ParseCommandLine({"--grid", bad, "in.txt"}), UsageError) << bad;
    EXPECT_THROW(ParseCommandLine({"in.txt", "--grid"}), UsageError);
    for (const char* option : {"--kinsoku", "--grid CxR", "--grid-lines", "--vertical", "--tcy N", "--form-feed"})
        EXPECT_TRUE(UsageText().contains(QString::fromUtf8(option))) << option;
}

TEST(CommandLine, BadOptionsAndValuesAreUsageErrors)
{
    // Rows with a bad value also name a file, so it is the value that is refused and not the lack
    // of something to print. 1001 copies is one past the limit, "1,2,3" is a margin short, and
    // --report takes no files.
    const QStringList bad[] = {
        {"--bogus"}, {"--copies", "0", "--print", "a"}, {"--copies", "1001", "--print", "a"}, {"--columns", "x", "--print", "a"},
        {"--margins", "1,2,3", "--print", "a"}, {"--margins", "1,2,3,101", "--print", "a"}, {"--print"}, {"--pdf", "out.pdf"},
        {"--line-numbers", "9", "a"}, {"--count"}, {"--print", "-", "-"}, {"--report", "a"}, {"--font"}, {"--encoding", "koi8-r", "a"},
        {"--encoding", "", "a"},
    };
    for (const QStringList& arguments : bad)
        EXPECT_THROW(ParseCommandLine(arguments), UsageError) << arguments.join(' ').toStdString();
}

TEST(CommandLine, PrinterAndPrintOptionsAsLpTakesThem)
{
    struct Case {
        QStringList arguments;
        std::string destination;
        PrinterOptions options;
        int copies;
    };
    // Unquoted blanks inside one -o separate options, while single quotes keep a blank within a
    // value. A later media replaces an earlier one, and an option with no "=" gets the value
    // "true". copies is lifted out of the options into Copies(), where --copies wins even when -o
    // copies=3 comes after it: 2, not 3.
    const Case cases[] = {
        {{"-P", "KV300", "--print", "a"}, "KV300", {}, 1},
        {{"-d", "KV300", "--print", "a"}, "KV300", {}, 1},
        {{"--printer=KV600/draft", "a"}, "KV600/draft", {}, 1},
        {{"-o", "media=A4", "-o", "sides=two-sided-long-edge", "a"}, "", {{"media", "A4"}, {"sides", "two-sided-long-edge"}}, 1},
        {{"-o", "media=A4 job-name='two words'", "a"}, "", {{"job-name", "two words"}, {"media", "A4"}}, 1},
        {{"-o", "media=A4", "-o", "media=A5", "a"}, "", {{"media", "A5"}}, 1},
        {{"--landscape", "--report"}, "", {{"orientation-requested", "4"}}, 1},
        {{"-o", "landscape", "--report"}, "", {{"landscape", "true"}}, 1},
        {{"-o", "copies=3", "--print", "a"}, "", {}, 3},
        {{"--copies", "2", "-o", "copies=3", "--print", "a"}, "", {}, 2},
    };
    for (const Case& c : cases) {
        const CommandLine line = ParseCommandLine(c.arguments);
        EXPECT_EQ(line.Printer.Destination, c.destination) << c.arguments.join(' ').toStdString();
        EXPECT_TRUE(line.Printer.Options == c.options) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(line.Copies(), c.copies) << c.arguments.join(' ').toStdString();
    }
    EXPECT_EQ(ParseCommandLine({"--list-printers"}).Mode, RunMode::ListPrinters);
    // The first "-" is the PDF's destination and the second the input file, so the rule that
    // standard input is read once counts only the files.
    EXPECT_EQ(ParseCommandLine({"--pdf", "-", "-"}).Files, QStringList{"-"});

    // The last row is "-" by itself: standard input is accepted with modes such as --print or
    // --check, but not for the window.
    const QStringList bad[] = {
        {"-P"}, {"-P", "", "a"}, {"-P", "/x", "a"}, {"-o", "", "--print", "a"}, {"-o", "copies=x", "--print", "a"},
        {"-o", "copies=0", "--print", "a"}, {"--list-printers", "a"}, {"-"},
    };
    for (const QStringList& arguments : bad)
        EXPECT_THROW(ParseCommandLine(arguments), UsageError) << arguments.join(' ').toStdString();
}

// A choice not named is not given (its rule or start value stands); one named is given, within
// its range, in both spellings.
// The line pitch is written as a decimal of the font size and kept in hundredths.
TEST(CommandLine, LinePitchAsADecimal)
{
    struct Case {
        QStringList arguments;
        std::optional<int> pitch;
    };
    // Digits past the hundredths are rounded away: 1.333 becomes 133. The ends, 1 and 3.0, are
    // both within the range.
    const Case cases[] = {
        {{"--print", "a.txt"}, std::nullopt},
        {{"--print", "a.txt", "--line-pitch", "1.75"}, 175},
        {{"--line-pitch=2", "--count", "a.txt"}, 200},
        {{"--count", "a.txt", "--line-pitch", "1"}, 100},
        {{"--count", "a.txt", "--line-pitch", "3.0"}, 300},
        {{"--count", "a.txt", "--line-pitch", "1.333"}, 133},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseCommandLine(c.arguments).Layout[LinePitchChoice], c.pitch) << c.arguments.join(' ').toStdString();
    // The range is checked on the number as written, before rounding: 0.995 and 3.004 would round
    // to 100 and 300, yet both are refused. "nan" needs care because every ordered comparison with
    // it is false, so a test for "below 1 or above 3" alone would let it through.
    for (const char* value : {"0.99", "3.01", "3.004", "0.995", "1,5", "nan", "inf", ""}) {
        try {
            ParseCommandLine({"--print", "a.txt", "--line-pitch", value});
            ADD_FAILURE() << value << " taken";
        } catch (const UsageError& error) {
            // The message repeats the value exactly as typed and gives the range in the option's
            // own decimals, not in the hundredths that are stored.
            EXPECT_EQ(std::string(error.what()), std::string("--line-pitch: ") + value + " is not a number from 1.00 to 3.00");
        }
    }
    EXPECT_TRUE(UsageText().contains(QStringLiteral("  --line-pitch N      lines N times the font size apart, 1.00..3.00;")));
}

TEST(CommandLine, TabSizeGivenOrNot)
{
    struct Case {
        QStringList arguments;
        std::optional<int> tabSize;
    };
    // Both ends, 0 and 32, are taken, and a given 0 is kept apart from an option not named.
    const Case cases[] = {
        {{"--print", "a.c"}, std::nullopt},
        {{"--print", "a.c", "--tab-size", "3"}, 3},
        {{"--tab-size=0", "--pdf", "out.pdf", "a.c"}, 0},
        {{"--count", "a.c", "--tab-size", "32"}, 32},
        {{"a.c", "--tab-size", "8"}, 8},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseCommandLine(c.arguments).Layout[TabSizeChoice], c.tabSize) << c.arguments.join(' ').toStdString();

    // Out-of-range numbers and words get the same message. "-1" has to reach the range check as a
    // value instead of being reported as an unknown option.
    auto message = [](const char* value) {
        try {
            ParseCommandLine({"--print", "a.c", "--tab-size", value});
        } catch (const UsageError& error) {
            return std::string(error.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(message("33"), "--tab-size: 33 is not a number from 0 to 32");
    EXPECT_EQ(message("-1"), "--tab-size: -1 is not a number from 0 to 32");
    EXPECT_EQ(message("four"), "--tab-size: four is not a number from 0 to 32");
    EXPECT_THROW(ParseCommandLine({"a.c", "--tab-size"}), UsageError);
    EXPECT_TRUE(UsageText().contains(QStringLiteral("  --tab-size N        tab stops every N columns, 0..32;")));
}

// Every option the tables declare is one the parser takes and the help names.
TEST(CommandLine, EveryDeclaredOptionIsTakenAndInTheHelp)
{
    // Walks the table itself, so a new row is covered without touching this test. Rows with no
    // Option cannot be set from the command line and are skipped.
    for (const LayoutChoice& choice : LayoutChoices()) {
        if (!choice.Option)
            continue;
        const QString option = QStringLiteral("--") + QString::fromLatin1(choice.Option);
        // The blanks around the name make the match exact, so an option is not found merely as the
        // beginning of a longer one.
        EXPECT_TRUE(UsageText().contains(QStringLiteral("  ") + option + QStringLiteral(" N "))) << choice.Option;
        // Written in the choice's units: the line pitch's 300 hundredths as 3.
        const QString maximum = QString::number(static_cast<double>(choice.Maximum) / choice.Scale);
        // A choice's position in the table is its index into Layout. Subtracting addresses relies
        // on LayoutChoices() giving the same storage at each call and on the loop variable being a
        // reference, not a copy.
        EXPECT_EQ(ParseCommandLine({option, maximum, "--print", "a"}).Layout[&choice - &LayoutChoices()[0]],
                  choice.Maximum)
            << choice.Option;
    }
    for (const TypesettingSwitch& typesettingSwitch : TypesettingSwitches()) {
        const QString option = QStringLiteral("--") + QString::fromLatin1(typesettingSwitch.Option);
        EXPECT_TRUE(UsageText().contains(QStringLiteral("  ") + option + QStringLiteral(" "))) << typesettingSwitch.Option;
        // Member is a pointer to the Typesetting field the switch sets, so each row is checked
        // against its own field: a row pointing at the wrong one fails unless the parser sets that
        // field as well.
        EXPECT_TRUE(ParseCommandLine({option, "--print", "a"}).Typeset.*typesettingSwitch.Member) << typesettingSwitch.Option;
    }
}
