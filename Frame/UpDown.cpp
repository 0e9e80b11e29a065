#include "Frame/UpDown.h"

#include <QKeyEvent>

TUpDown::TUpDown(int minimum, int maximum, int position, QWidget* parent) : QSpinBox(parent)
{
    setRange(minimum, maximum);
    setValue(position);
    setWrapping(false);
    setSingleStep(1);
    setKeyboardTracking(false);
    connect(this, &QSpinBox::editingFinished, this, [this] {
        if (OnEntered)
            OnEntered(this, value());
    });
}

void TUpDown::stepBy(int steps)
{
    // One step whatever asked for more (PageUp/PageDown, Ctrl with the arrows or the wheel, a
    // fast wheel): the handlers move their property by one, and field and property must agree.
    const int before = value();
    QSpinBox::stepBy(steps > 0 ? 1 : steps < 0 ? -1 : 0);
    const int after = value();
    if (after != before && OnClick)
        OnClick(this, after > before ? TUDBtnType::btNext : TUDBtnType::btPrev);
}

bool TUpDown::event(QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End:
            event->accept();
            return true;
        default:
            break;
        }
    }
    return QSpinBox::event(event);
}
