#include "Frame/ClickPanel.h"

#include "platform/MouseInput.h"

TPanel::TPanel(const QString& caption, QWidget* parent) : QLabel(caption, parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setAlignment(Qt::AlignCenter);
    setFocusPolicy(Qt::TabFocus);
}

void TPanel::mousePressEvent(QMouseEvent* event)
{
    const auto button = ButtonOf(event->button());
    if (button && OnMouseDown)
        OnMouseDown(this, *button, ShiftOf(*event), event->position().toPoint().x(), event->position().toPoint().y());
}

// Qt reports the second press of a double click as a double click only: it is a press as well.
void TPanel::mouseDoubleClickEvent(QMouseEvent* event)
{
    mousePressEvent(event);
}
