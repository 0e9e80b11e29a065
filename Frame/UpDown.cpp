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
    const int before = value();
    QSpinBox::stepBy(steps);
    const int after = value();
    if (after != before && OnClick)
        OnClick(this, after > before ? TUDBtnType::btNext : TUDBtnType::btPrev);
}
