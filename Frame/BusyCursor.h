#pragma once
// The busy cursor on a window for as long as the object lives, given back however the work ends.

#include <QWidget>

class BusyCursor {
public:
    explicit BusyCursor(QWidget* window) : window_(window) { window_->setCursor(Qt::WaitCursor); }
    ~BusyCursor() { window_->unsetCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    QWidget* window_;
};
