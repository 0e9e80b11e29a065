#pragma once
// Comparing what a PDF reader draws with what the preview draws from the same recording: the
// recording replayed on white paper, the PDF rasterised by poppler or Ghostscript at the same
// resolution, and the share of one picture's ink that the other lacks.

#include "platform/drawing/Replay.h"
#include "support/Tools.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSize>

#include <algorithm>

// What the preview draws: the recording replayed at the printable corner of white paper, all in
// printer pixels.
inline QImage PreviewOnPaper(QSize paper, int printableLeft, int printableTop, const TMetafile& page)
{
    QImage image(paper, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(printableLeft, printableTop);
    Replay(page, painter);
    painter.end();
    return image;
}

// The ways a print job's PDF is read: drawn by poppler, drawn by Ghostscript (the print
// filters' interpreter), and turned into PostScript by poppler's pdftops (as older filter chains
// do, fonts converted to PostScript fonts) and then drawn by Ghostscript.
enum class Reader { Poppler, Ghostscript, PostScript };

// The first page of `pdf` at `dpi`, `size` pixels, drawn by `reader` (its files in `folder`).
inline QImage Rasterised(const QString& pdf, const QString& folder, Reader reader, int dpi, QSize size)
{
    const QString png = folder + QStringLiteral("/page.png");
    QFile::remove(png);
    const QString resolution = QString::number(dpi);
    auto ghostscript = [&](const QString& input) {
        RunTool(QStringLiteral("gs"), {QStringLiteral("-q"), QStringLiteral("-dSAFER"), QStringLiteral("-dBATCH"),
                                       QStringLiteral("-dNOPAUSE"), QStringLiteral("-sDEVICE=png16m"), QStringLiteral("-r") + resolution,
                                       QStringLiteral("-dTextAlphaBits=4"), QStringLiteral("-dGraphicsAlphaBits=4"),
                                       QStringLiteral("-dFIXEDMEDIA"), QStringLiteral("-dLastPage=1"),
                                       QStringLiteral("-g%1x%2").arg(size.width()).arg(size.height()), QStringLiteral("-o"), png,
                                       input});
    };
    switch (reader) {
    case Reader::Poppler:
        RunTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), resolution, QStringLiteral("-png"), QStringLiteral("-singlefile"),
                                             QStringLiteral("-f"), QStringLiteral("1"), pdf, folder + QStringLiteral("/page")});
        break;
    case Reader::Ghostscript:
        ghostscript(pdf);
        break;
    case Reader::PostScript: {
        const QString postScript = folder + QStringLiteral("/page.ps");
        RunTool(QStringLiteral("pdftops"), {QStringLiteral("-origpagesizes"), QStringLiteral("-l"), QStringLiteral("1"), pdf, postScript});
        ghostscript(postScript);
        break;
    }
    }
    return QImage(png).convertToFormat(QImage::Format_RGB32);
}

// The share of `a`'s dark pixels that have no ink of `b` at most one pixel away: rasterisers
// differ in anti-aliasing and by a pixel in rounding, not in where the ink is.  A reader that
// hints outlines (poppler hints CFF glyphs) snaps a thin stroke that the unhinted preview spreads
// over two grey pixels into one dark pixel, so any ink counts as a match, not only dark ink.
// Shifting a whole picture by two pixels leaves 7 to 9 per cent of its dark pixels unmatched.
inline double UnmatchedInk(const QImage& a, const QImage& b)
{
    auto dark = [](const QImage& image, int x, int y) { return qGray(image.pixel(x, y)) < 160; };
    auto someInk = [](const QImage& image, int x, int y) { return qGray(image.pixel(x, y)) < 224; };
    long long inked = 0;
    long long unmatched = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (!dark(a, x, y))
                continue;
            ++inked;
            bool matched = false;
            for (int ny = std::max(0, y - 1); ny <= std::min(b.height() - 1, y + 1) && !matched; ++ny)
                for (int nx = std::max(0, x - 1); nx <= std::min(b.width() - 1, x + 1) && !matched; ++nx)
                    matched = someInk(b, nx, ny);
            unmatched += matched ? 0 : 1;
        }
    }
    return inked == 0 ? 1.0 : static_cast<double>(unmatched) / static_cast<double>(inked);
}
