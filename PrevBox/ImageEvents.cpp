// The images' control events passed on to the box's events of the same names, with the box as
// Sender and the coordinates moved into the box's client area; and the box's own mouse events.

#include "PrevBox/PrevBox.h"

#include "PrevBox/PreviewImage.h"
#include "platform/desktop/MouseInput.h"

#include <QMouseEvent>

// The image's top left corner in the viewport's coordinates, to be added to a point inside the
// image: with the image at (10, 200), the point (5, 5) becomes (15, 205). It is worked out for
// each event because scrolling moves the image, and it turns negative when the corner is scrolled
// off the top or left. mapTo needs the viewport among the image's ancestors, which holds for
// children of widget(). A sender that is no widget gives (0, 0), leaving the point as it came.
QPoint TPreviewBox::ImageOrigin(QObject* image) const
{
    const auto* widget = qobject_cast<QWidget*>(image);
    return widget ? widget->mapTo(viewport(), QPoint(0, 0)) : QPoint(0, 0);
}

void TPreviewBox::ImageClick(QObject*)
{
    if (OnClick)
        OnClick(this);
}

void TPreviewBox::ImageDblClick(QObject*)
{
    if (OnDblClick)
        OnDblClick(this);
}

void TPreviewBox::ImageDragDrop(QObject* Sender, QObject* Source, int X, int Y)
{
    const QPoint origin = ImageOrigin(Sender);
    if (OnDragDrop)
        OnDragDrop(this, Source, X + origin.x(), Y + origin.y());
}

void TPreviewBox::ImageDragOver(QObject* Sender, QObject* Source, int X, int Y, TDragState State, bool& Accept)
{
    const QPoint origin = ImageOrigin(Sender);
    // With no handler the drop is refused. With one, Accept starts as true, so a handler that
    // doesn't touch it accepts, and one that wants to refuse must clear it.
    Accept = false;
    if (OnDragOver) {
        Accept = true;
        OnDragOver(this, Source, X + origin.x(), Y + origin.y(), State, Accept);
    }
}

void TPreviewBox::ImageEndDock(QObject* Sender, QObject* Target, int X, int Y)
{
    const QPoint origin = ImageOrigin(Sender);
    if (OnEndDock)
        OnEndDock(this, Target, X + origin.x(), Y + origin.y());
}

void TPreviewBox::ImageEndDrag(QObject* Sender, QObject* Target, int X, int Y)
{
    const QPoint origin = ImageOrigin(Sender);
    if (OnEndDrag)
        OnEndDrag(this, Target, X + origin.x(), Y + origin.y());
}

void TPreviewBox::ImageMouseDown(QObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)
{
    const QPoint origin = ImageOrigin(Sender);
    if (OnMouseDown)
        OnMouseDown(this, Button, Shift, X + origin.x(), Y + origin.y());
}

void TPreviewBox::ImageMouseMove(QObject* Sender, TShiftState Shift, int X, int Y)
{
    const QPoint origin = ImageOrigin(Sender);
    if (OnMouseMove)
        OnMouseMove(this, Shift, X + origin.x(), Y + origin.y());
}

void TPreviewBox::ImageMouseUp(QObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)
{
    const QPoint origin = ImageOrigin(Sender);
    if (OnMouseUp)
        OnMouseUp(this, Button, Shift, X + origin.x(), Y + origin.y());
}

// DragObject is passed by reference, so the handler can put its own object there; without a
// handler it keeps the caller's value.
void TPreviewBox::ImageStartDock(QObject*, TDragObject*& DragObject)
{
    if (OnStartDock)
        OnStartDock(this, DragObject);
}

void TPreviewBox::ImageStartDrag(QObject*, TDragObject*& DragObject)
{
    if (OnStartDrag)
        OnStartDrag(this, DragObject);
}

// Makes an image as a child of the scrolled widget, which owns it, and ties each of its events to
// the Image method of the same name. An image made any other way would report nothing to the box.
// Its place and size are left to the caller.
TImage* TPreviewBox::NewImage()
{
    auto* image = new TImage(widget());
    image->OnClick = [this](QObject* sender) { ImageClick(sender); };
    image->OnDblClick = [this](QObject* sender) { ImageDblClick(sender); };
    image->OnDragDrop = [this](QObject* sender, QObject* source, int x, int y) { ImageDragDrop(sender, source, x, y); };
    image->OnDragOver = [this](QObject* sender, QObject* source, int x, int y, TDragState state, bool& accept) {
        ImageDragOver(sender, source, x, y, state, accept);
    };
    image->OnEndDock = [this](QObject* sender, QObject* target, int x, int y) { ImageEndDock(sender, target, x, y); };
    image->OnEndDrag = [this](QObject* sender, QObject* target, int x, int y) { ImageEndDrag(sender, target, x, y); };
    image->OnMouseDown = [this](QObject* sender, TMouseButton button, TShiftState shift, int x, int y) {
        ImageMouseDown(sender, button, shift, x, y);
    };
    image->OnMouseMove = [this](QObject* sender, TShiftState shift, int x, int y) { ImageMouseMove(sender, shift, x, y); };
    image->OnMouseUp = [this](QObject* sender, TMouseButton button, TShiftState shift, int x, int y) {
        ImageMouseUp(sender, button, shift, x, y);
    };
    image->OnStartDock = [this](QObject* sender, TDragObject*& dragObject) { ImageStartDock(sender, dragObject); };
    image->OnStartDrag = [this](QObject* sender, TDragObject*& dragObject) { ImageStartDrag(sender, dragObject); };
    // Qt keeps a child hidden when it is added to a parent already on screen, until show is
    // called. Before the box is shown this isn't needed: the image appears together with it.
    if (isVisible())
        image->show();
    return image;
}

// The scroll area hands on its viewport's mouse events with the viewport's coordinates, which are
// the box's client area.
void TPreviewBox::mousePressEvent(QMouseEvent* event)
{
    RaiseMouseButton(OnMouseDown, this, *event);
}

void TPreviewBox::mouseReleaseEvent(QMouseEvent* event)
{
    RaiseMouseButton(OnMouseUp, this, *event);
    // A click is the left button released inside the viewport, and it follows the mouse-up event.
    // A press that is dragged out and released outside gives no click.
    if (event->button() == Qt::LeftButton && viewport()->rect().contains(event->position().toPoint()) && OnClick)
        OnClick(this);
}

void TPreviewBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && OnDblClick)
        OnDblClick(this);
    // Qt sends the double click in place of the second press, so it is handled as a press too;
    // otherwise the release that follows would have no press before it. That release also counts
    // as a click, so OnClick is called twice in a double click, once before OnDblClick and once
    // after.
    mousePressEvent(event);
}

void TPreviewBox::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint(); // the viewport's coordinates
    // A move event names no single button, so the shift state is built from all the buttons held
    // down. Qt sends moves with no button held only where mouse tracking is on.
    if (OnMouseMove)
        OnMouseMove(this, ShiftOf(event->modifiers(), event->buttons()), at.x(), at.y());
}
