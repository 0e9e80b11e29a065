#pragma once
// The options a print job carries, and what they ask of the layout, worked out from the
// destination's own options (the server's defaults and the user's lpoptions) and those the user
// gave explicitly.

#include "platform/printer/PrinterChoice.h"

#include <optional>
#include <string>

// The job's options: the destination's, then the given ones over them.  Of the destination's,
// those that describe the printer rather than a job are left out, and so are those that would
// make the print differ from the preview (several pages a side, page ranges, fitting, scaling,
// placing, mirroring, borders); given explicitly, these are passed and the user owns the result.
// Copies are never passed (the program makes them, collated), nor scaling (the report's scale
// factor).
PrinterOptions JobOptions(const PrinterOptions& destination, const PrinterOptions& given);

// Whether an option names a paper: media, or the PPD's PageSize or PageRegion.
bool NamesPaper(const std::string& option);
// The paper asked for: "media" without a source after a comma ("A4,Tray1"), else the PPD's
// PageSize, else its PageRegion; empty when none is.
std::string RequestedMedia(const PrinterOptions& options);
// Whether landscape is asked for (orientation-requested 4 or 5, lp's "landscape"); nothing when
// the options do not say.
std::optional<bool> RequestedLandscape(const PrinterOptions& options);
// Whether printing on both sides is asked for (sides, or the PPD's Duplex); nothing when the
// options do not say.
std::optional<bool> RequestedTwoSided(const PrinterOptions& options);
