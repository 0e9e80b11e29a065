/*
 * Gives the primary screen's logical dots per inch for each axis, rounded to a whole number, or 96
 * when there is no screen.
 */
#include "platform/Screen.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace {

int LogicalDpi(bool horizontal)
{
    // The cast is null without an application object or with a non-GUI one, and then no screen is
    // asked for.
    const QScreen* screen = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
        ? QGuiApplication::primaryScreen()
        : nullptr;
    if (!screen)
        return 96;
    const double dpi = horizontal ? screen->logicalDotsPerInchX() : screen->logicalDotsPerInchY();
    return static_cast<int>(std::lround(dpi));
}

} // namespace

int ScreenLogPixelsX()
{
    return LogicalDpi(true);
}

int ScreenLogPixelsY()
{
    return LogicalDpi(false);
}
