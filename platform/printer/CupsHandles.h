#pragma once
// libcups's destination and destination-information objects, freed with their owners, and a
// destination looked up by its name.

#include "platform/printer/PrinterChoice.h"

#include <cups/cups.h>

#include <memory>
#include <string>

struct CupsDestDeleter {
    void operator()(cups_dest_t* dest) const { cupsFreeDests(1, dest); }
};
struct CupsDestInfoDeleter {
    void operator()(cups_dinfo_t* info) const { cupsFreeDestInfo(info); }
};
using CupsDest = std::unique_ptr<cups_dest_t, CupsDestDeleter>;
using CupsDestInfo = std::unique_ptr<cups_dinfo_t, CupsDestInfoDeleter>;

// The destination "queue" or "queue/instance" with its options (lpoptions included), or the
// default one for an empty name; empty when CUPS knows none.
inline CupsDest NamedDest(const std::string& destination)
{
    const DestinationName name = SplitDestination(destination);
    return CupsDest(cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.Queue.empty() ? nullptr : name.Queue.c_str(),
                                     name.Instance.empty() ? nullptr : name.Instance.c_str()));
}
