#pragma once
// kamiview --list-printers: each destination with its paper, printable area, margins and
// resolution, the default first and marked; one that has not answered within three seconds is
// said not to answer.

// Throws Exception when CUPS cannot be reached or does not answer.
void ListPrinters();
