#include "PrevBox/geometry/PrinterMetrics.h"

#include "platform/Exception.h"
#include "platform/Units.h"
#include "platform/printer/Printer.h"

std::uint8_t MinMargin(int border, int dpi)
{
    const int hundredths = 100 * border;
    const int result = hundredths / dpi + (hundredths % dpi != 0 ? 1 : 0);
    if (result > 255)
        return 255;
    return static_cast<std::uint8_t>(result);
}

double Millimetres(int pixels, int dpi, int scalePercent)
{
    const double millimetres = static_cast<double>(pixels) / dpi * MillimetresPerInch;
    return scalePercent * millimetres / 100;
}

PrinterMetrics MetricsOf(const PrinterDeviceContext& dc)
{
    // Every size is divided by the resolution: a printer that reports none cannot be laid out for.
    if (GetDeviceCaps(dc, LOGPIXELSX) <= 0 || GetDeviceCaps(dc, LOGPIXELSY) <= 0)
        throw Exception("プリンタ " + dc.Name + " の解像度を読めません");
    PrinterMetrics m;
    m.LogPixelsX = GetDeviceCaps(dc, LOGPIXELSX);
    m.LogPixelsY = GetDeviceCaps(dc, LOGPIXELSY);
    m.PrintableWidth = GetDeviceCaps(dc, HORZRES);
    m.PrintableHeight = GetDeviceCaps(dc, VERTRES);
    m.PaperWidth = GetDeviceCaps(dc, PHYSICALWIDTH);
    m.PaperHeight = GetDeviceCaps(dc, PHYSICALHEIGHT);
    m.UnprintableLeft = GetDeviceCaps(dc, PHYSICALOFFSETX);
    m.UnprintableTop = GetDeviceCaps(dc, PHYSICALOFFSETY);
    m.UnprintableRight = m.PaperWidth - m.PrintableWidth - m.UnprintableLeft;
    m.UnprintableBottom = m.PaperHeight - m.PrintableHeight - m.UnprintableTop;

    m.MinLeftMargin = MinMargin(m.UnprintableLeft, m.LogPixelsX);
    m.MinTopMargin = MinMargin(m.UnprintableTop, m.LogPixelsY);
    m.MinRightMargin = MinMargin(m.UnprintableRight, m.LogPixelsX);
    m.MinBottomMargin = MinMargin(m.UnprintableBottom, m.LogPixelsY);

    m.ScalePercent = (dc.DevMode.dmFields & DM_SCALE) ? dc.DevMode.dmScale : 100;

    m.PrintableWidthMm = Millimetres(m.PrintableWidth, m.LogPixelsX, m.ScalePercent);
    m.PrintableHeightMm = Millimetres(m.PrintableHeight, m.LogPixelsY, m.ScalePercent);
    m.PaperWidthMm = Millimetres(m.PaperWidth, m.LogPixelsX, m.ScalePercent);
    m.PaperHeightMm = Millimetres(m.PaperHeight, m.LogPixelsY, m.ScalePercent);
    return m;
}

PrinterMetrics ReadPrinterMetrics(TPrinter& printer)
{
    return MetricsOf(printer.Refresh());
}
