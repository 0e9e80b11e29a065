#pragma once
// Making the window at start-up: without a usable printer there is no window, and the fatal
// error box says why; the saved settings it starts with.

#include "Frame/Frame.h"
#include "app/CommandLine.h"

#include <memory>

// The main window, or none after the fatal error box has been shown.
std::unique_ptr<TForm1> CreateMainWindow();

// The saved settings the window starts with: what the command line asks for itself (-P and -o,
// --encoding) is left out of them, and its typesetting options (--kinsoku, --grid, --grid-lines,
// --vertical)
// are added to them.
SavedSettings SettingsForStart(const CommandLine& line);
