#pragma once
// TUpDown: a number field with its spinner arrows.  Only a change made by the arrows (or the
// keys and the wheel, which step the same way, always by one) is reported, as "up" or "down";
// typing into the field sets nothing by itself, and at the end of the range nothing is reported.
// While it has the focus, its keys (arrows, PageUp/PageDown, Home/End) are its own, even where
// the window has a shortcut on them.

#include <QSpinBox>

#include <functional>

enum class TUDBtnType { btNext, btPrev };

class TUpDown : public QSpinBox {
    Q_OBJECT
public:
    TUpDown(int minimum, int maximum, int position, QWidget* parent);
    std::function<void(QObject* Sender, TUDBtnType Button)> OnClick;
    int Position() const { return value(); }

    void stepBy(int steps) override;

protected:
    bool event(QEvent* event) override;
};
