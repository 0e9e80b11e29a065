#pragma once
// The screen's logical resolution, dots per inch (96 where there is no screen).

int ScreenLogPixelsX();
int ScreenLogPixelsY();
