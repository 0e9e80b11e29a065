#pragma once
// A PPD's own name for a paper, found by the paper's size and imageable area.  libcups names
// the sizes of a PPD queue the PWG way, and names some with no PPD keyword of their own ("..._
// borderless" for a PPD's "Letter" that prints to every edge, or for "A4.Fullbleed"), so that a
// job that must name its paper the PPD's way (the server adds a PageSize default of its own,
// which wins over media) looks the keyword up in the PPD itself.

#include <cups/cups.h>

#include <string>
#include <string_view>

// The *PageSize keyword of `ppd` (the PPD's text) whose *PaperDimension is the media's size and
// whose *ImageableArea is nearest its borders, each within a millimetre; empty for none.
std::string PpdPageSizeForMedia(std::string_view ppd, const cups_size_t& media);
