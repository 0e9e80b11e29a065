#pragma once
// TUpDown: a number field with its spinner arrows.  A change made by the arrows (or the keys and
// the wheel, which step the same way, always by one) is reported as "up" or "down" (at the end of
// the range nothing is); a number typed into the field is reported when it is entered (Enter, or
// the field losing the focus).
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
    // A number typed and entered, within the range: the owner applies it and shows what it holds.
    std::function<void(QObject* Sender, int Value)> OnEntered;
    int Position() const { return value(); }

    void stepBy(int steps) override;

protected:
    bool event(QEvent* event) override;
};
