/*
 * Turns a sheet and its unprintable margins, given in hundredths of a millimetre, into device
 * pixels, and answers capability queries from the result. DeviceContextFromMedia works the figures
 * out once; GetDeviceCaps and PdfPaperOf just read them back from the context they are handed.
 */
#include "platform/printer/PrinterDevice.h"

#include "platform/Units.h"

#include <cmath>

namespace {

// Rounds to the nearest pixel: 21000 (210 mm) at 600 dpi is 4960.6, so 4961.
int HundredthsMmToPixels(int hundredthsMm, int dpi)
{
    return static_cast<int>(std::lround(static_cast<double>(hundredthsMm) * dpi / HundredthsMmPerInch));
}

int PixelsToWholeMm(int pixels, int dpi)
{
    return static_cast<int>(std::lround(pixels * MillimetresPerInch / dpi));
}

} // namespace

int GetDeviceCaps(const PrinterDeviceContext& dc, int index)
{
    switch (index) {
    case HORZSIZE: return dc.HorzSize;
    case VERTSIZE: return dc.VertSize;
    case HORZRES: return dc.HorzRes;
    case VERTRES: return dc.VertRes;
    case LOGPIXELSX: return dc.LogPixelsX;
    case LOGPIXELSY: return dc.LogPixelsY;
    case PHYSICALWIDTH: return dc.PhysicalWidth;
    case PHYSICALHEIGHT: return dc.PhysicalHeight;
    case PHYSICALOFFSETX: return dc.PhysicalOffsetX;
    case PHYSICALOFFSETY: return dc.PhysicalOffsetY;
    default: return 0;
    }
}

PrinterDeviceContext DeviceContextFromMedia(const std::string& name, int dpiX, int dpiY, int paperWidth,
                                            int paperLength, int left, int top, int right, int bottom)
{
    PrinterDeviceContext dc;
    dc.Name = name;
    dc.LogPixelsX = dpiX;
    dc.LogPixelsY = dpiY;
    dc.PhysicalWidth = HundredthsMmToPixels(paperWidth, dpiX);
    dc.PhysicalHeight = HundredthsMmToPixels(paperLength, dpiY);
    dc.PhysicalOffsetX = HundredthsMmToPixels(left, dpiX);
    dc.PhysicalOffsetY = HundredthsMmToPixels(top, dpiY);
    // The printable width is what the two borders leave, not a rounding of its own: 4961 - 100 -
    // 100 = 4761, so the three parts sum to the paper width.
    dc.HorzRes = dc.PhysicalWidth - dc.PhysicalOffsetX - HundredthsMmToPixels(right, dpiX);
    dc.VertRes = dc.PhysicalHeight - dc.PhysicalOffsetY - HundredthsMmToPixels(bottom, dpiY);
    // Taken from the rounded pixels: 4761 at 600 dpi is 201.55 mm, given as 202.
    dc.HorzSize = PixelsToWholeMm(dc.HorzRes, dpiX);
    dc.VertSize = PixelsToWholeMm(dc.VertRes, dpiY);
    return dc;
}

PdfPaper PdfPaperOf(const PrinterDeviceContext& dc)
{
    return {dc.LogPixelsX, dc.LogPixelsY, dc.PhysicalWidth, dc.PhysicalHeight, dc.PhysicalOffsetX, dc.PhysicalOffsetY};
}
