#pragma once
// Showing the main window and waiting until its start-up report is on screen.

#include "Frame/Frame.h"

#include <QSignalSpy>

// Whether the window started (report shown, or failed with a message) within the time.
inline bool ShowUntilStarted(TForm1& form, int milliseconds = 10000)
{
    QSignalSpy started(&form, &TForm1::Started);
    form.show();
    return !started.isEmpty() || started.wait(milliseconds);
}
