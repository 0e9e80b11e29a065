#pragma once
// Pages written into a PDF file at a printer's paper size and resolution: one printer pixel is
// one unit of the page, and each page recording is replayed unscaled at the printable area's
// corner.  Text is written as text with the fonts embedded.

#include "platform/Metafile.h"
#include "platform/PrinterDevice.h"

#include <QPainter>
#include <QPrinter>
#include <QString>

class PdfPages {
public:
    PdfPages(const QString& path, const PrinterDeviceContext& device, const QString& title);
    void AddPage(const TMetafile& page);
    // Completes the file (after at least one page); throws when it could not be written.
    void Finish();

private:
    PrinterDeviceContext device_;
    QPrinter printer_;
    QPainter painter_;
    int pages_ = 0;
};
