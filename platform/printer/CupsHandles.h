#pragma once
// libcups's destination and destination-information objects, freed with their owners.

#include <cups/cups.h>

#include <memory>

struct CupsDestDeleter {
    void operator()(cups_dest_t* dest) const { cupsFreeDests(1, dest); }
};
struct CupsDestInfoDeleter {
    void operator()(cups_dinfo_t* info) const { cupsFreeDestInfo(info); }
};
using CupsDest = std::unique_ptr<cups_dest_t, CupsDestDeleter>;
using CupsDestInfo = std::unique_ptr<cups_dinfo_t, CupsDestInfoDeleter>;
