#include "platform/printer/JobOptions.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

// Options that would make the print differ from the preview: never taken from the destination.
constexpr std::array<std::string_view, 10> NotFromDestination = {
    "number-up", "number-up-layout", "page-ranges",   "page-set", "fit-to-page",
    "print-scaling", "natural-scaling", "position", "mirror", "page-border"};

// Options the program handles itself, passed in no case.
bool OwnedByTheProgram(const std::string& name)
{
    return name == "copies" || name == "scaling";
}

// The destination's attributes that describe the printer, not a job (printer-resolution is a
// job's option).
bool DescribesThePrinter(const std::string& name)
{
    return (name.starts_with("printer-") && name != "printer-resolution") || name.starts_with("marker-") ||
           name == "device-uri";
}

} // namespace

// The options that name a paper, the first one that is given winning.
constexpr std::array<const char*, 3> PaperOptions = {"media", "PageSize", "PageRegion"};

bool NamesPaper(const std::string& option)
{
    return std::find(PaperOptions.begin(), PaperOptions.end(), option) != PaperOptions.end() || option == "media-col";
}

PrinterOptions JobOptions(const PrinterOptions& destination, const PrinterOptions& given, const PrinterOptions& serverDefaults)
{
    const bool paperGiven = std::any_of(given.begin(), given.end(), [](const PrinterOption& o) { return NamesPaper(o.Name); });
    // Of the destination's papers, the user's own (lpoptions) beat the server's defaults.
    auto serverDefault = [&](const PrinterOption& option) {
        const std::string* value = FindOption(serverDefaults, option.Name);
        return value && *value == option.Value;
    };
    const bool userPaper = std::any_of(destination.begin(), destination.end(),
                                       [&](const PrinterOption& o) { return NamesPaper(o.Name) && !serverDefault(o); });
    PrinterOptions options;
    for (const PrinterOption& option : destination) {
        bool changesThePrint = false;
        for (std::string_view name : NotFromDestination)
            changesThePrint = changesThePrint || option.Name == name;
        const bool paperOverruled = NamesPaper(option.Name) && (paperGiven || (userPaper && serverDefault(option)));
        if (!changesThePrint && !paperOverruled && !OwnedByTheProgram(option.Name) && !DescribesThePrinter(option.Name))
            SetOption(options, option.Name, option.Value);
    }
    for (const PrinterOption& option : given) {
        if (!OwnedByTheProgram(option.Name))
            SetOption(options, option.Name, option.Value);
    }
    return options;
}

void NamePaperOnce(PrinterOptions& options, const std::string& pwgName, const std::string& ppdName,
                   const PrinterOptions& serverDefaults)
{
    // What follows the size in a media option (",Tray1", a source or type) stays.
    const std::string* media = FindOption(options, "media");
    const size_t comma = media ? media->find(',') : std::string::npos;
    const std::string rest = comma == std::string::npos ? std::string() : media->substr(comma);
    std::erase_if(options, [](const PrinterOption& option) { return NamesPaper(option.Name); });
    // The server adds its defaults for what a job leaves out, and a PPD's PageSize wins over
    // media: where the server has one, the job names the paper that way.
    bool namedTheServersWay = false;
    for (const char* ppdOption : {"PageSize", "PageRegion"}) {
        if (!ppdName.empty() && FindOption(serverDefaults, ppdOption)) {
            SetOption(options, ppdOption, ppdName);
            namedTheServersWay = true;
        }
    }
    if (!namedTheServersWay)
        SetOption(options, "media", pwgName + rest);
    else if (!rest.empty())
        SetOption(options, "media", pwgName + rest);
}

std::string RequestedMedia(const PrinterOptions& options)
{
    for (const char* name : PaperOptions) {
        if (const std::string* value = FindOption(options, name); value && !value->empty())
            return value->substr(0, value->find(','));
    }
    return {};
}

std::optional<bool> RequestedLandscape(const PrinterOptions& options)
{
    if (const std::string* orientation = FindOption(options, "orientation-requested"))
        return *orientation == "4" || *orientation == "5";
    if (const std::string* landscape = FindOption(options, "landscape"))
        return *landscape != "false" && *landscape != "no" && *landscape != "off";
    return std::nullopt;
}

std::optional<bool> RequestedTwoSided(const PrinterOptions& options)
{
    if (const std::string* sides = FindOption(options, "sides"))
        return sides->starts_with("two-sided");
    if (const std::string* duplex = FindOption(options, "Duplex"))
        return *duplex != "None";
    return std::nullopt;
}
