#pragma once
// One print job as the printer object hands it to a backend: pages recorded in printer pixels
// with the printable area's corner as origin, then finished (handed over whole) or cancelled.

#include "platform/drawing/Metafile.h"

#include <string>

class PrintJob {
public:
    virtual ~PrintJob() = default;
    virtual void AddPage(const TMetafile& page) = 0;
    // The next page begins a part of the job named `title` (one file of several), which the
    // document's outline shows.
    virtual void BeginPart(const std::string& title) = 0;
    // The next page holds a heading `title` at `level` (1 the largest), which the outline shows
    // under the part it is in.
    virtual void MarkHeading(int level, const std::string& title) = 0;
    // Hands the whole job to the print system; throws on failure, leaving nothing behind.
    // Returns the print system's name of the job as lp shows it ("QUEUE-123"), or nothing when
    // no print system took it (a file).
    virtual std::string Finish() = 0;
    // Drops the job; nothing of it comes out of the printer.
    virtual void Cancel() = 0;
};
