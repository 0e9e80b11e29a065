#pragma once
// The picture of one sheet lying on its paper, as the preview shows it: a grey drop shadow, the
// white paper, the printable area outlined with dots and the sheet recording in it, with a border
// of 50 printer pixels all round that stays transparent.

#include "PrevBox/geometry/PrinterMetrics.h"
#include "platform/drawing/Metafile.h"
#include "platform/printer/PrinterDevice.h"

#include <memory>

inline constexpr TColor PreviewShadowColor = clGray; // red, green and blue 128

// (PaperWidth + 150) x (PaperHeight + 150) printer pixels.
std::shared_ptr<TMetafile> ComposePreviewPicture(const PrinterMetrics& metrics, std::shared_ptr<const TMetafile> sheet);

struct DisplaySize {
    int Width = 0;
    int Height = 0;
    bool operator==(const DisplaySize&) const = default;
};

// The picture's size on the screen: its size in hundredths of a millimetre from the device's
// millimetre and pixel sizes, then in screen pixels at `screenDpi`, then at `ratio` percent.
DisplaySize PreviewDisplaySize(const PrinterMetrics& metrics, const PrinterDeviceContext& device, int screenDpi,
                               int ratio);
