/*
 * Turns page recordings into one PDF on paper of the printer's size. The constructor only
 * configures the writer. The first AddPage opens the file, each later one starts a new page, and
 * Finish closes it, so Finish without a page throws because the painter was never begun.
 */
#include "platform/PdfPages.h"

#include "platform/Exception.h"
#include "platform/Replay.h"

#include <QPageSize>

PdfPages::PdfPages(const QString& path, const PrinterDeviceContext& device, const QString& title)
    : device_(device), printer_(QPrinter::HighResolution)
{
    printer_.setOutputFormat(QPrinter::PdfFormat);
    printer_.setOutputFileName(path);
    printer_.setDocName(title);
    printer_.setCreator(QStringLiteral("Kamiview"));
    printer_.setResolution(device.LogPixelsX);
    // Pixels over dots per inch: 4960 pixels at 600 dpi are about 8.27 inches.
    const QSizeF paperInches(static_cast<double>(device.PhysicalWidth) / device.LogPixelsX,
                             static_cast<double>(device.PhysicalHeight) / device.LogPixelsY);
    printer_.setPageSize(QPageSize(paperInches, QPageSize::Inch));
    printer_.setPageOrientation(QPageLayout::Portrait);
    // The whole paper is the page; recordings are placed at the printable area's corner.
    printer_.setFullPage(true);
}

void PdfPages::AddPage(const TMetafile& page)
{
    if (pages_ == 0) {
        if (!painter_.begin(&printer_))
            throw Exception("印刷用の PDF ファイルを作れません: " + printer_.outputFileName().toStdString());
    } else if (!printer_.newPage()) {
        throw Exception("印刷用の PDF ファイルに書き込めません: " + printer_.outputFileName().toStdString());
    }
    ++pages_;
    painter_.save();
    // PDF units are points; scale so that one unit is one printer pixel.
    const double scaleX = static_cast<double>(printer_.logicalDpiX()) / device_.LogPixelsX;
    // The resolution was set from LogPixelsX alone, so a 600 by 300 dpi device gets a vertical
    // scale of 2.
    const double scaleY = static_cast<double>(printer_.logicalDpiY()) / device_.LogPixelsY;
    painter_.scale(scaleX, scaleY);
    // Comes after the scale so that the offset counts in printer pixels.
    painter_.translate(device_.PhysicalOffsetX, device_.PhysicalOffsetY);
    Replay(page, painter_);
    painter_.restore();
}

void PdfPages::Finish()
{
    if (!painter_.end())
        throw Exception("印刷用の PDF ファイルに書き込めません: " + printer_.outputFileName().toStdString());
}
