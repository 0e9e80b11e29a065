#pragma once
// What the user picked to print on: a destination and options as lp takes them.

#include <string>
#include <vector>

struct PrinterOption {
    std::string Name;
    std::string Value;
    bool operator==(const PrinterOption&) const = default;
};
using PrinterOptions = std::vector<PrinterOption>;

struct PrinterChoice {
    std::string Destination; // "queue" or "queue/instance"; empty: the default destination
    PrinterOptions Options;  // given explicitly (lp's -o), a later one of a name winning
    bool operator==(const PrinterChoice&) const = default;
};

// Options in lp's syntax ("media=A4 sides=two-sided-long-edge landscape"), parsed as lp parses
// them (cupsParseOptions): quoting, and a name alone as "name=true".
PrinterOptions ParsePrinterOptions(const std::string& text);

// The value of the last option of that name; nullptr when there is none.
const std::string* FindOption(const PrinterOptions& options, const std::string& name);
// Sets an option, replacing one of the same name.
void SetOption(PrinterOptions& options, const std::string& name, const std::string& value);

// A destination's queue and instance ("queue/instance"; no instance: empty).
struct DestinationName {
    std::string Queue;
    std::string Instance;
};
DestinationName SplitDestination(const std::string& destination);

// Asks for landscape (orientation-requested 4, as CUPS turns the page) or portrait (3), in place of
// any other way the options asked.
void SetLandscape(PrinterOptions& options, bool landscape);

// The choice that picks `destination`, keeping the orientation but not the paper of `current`
// (papers differ between printers).
PrinterChoice WithPrinter(const PrinterChoice& current, const std::string& destination);
// The choice with the paper `media` (a PWG name).
PrinterChoice WithPaper(const PrinterChoice& current, const std::string& media);
// The choice in portrait or landscape.
PrinterChoice WithOrientation(const PrinterChoice& current, bool landscape);
