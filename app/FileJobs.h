#pragma once
// The command line's FILEs without a window: printed or written as one job, counted, checked.
// Each FILE is read whole first (standard input can be read once), in its own encoding or the
// one --encoding names.

#include "app/CommandLine.h"

class TDocumentModel;

// The name standard input goes by in the header and the job's title.
inline const char* const StandardInputName = "標準入力";

// The FILEs as one job on the current printer: collated copies of them all, each file from a new
// sheet (a front on both sides) with its own header, page numbers and encoding, and an outline
// entry a file.  A file with nothing to print is left out and said, and so is a count of the
// characters no face has; a file that cannot be read is said with its reason and left out, and
// `allRead` is then false.  The number of files printed: 0 when none has anything to print.
int PrintFiles(TDocumentModel& document, const CommandLine& line, bool& allRead);

// PAGES SHEETS FILE a line on standard output, as wc writes its counts, and a total line for
// several files; false when a file could not be read or a file with text laid out to no page
// (each said on standard error).
bool WriteCounts(TDocumentModel& document, const CommandLine& line);

// FILE:LINE:COLUMN: U+XXXX C on standard output for every character no face has, as compilers
// place their messages; 3 when there is any, else 0; 1 when a file could not be read.
int CheckFiles(const CommandLine& line);
