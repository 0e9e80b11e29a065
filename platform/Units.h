#pragma once
// The units the print path converts between.  Each place keeps its own order of operations
// (the report's figures depend on it); these only give the numbers their names.

inline constexpr double MillimetresPerInch = 25.4;
inline constexpr int PointsPerInch = 72;
inline constexpr int HundredthsMmPerInch = 2540;
inline constexpr double CentimetresPerInch = 2.54; // dots per centimetre × this = dots per inch
