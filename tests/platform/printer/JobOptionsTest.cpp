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
    // Of these, printer-resolution, sides and InputSlot survive. The descriptions of the printer
    // go, as do page-ranges, fit-to-page, copies and scaling; the destination's media gives way to
    // the given one.
    const PrinterOptions destination = {
        {"media", "A4"},          {"printer-info", "Office"}, {"printer-resolution", "300dpi"}, {"device-uri", "ipp://x/"},
        {"marker-levels", "50"},  {"number-up", "2"},         {"page-ranges", "1-2"},           {"fit-to-page", "true"},
        {"copies", "2"},          {"scaling", "50"},          {"sides", "two-sided-long-edge"}, {"InputSlot", "Tray2"},
    };
    // Being given does not save copies and scaling: they are dropped here too. Media appears
    // twice, and the later value, A5, is the one that counts.
    const PrinterOptions given = {{"number-up", "4"}, {"media", "Letter"}, {"copies", "3"}, {"scaling", "80"}, {"media", "A5"}};
    // Survivors of the destination come first in their old order, followed by the given options.
    const PrinterOptions expected = {
        {"printer-resolution", "300dpi"}, {"sides", "two-sided-long-edge"}, {"InputSlot", "Tray2"}, {"number-up", "4"}, {"media", "A5"},
    };
    EXPECT_EQ(JobOptions(destination, given), expected);
}

// One paper wins however it is spelt: the given one over the destination's, the user's lpoptions
// over the server's defaults.
TEST(JobOptions, OnePaperWins)
{
    struct Case {
        const char* what;
        PrinterOptions destination;
        PrinterOptions given;
        PrinterOptions serverDefaults;
        PrinterOptions expected;
    };
    // An option equal to the server's default counts as the weaker one when two spellings compete.
    // In the first case PageSize=A4 matches the default, so media=Letter must be the user's and
    // wins; the second case is the mirror image. With no rival, as in the third, the matching
    // value stays. A given paper removes both spellings from the destination but leaves sides
    // alone, and media-col counts as a paper too.
    const Case cases[] = {
        {"server PageSize, user media", {{"PageSize", "A4"}, {"media", "Letter"}}, {}, {{"PageSize", "A4"}}, {{"media", "Letter"}}},
        {"server media, user PageSize", {{"media", "iso_a4_210x297mm"}, {"PageSize", "Letter"}}, {},
         {{"media", "iso_a4_210x297mm"}}, {{"PageSize", "Letter"}}},
        {"user's PageSize equal to the server's", {{"PageSize", "A4"}}, {}, {{"PageSize", "A4"}}, {{"PageSize", "A4"}}},
        {"given over both", {{"PageSize", "A4"}, {"media", "Letter"}, {"sides", "one-sided"}}, {{"PageSize", "A5"}}, {},
         {{"sides", "one-sided"}, {"PageSize", "A5"}}},
        {"given media-col", {{"media", "Letter"}}, {{"media-col", "{media-size={x-dimension=10000 y-dimension=15000}}"}}, {},
         {{"media-col", "{media-size={x-dimension=10000 y-dimension=15000}}"}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(JobOptions(c.destination, c.given, c.serverDefaults), c.expected) << c.what;
}

TEST(JobOptions, TheJobNamesItsPaperOnce)
{
    struct Case {
        const char* what;
        PrinterOptions options;
        const char* ppdName;
        PrinterOptions serverDefaults;
        PrinterOptions expected;
    };
    // The paper is written as media unless the server has a PageSize default and the size has a
    // PPD name; then PageSize is used, as in the third case. Other spellings are removed, so a
    // stale PageRegion cannot contradict the new name. Only the size part of an old media value is
    // replaced: "A4,Tray1" becomes "iso_a4_210x297mm,Tray1", which keeps the tray.
    const Case cases[] = {
        {"media's source stays", {{"media", "A4,Tray1"}, {"PageSize", "Letter"}}, "A4", {}, {{"media", "iso_a4_210x297mm,Tray1"}}},
        {"the default paper over a stale one", {{"PageRegion", "Bogus"}, {"sides", "one-sided"}}, "A4", {},
         {{"sides", "one-sided"}, {"media", "iso_a4_210x297mm"}}},
        {"where the server has a PageSize default", {{"media", "A4"}}, "A4", {{"PageSize", "Letter"}}, {{"PageSize", "A4"}}},
        {"a size without a PPD name", {{"media", "A4"}}, "", {{"PageSize", "Letter"}}, {{"media", "iso_a4_210x297mm"}}},
    };
    for (const Case& c : cases) {
        // NamePaperOnce edits its argument in place, and the table is const, so it works on a
        // copy.
        PrinterOptions options = c.options;
        NamePaperOnce(options, "iso_a4_210x297mm", c.ppdName, c.serverDefaults);
        EXPECT_EQ(options, c.expected) << c.what;
    }
}

TEST(JobOptions, WhatTheOptionsAskOfTheLayout)
{
    struct Case {
        PrinterOptions options;
        std::string media;
        // No value means the options say nothing on the matter, which differs from false, an
        // explicit request for portrait or for one side.
        std::optional<bool> landscape;
        std::optional<bool> twoSided;
    };
    // Precedence goes by name and not by position: media beats PageSize, which beats PageRegion,
    // even where the loser is listed first. Only the part of media before the comma is the size.
    // For orientation-requested, 4 and 5 are the two landscape directions and 3 is portrait, and
    // it overrides landscape. In the same way sides overrides Duplex, so one-sided wins over
    // DuplexNoTumble.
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
    // Quotes keep a value with a space together, the comma stays inside the media value, and a
    // bare word such as landscape becomes an option with the value "true".
    EXPECT_EQ(ParsePrinterOptions("media=A4,Tray1 job-name='two words' landscape"), expected);
    EXPECT_TRUE(ParsePrinterOptions("").empty());
    // The slash separates the queue from the instance, a named set of options for the same queue.
    EXPECT_EQ(SplitDestination("KV600/draft").Queue, "KV600");
    EXPECT_EQ(SplitDestination("KV600/draft").Instance, "draft");
    EXPECT_EQ(SplitDestination("KV600").Instance, "");
}
