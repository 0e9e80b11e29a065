#pragma once
// The printer's device context: every figure the layout asks of a printer, read together from one
// look at the print system so that they add up (paper = unprintable left + printable + right).

#include "platform/pdf/PdfPaper.h"
#include "platform/printer/PrinterChoice.h"
#include "platform/printer/SheetRanges.h"

#include <string>

// Indexes of GetDeviceCaps.
enum DeviceCapIndex {
    HORZSIZE = 4,         // printable width, whole millimetres
    VERTSIZE = 6,         // printable height, whole millimetres
    HORZRES = 8,          // printable width, device pixels
    VERTRES = 10,         // printable height, device pixels
    LOGPIXELSX = 88,      // dots per inch across
    LOGPIXELSY = 90,      // dots per inch down
    PHYSICALWIDTH = 110,  // paper width, device pixels
    PHYSICALHEIGHT = 111, // paper height, device pixels
    PHYSICALOFFSETX = 112, // unprintable left border, device pixels
    PHYSICALOFFSETY = 113, // unprintable top border, device pixels
};

// The device-mode block: only the driver's scale factor is of interest here.
inline constexpr unsigned DM_SCALE = 0x10;
struct DEVMODE {
    unsigned dmFields = 0;
    short dmScale = 0; // percent, valid when dmFields has DM_SCALE
};

struct PrinterDeviceContext {
    std::string Name; // the print system's name of the printer ("queue" or "queue/instance")
    int LogPixelsX = 0;
    int LogPixelsY = 0;
    int HorzRes = 0;
    int VertRes = 0;
    int PhysicalWidth = 0;
    int PhysicalHeight = 0;
    int PhysicalOffsetX = 0;
    int PhysicalOffsetY = 0;
    int HorzSize = 0;
    int VertSize = 0;
    DEVMODE DevMode;
    std::string Paper;         // the PWG name of the paper ("iso_a4_210x297mm")
    std::string PaperNotice;   // why Paper is the default one instead of the paper the options named
    PrinterOptions JobOptions; // what a job laid out for this context carries
    bool TwoSided = false;     // such a job prints on both sides of the paper
    SheetRanges Sheets;        // which sheets of a job are printed (page-ranges); every one by default
};

// The value of one index; 0 for an index the context does not know.
int GetDeviceCaps(const PrinterDeviceContext& dc, int index);

// A device context from a paper and imageable area given in hundredths of a millimetre, at the
// given resolution: each edge is converted once, so the borders add up exactly.
PrinterDeviceContext DeviceContextFromMedia(const std::string& name, int dpiX, int dpiY, int paperWidth,
                                            int paperLength, int left, int top, int right, int bottom);

// The paper of a device context, as a PDF of its pages needs it.
PdfPaper PdfPaperOf(const PrinterDeviceContext& dc);
