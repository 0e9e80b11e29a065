#pragma once
// The event types of the controls: a handler is a callable or empty (no handler assigned).
// Sender is the control that raises the event.

#include <QObject>

#include <functional>

enum class TMouseButton { mbLeft, mbRight, mbMiddle };

// Keys and buttons held during a mouse event.
using TShiftState = unsigned;
inline constexpr TShiftState ssShift = 1;
inline constexpr TShiftState ssAlt = 2;
inline constexpr TShiftState ssCtrl = 4;
inline constexpr TShiftState ssLeft = 8;
inline constexpr TShiftState ssRight = 16;
inline constexpr TShiftState ssMiddle = 32;
inline constexpr TShiftState ssDouble = 64;

enum class TDragState { dsDragEnter, dsDragLeave, dsDragMove };

// What a drag or a dock carries; whoever starts one may hand one out.
class TDragObject {
public:
    virtual ~TDragObject() = default;
};

using TNotifyEvent = std::function<void(QObject* Sender)>;
using TMouseEvent = std::function<void(QObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(QObject* Sender, TShiftState Shift, int X, int Y)>;
using TDragDropEvent = std::function<void(QObject* Sender, QObject* Source, int X, int Y)>;
using TDragOverEvent =
    std::function<void(QObject* Sender, QObject* Source, int X, int Y, TDragState State, bool& Accept)>;
// End of a drag or a dock: Target is what it ended on, or null.
using TEndDragEvent = std::function<void(QObject* Sender, QObject* Target, int X, int Y)>;
// Start of a drag or a dock: the handler may hand out a drag object.
using TStartDragEvent = std::function<void(QObject* Sender, TDragObject*& DragObject)>;

// The events of a control for the mouse, clicks, drags and docks; empty until a handler is set.
struct TControlEvents {
    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TDragDropEvent OnDragDrop;
    TDragOverEvent OnDragOver;
    TEndDragEvent OnEndDock;
    TEndDragEvent OnEndDrag;
    TMouseEvent OnMouseDown;
    TMouseMoveEvent OnMouseMove;
    TMouseEvent OnMouseUp;
    TStartDragEvent OnStartDock;
    TStartDragEvent OnStartDrag;
};
