/*
 * Parses and edits option lists and derives new printer choices from a current one. The With
 * functions work on copies, leaving the current choice untouched. Lists may hold a name twice;
 * lookup takes the last, while setting leaves just one.
 */
#include "platform/printer/PrinterChoice.h"

#include "platform/printer/JobOptions.h"

#include <cups/cups.h>

#include <algorithm>

PrinterOptions ParsePrinterOptions(const std::string& text)
{
    cups_option_t* parsed = nullptr;
    const int count = cupsParseOptions(text.c_str(), 0, &parsed);
    PrinterOptions options;
    // The strings are copied before cupsFreeOptions releases the parsed array.
    for (int i = 0; i < count; ++i)
        options.push_back({parsed[i].name, parsed[i].value});
    cupsFreeOptions(count, parsed);
    return options;
}

const std::string* FindOption(const PrinterOptions& options, const std::string& name)
{
    // The result points into the list, so it holds only until the list changes.
    const auto found = std::find_if(options.rbegin(), options.rend(), [&](const PrinterOption& option) { return option.Name == name; });
    return found == options.rend() ? nullptr : &found->Value;
}

void SetOption(PrinterOptions& options, const std::string& name, const std::string& value)
{
    // Erasing comes first, so name and value must not refer to elements of this same list.
    std::erase_if(options, [&](const PrinterOption& option) { return option.Name == name; });
    options.push_back({name, value});
}

DestinationName SplitDestination(const std::string& destination)
{
    // Splits at the first slash: "office/draft" gives "office" and "draft".
    const size_t slash = destination.find('/');
    if (slash == std::string::npos)
        return {destination, {}};
    return {destination.substr(0, slash), destination.substr(slash + 1)};
}

void SetLandscape(PrinterOptions& options, bool landscape)
{
    // A leftover "landscape" would otherwise travel beside orientation-requested and could
    // contradict it.
    std::erase_if(options, [](const PrinterOption& option) { return option.Name == "landscape"; });
    SetOption(options, "orientation-requested", landscape ? "4" : "3");
}

namespace {

void DropPaper(PrinterOptions& options)
{
    std::erase_if(options, [](const PrinterOption& option) { return NamesPaper(option.Name); });
}

} // namespace

PrinterChoice WithPrinter(const PrinterChoice& current, const std::string& destination)
{
    PrinterChoice choice{destination, current.Options};
    DropPaper(choice.Options);
    return choice;
}

PrinterChoice WithPaper(const PrinterChoice& current, const std::string& media)
{
    PrinterChoice choice = current;
    DropPaper(choice.Options);
    // DropPaper has removed every media option, so appending cannot create a duplicate.
    choice.Options.push_back({"media", media});
    return choice;
}

PrinterChoice WithOrientation(const PrinterChoice& current, bool landscape)
{
    PrinterChoice choice = current;
    SetLandscape(choice.Options, landscape);
    return choice;
}
