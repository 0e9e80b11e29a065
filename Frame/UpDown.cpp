#include "Frame/UpDown.h"

TUpDown::TUpDown(int minimum, int maximum, int position, QWidget* parent) : QSpinBox(parent)
{
    setRange(minimum, maximum);
    setValue(position);
    setWrapping(false);
    setSingleStep(1);
    setKeyboardTracking(false);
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
