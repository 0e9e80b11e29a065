#pragma once
// Sizes derived from the printer snapshot and the box's settings: margins in printer pixels, the
// page column, and the estimated size of a preview image on the screen.

#include "PrevBox/geometry/PrinterMetrics.h"

#include <cstdint>

// The four margins, hundredths of an inch from the paper's edges.
struct Margins {
    std::uint8_t Left = 76;
    std::uint8_t Top = 76;
    std::uint8_t Right = 76;
    std::uint8_t Bottom = 92;
};

// Margin × resolution div 100, printer pixels.
int LeftMarginPx(const PrinterMetrics& m, const Margins& margins);
int TopMarginPx(const PrinterMetrics& m, const Margins& margins);
int RightMarginPx(const PrinterMetrics& m, const Margins& margins);
int BottomMarginPx(const PrinterMetrics& m, const Margins& margins);

// Width of one page column, printer pixels (zero or negative when nothing fits).
int PartitionWidth(const PrinterMetrics& m, const Margins& margins, int partition, int partitionGap);
// Pixels right of every page column that lie inside the printable area and clear of the next
// column: the room a full stop or comma may hang into.
int HangRoom(const PrinterMetrics& m, const Margins& margins, int partition, int partitionGap);
// Pixels below the page columns that lie inside the printable area: the room a full stop or
// comma may hang into in vertical writing.
int HangRoomDown(const PrinterMetrics& m, const Margins& margins);
// Height of one page column, printer pixels.
int PartitionHeight(const PrinterMetrics& m, const Margins& margins);

// Estimated screen size of a preview image (paper plus its 150-pixel border) at `ratio` percent.
int ImageWidth(const PrinterMetrics& m, int screenDpiX, int ratio);
int ImageHeight(const PrinterMetrics& m, int screenDpiY, int ratio);
