#pragma once
// Making the window at start-up: without a usable printer there is no window, and the fatal
// error box says why.

#include "Frame/Frame.h"

#include <memory>

// The main window, or none after the fatal error box has been shown.
std::unique_ptr<TForm1> CreateMainWindow();
