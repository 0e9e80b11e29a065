/*
 * Answers the logical resolution of the primary screen along either axis as a whole number,
 * through one helper that both public functions call.
 */
#include "platform/desktop/Screen.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace {

enum class Axis { Across, Down };

int LogicalDpi(Axis axis)
{
    // primaryScreen needs a QGuiApplication; a console application or none at all leads to the 96
    // below.
    const QScreen* screen = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
        ? QGuiApplication::primaryScreen()
        : nullptr;
    if (!screen)
        return 96;
    const double dpi = axis == Axis::Across ? screen->logicalDotsPerInchX() : screen->logicalDotsPerInchY();
    return static_cast<int>(std::lround(dpi));
}

} // namespace

int ScreenLogPixelsX()
{
    return LogicalDpi(Axis::Across);
}

int ScreenLogPixelsY()
{
    return LogicalDpi(Axis::Down);
}
