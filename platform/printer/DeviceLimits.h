#pragma once
// What a printer's figures must be for the layout to use them: a resolution, a paper and a
// printable area of sizes real printers have, within the layout's 32-bit pixel arithmetic.  A
// figure outside them (from an option, lpoptions or the printer's own answer) is said, never
// laid out.

#include <cups/cups.h>

#include <string>

inline constexpr int MinResolution = 10;    // dots per inch
inline constexpr int MaxResolution = 10000;
inline constexpr int MaxPaperSide = 1000000; // hundredths of a millimetre: 10 m of roll paper
inline constexpr int MinScaling = 1;         // percent, as lp's scaling option takes it
inline constexpr int MaxScaling = 800;

// Throws Exception naming `printer` when the resolution or the paper and its borders are outside
// the limits, or leave no printable area.
void CheckDeviceFigures(const std::string& printer, int dpiX, int dpiY, const cups_size_t& media);

// The scaling option's percentage; throws Exception when it is no whole number within the limits.
int ScalingPercent(const std::string& printer, const std::string& value);
