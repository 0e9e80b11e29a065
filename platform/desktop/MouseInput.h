#pragma once
// Qt's mouse buttons and keyboard modifiers as the controls' events name them.

#include "platform/desktop/Events.h"

#include <QMouseEvent>

#include <optional>

// The button of a press or release; none for buttons the events do not name.
std::optional<TMouseButton> ButtonOf(Qt::MouseButton button);
TShiftState ShiftOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons);
TShiftState ShiftOf(const QMouseEvent& event);

// Calls a mouse-down or mouse-up handler, if there is one, for the press or release of a button
// the events name, at the event's place in the receiving widget.
void RaiseMouseButton(const TMouseEvent& handler, QObject* sender, const QMouseEvent& event);
