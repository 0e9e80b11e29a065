#pragma once
// The paper-information report: the printer's printable area, resolution, scale, paper, the
// margins and the body font, as a 36-line text (UTF-8 here; the box converts it to the document
// code page).  Lines end with CR LF but the last.

#include "PrevBox/geometry/PageGeometry.h"
#include "platform/text/Font.h"

#include <string>

// Text sizes of the samples "ABCDEFGHIJ" (1) and "漢字の練習" (2) in the body font at the
// printer's resolution, printer pixels.
struct SampleMeasures {
    int Width1 = 0;
    int Height1 = 0;
    int Width2 = 0;
    int Height2 = 0;
};

// `decimalSeparator` is the user's locale's; fixed-point values have two decimals.
std::string PaperInfoReport(const PrinterMetrics& metrics, const Margins& margins, const TFont& font,
                            const SampleMeasures& samples, const std::string& decimalSeparator);
