#include "PrevBox/geometry/PageGeometry.h"

#include <algorithm>

int LeftMarginPx(const PrinterMetrics& m, const Margins& margins)
{
    return margins.Left * m.LogPixelsX / 100;
}

int TopMarginPx(const PrinterMetrics& m, const Margins& margins)
{
    return margins.Top * m.LogPixelsY / 100;
}

int RightMarginPx(const PrinterMetrics& m, const Margins& margins)
{
    return margins.Right * m.LogPixelsX / 100;
}

int BottomMarginPx(const PrinterMetrics& m, const Margins& margins)
{
    return margins.Bottom * m.LogPixelsY / 100;
}

int PartitionWidth(const PrinterMetrics& m, const Margins& margins, int partition, int partitionGap)
{
    return (m.PaperWidth - LeftMarginPx(m, margins) - RightMarginPx(m, margins) - (partition - 1) * partitionGap) /
        partition;
}

int HangRoom(const PrinterMetrics& m, const Margins& margins, int partition, int partitionGap)
{
    // The page rectangles' right edges are inside them, as in PageRect.
    const int width = PartitionWidth(m, margins, partition, partitionGap);
    const int lastRight = LeftMarginPx(m, margins) - m.UnprintableLeft + (partition - 1) * (width + partitionGap) + width;
    const int room = m.PrintableWidth - 1 - lastRight;
    return partition > 1 ? std::min(room, partitionGap - 1) : room;
}

int HangRoomDown(const PrinterMetrics& m, const Margins& margins)
{
    // The page rectangles' bottom edges are inside them, as in PageRect.
    const int bottom = TopMarginPx(m, margins) - m.UnprintableTop + PartitionHeight(m, margins);
    return m.PrintableHeight - 1 - bottom;
}

int PartitionHeight(const PrinterMetrics& m, const Margins& margins)
{
    return m.PaperHeight - TopMarginPx(m, margins) - BottomMarginPx(m, margins);
}

int ImageWidth(const PrinterMetrics& m, int screenDpiX, int ratio)
{
    return ((m.PaperWidth + 150) * screenDpiX / m.LogPixelsX) * ratio / 100;
}

int ImageHeight(const PrinterMetrics& m, int screenDpiY, int ratio)
{
    return ((m.PaperHeight + 150) * screenDpiY / m.LogPixelsY) * ratio / 100;
}
