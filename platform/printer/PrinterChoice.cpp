#include "platform/printer/PrinterChoice.h"

#include <cups/cups.h>

#include <algorithm>

PrinterOptions ParsePrinterOptions(const std::string& text)
{
    cups_option_t* parsed = nullptr;
    const int count = cupsParseOptions(text.c_str(), 0, &parsed);
    PrinterOptions options;
    for (int i = 0; i < count; ++i)
        options.push_back({parsed[i].name, parsed[i].value});
    cupsFreeOptions(count, parsed);
    return options;
}

const std::string* FindOption(const PrinterOptions& options, const std::string& name)
{
    const auto found = std::find_if(options.rbegin(), options.rend(), [&](const PrinterOption& option) { return option.Name == name; });
    return found == options.rend() ? nullptr : &found->Value;
}

void SetOption(PrinterOptions& options, const std::string& name, const std::string& value)
{
    std::erase_if(options, [&](const PrinterOption& option) { return option.Name == name; });
    options.push_back({name, value});
}

DestinationName SplitDestination(const std::string& destination)
{
    const size_t slash = destination.find('/');
    if (slash == std::string::npos)
        return {destination, {}};
    return {destination.substr(0, slash), destination.substr(slash + 1)};
}
