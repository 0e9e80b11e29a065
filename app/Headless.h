#pragma once
// The command-line modes that need no window: print a file, write it as a PDF, or write the
// paper-information report.  They return the process's exit status.

#include "app/CommandLine.h"

int RunWithoutWindow(const CommandLine& line);
