#pragma once
// PrinterMetrics: one snapshot of the printer, in printer pixels, and the minimum margins and
// millimetre sizes derived from it.

#include "platform/printer/PrinterDevice.h"

#include <cstdint>

class TPrinter;

struct PrinterMetrics {
    int LogPixelsX = 0;        // dots per inch
    int LogPixelsY = 0;
    int PrintableWidth = 0;    // printer pixels
    int PrintableHeight = 0;
    int PaperWidth = 0;
    int PaperHeight = 0;
    int UnprintableLeft = 0;
    int UnprintableTop = 0;
    int UnprintableRight = 0;
    int UnprintableBottom = 0;
    std::uint8_t MinLeftMargin = 0; // hundredths of an inch
    std::uint8_t MinTopMargin = 0;
    std::uint8_t MinRightMargin = 0;
    std::uint8_t MinBottomMargin = 0;
    int ScalePercent = 100;    // the driver's scale, percent
    double PrintableWidthMm = 0; // millimetres, scaled by ScalePercent
    double PrintableHeightMm = 0;
    double PaperWidthMm = 0;
    double PaperHeightMm = 0;

    bool operator==(const PrinterMetrics&) const = default;
};

// A border of `border` pixels at `dpi` in hundredths of an inch, rounded up.  Borders of 2.56
// inches or more do not fit the byte and give 255.
std::uint8_t MinMargin(int border, int dpi);
// p / d × 25.4, then scaled by the driver's percentage.
double Millimetres(int pixels, int dpi, int scalePercent);

// The snapshot of a device context.
PrinterMetrics MetricsOf(const PrinterDeviceContext& dc);
// Takes a new look at the printer and returns its snapshot.
PrinterMetrics ReadPrinterMetrics(TPrinter& printer);
