/*
 * Watches another object's events, turns Ctrl+wheel movement into OnStep calls and keeps those
 * events from the object.
 */
#include "Frame/WheelZoom.h"

#include <QWheelEvent>

namespace {

constexpr int Notch = 120;

} // namespace

TWheelZoom::TWheelZoom(QObject* target) : QObject(target)
{
    target->installEventFilter(this);
}

bool TWheelZoom::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Wheel)
        return QObject::eventFilter(watched, event);
    const auto* wheel = static_cast<QWheelEvent*>(event);
    if (!(wheel->modifiers() & Qt::ControlModifier))
        return false;
    const int delta = wheel->angleDelta().y();
    if ((delta > 0 && pending_ < 0) || (delta < 0 && pending_ > 0))
        pending_ = 0;
    pending_ += delta;
    // One event may hold several notches: a delta of 300 calls OnStep(1) twice and leaves 60 for
    // the next event.
    while (pending_ >= Notch || pending_ <= -Notch) {
        const int step = pending_ > 0 ? 1 : -1;
        pending_ -= step * Notch;
        if (OnStep)
            OnStep(step);
    }
    return true;
}
