#pragma once
// Ctrl+wheel over a widget as zoom steps: one step a notch (120 eighths of a degree).  High-resolution
// wheels and touch pads send smaller deltas; they are added up until they make a notch, and a turn
// the other way starts the count again.  The wheel without Ctrl is left to the widget (scrolling).

#include <QObject>

#include <functional>

class TWheelZoom : public QObject {
    Q_OBJECT
public:
    // Watches the wheel events that reach `target`.
    explicit TWheelZoom(QObject* target);

    // Called with +1 for a notch away from the user (zoom in), -1 for one towards.
    std::function<void(int step)> OnStep;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int pending_ = 0; // eighths of a degree not yet making a notch
};
