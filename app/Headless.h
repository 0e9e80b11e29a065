#pragma once
// The command-line modes that need no window: print a file, write it as a PDF, or write the
// paper-information report.  They return the process's exit status.  `fonts` is waited for
// before the first font is used, once the printer is known.

#include "app/CommandLine.h"
#include "platform/text/FontDatabaseStart.h"

int RunWithoutWindow(const CommandLine& line, FontDatabaseStart& fonts);
