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
// placing, mirroring, borders); given explicitly, the command line refuses them, but for
// page-ranges, which the device context takes for the sheets it prints (never passed to CUPS).
// Copies are never passed (the program makes them, collated), nor scaling (the report's scale
// factor).
// One paper wins, whatever option names it: a given one over all of the destination's, and of the
// destination's the user's own (lpoptions) over the server's defaults (`serverDefaults`: the
// paper options that the server's own defaults give, as the destination spells them).
PrinterOptions JobOptions(const PrinterOptions& destination, const PrinterOptions& given,
                          const PrinterOptions& serverDefaults = {});

// Whether an option names a paper: media or media-col, or the PPD's PageSize or PageRegion.
bool NamesPaper(const std::string& option);
// Leaves one option naming the paper, the paper `pwgName` (`ppdName` in a PPD's words, empty when
// it has none): "media", or PageSize (and PageRegion) where the server has defaults of those, as
// the server would add its own to a job without them.  What a media option gave after the size
// (",Tray1", a source or type) stays in a media option.
void NamePaperOnce(PrinterOptions& options, const std::string& pwgName, const std::string& ppdName,
                   const PrinterOptions& serverDefaults);
// The paper asked for: "media" without a source after a comma ("A4,Tray1"), else the PPD's
// PageSize, else its PageRegion; empty when none is.
std::string RequestedMedia(const PrinterOptions& options);
// Whether landscape is asked for (orientation-requested 4 or 5, lp's "landscape"); nothing when
// the options do not say.
std::optional<bool> RequestedLandscape(const PrinterOptions& options);
// Whether printing on both sides is asked for (sides, or the PPD's Duplex); nothing when the
// options do not say.
std::optional<bool> RequestedTwoSided(const PrinterOptions& options);
