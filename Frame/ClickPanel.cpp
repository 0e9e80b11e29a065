#include "Frame/ClickPanel.h"

#include "platform/desktop/MouseInput.h"

TPanel::TPanel(const QString& caption, QWidget* parent) : QLabel(caption, parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setAlignment(Qt::AlignCenter);
    setFocusPolicy(Qt::TabFocus);
}

void TPanel::mousePressEvent(QMouseEvent* event)
{
    RaiseMouseButton(OnMouseDown, this, *event);
}

// Qt reports the second press of a double click as a double click only: it is a press as well.
void TPanel::mouseDoubleClickEvent(QMouseEvent* event)
{
    mousePressEvent(event);
}
