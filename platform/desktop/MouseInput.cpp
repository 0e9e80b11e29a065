/*
 * Translates Qt mouse events into the button, state bits and whole-pixel position that the
 * controls' handlers take. RaiseMouseButton puts these together and does nothing for an unnamed
 * button or an empty handler.
 */
#include "platform/desktop/MouseInput.h"

std::optional<TMouseButton> ButtonOf(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton: return TMouseButton::mbLeft;
    case Qt::RightButton: return TMouseButton::mbRight;
    case Qt::MiddleButton: return TMouseButton::mbMiddle;
    default: return std::nullopt;
    }
}

TShiftState ShiftOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons)
{
    // Each key or button adds its own bit: Shift with the left button gives 1 + 8 = 9.
    TShiftState shift = 0;
    if (modifiers & Qt::ShiftModifier)
        shift |= ssShift;
    if (modifiers & Qt::AltModifier)
        shift |= ssAlt;
    if (modifiers & Qt::ControlModifier)
        shift |= ssCtrl;
    if (buttons & Qt::LeftButton)
        shift |= ssLeft;
    if (buttons & Qt::RightButton)
        shift |= ssRight;
    if (buttons & Qt::MiddleButton)
        shift |= ssMiddle;
    return shift;
}

TShiftState ShiftOf(const QMouseEvent& event)
{
    // On a release, buttons() no longer holds the released button, so button() adds it back:
    // letting go of left with Ctrl held gives 4 + 8 = 12.
    return ShiftOf(event.modifiers(), event.buttons() | event.button());
}

void RaiseMouseButton(const TMouseEvent& handler, QObject* sender, const QMouseEvent& event)
{
    const auto button = ButtonOf(event.button());
    const QPoint at = event.position().toPoint();
    if (button && handler)
        handler(sender, *button, ShiftOf(event), at.x(), at.y());
}
