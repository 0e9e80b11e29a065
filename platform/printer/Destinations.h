#pragma once
// The print system's destinations, and a look at one that gives up on a printer that does not
// answer.

#include "platform/printer/PrinterDevice.h"

#include <chrono>
#include <optional>
#include <string>
#include <vector>

struct DestinationEntry {
    std::string Name; // "queue" or "queue/instance"
    bool IsDefault;
};

// Every destination CUPS knows (queues, their instances, printers found on the network), the
// default first, then by name.  None when CUPS cannot be reached, and `problem` (when given)
// then says why.
std::vector<DestinationEntry> ListDestinations(std::string* problem = nullptr);

// A paper a destination offers: its PWG name for the media option, and its name for people.
struct PaperEntry {
    std::string Media; // "iso_a4_210x297mm"
    std::string Label; // "A4"
};

// How long a printer may take to answer while the user waits for it (a choice in the menus, the
// papers of the 用紙 menu, each printer of --list-printers).
inline constexpr std::chrono::seconds PrinterAnswerLimit(5);

// Reads a destination as the CUPS backend's Open does, waiting at most `limit`: nothing when it
// has not answered by then (the look goes on out of sight and its result is dropped).  Throws
// what Open throws.
std::optional<PrinterDeviceContext> OpenWithin(const PrinterChoice& choice, std::chrono::milliseconds limit);
// The destinations, waiting at most `limit` as OpenWithin does; throws Exception when CUPS cannot
// be reached.
std::optional<std::vector<DestinationEntry>> ListDestinationsWithin(std::chrono::milliseconds limit);
// The papers a destination offers, in its own order, waiting at most `limit` as OpenWithin does.
std::optional<std::vector<PaperEntry>> PapersWithin(const std::string& destination, std::chrono::milliseconds limit);
