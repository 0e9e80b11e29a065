// The options a job carries and what they ask of the layout.

#include "platform/printer/JobOptions.h"

#include <gtest/gtest.h>

#include <ostream>

// Options as gtest shows them in a failure.
void PrintTo(const PrinterOption& option, std::ostream* out)
{
    *out << option.Name << '=' << option.Value;
}

TEST(JobOptions, TheDestinationsOptionsLessThoseThatChangeThePrintThenTheGivenOnes)
{
    const PrinterOptions destination = {
        {"media", "A4"},          {"printer-info", "Office"}, {"printer-resolution", "300dpi"}, {"device-uri", "ipp://x/"},
        {"marker-levels", "50"},  {"number-up", "2"},         {"page-ranges", "1-2"},           {"fit-to-page", "true"},
        {"copies", "2"},          {"scaling", "50"},          {"sides", "two-sided-long-edge"}, {"InputSlot", "Tray2"},
    };
    const PrinterOptions given = {{"number-up", "4"}, {"media", "Letter"}, {"copies", "3"}, {"scaling", "80"}, {"media", "A5"}};
    const PrinterOptions expected = {
        {"printer-resolution", "300dpi"}, {"sides", "two-sided-long-edge"}, {"InputSlot", "Tray2"}, {"number-up", "4"}, {"media", "A5"},
    };
    EXPECT_EQ(JobOptions(destination, given), expected);
}

TEST(JobOptions, WhatTheOptionsAskOfTheLayout)
{
    struct Case {
        PrinterOptions options;
        std::string media;
        std::optional<bool> landscape;
        std::optional<bool> twoSided;
    };
    const Case cases[] = {
        {{}, "", std::nullopt, std::nullopt},
        {{{"media", "A4,Tray1"}}, "A4", std::nullopt, std::nullopt},
        {{{"PageRegion", "A5"}, {"PageSize", "Letter"}}, "Letter", std::nullopt, std::nullopt},
        {{{"PageSize", "Letter"}, {"media", "iso_a4_210x297mm"}}, "iso_a4_210x297mm", std::nullopt, std::nullopt},
        {{{"orientation-requested", "4"}}, "", true, std::nullopt},
        {{{"orientation-requested", "5"}}, "", true, std::nullopt},
        {{{"orientation-requested", "3"}, {"landscape", "true"}}, "", false, std::nullopt},
        {{{"landscape", "true"}}, "", true, std::nullopt},
        {{{"landscape", "false"}}, "", false, std::nullopt},
        {{{"sides", "two-sided-short-edge"}}, "", std::nullopt, true},
        {{{"sides", "one-sided"}, {"Duplex", "DuplexNoTumble"}}, "", std::nullopt, false},
        {{{"Duplex", "DuplexTumble"}}, "", std::nullopt, true},
        {{{"Duplex", "None"}}, "", std::nullopt, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RequestedMedia(c.options), c.media) << c.options.size();
        EXPECT_EQ(RequestedLandscape(c.options), c.landscape) << c.options.size();
        EXPECT_EQ(RequestedTwoSided(c.options), c.twoSided) << c.options.size();
    }
}

TEST(PrinterChoice, OptionsAreParsedAsLpParsesThem)
{
    // In the order of their names, as libcups keeps them.
    const PrinterOptions expected = {{"job-name", "two words"}, {"landscape", "true"}, {"media", "A4,Tray1"}};
    EXPECT_EQ(ParsePrinterOptions("media=A4,Tray1 job-name='two words' landscape"), expected);
    EXPECT_TRUE(ParsePrinterOptions("").empty());
    EXPECT_EQ(SplitDestination("KV600/draft").Queue, "KV600");
    EXPECT_EQ(SplitDestination("KV600/draft").Instance, "draft");
    EXPECT_EQ(SplitDestination("KV600").Instance, "");
}
