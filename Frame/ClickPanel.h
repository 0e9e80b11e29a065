#pragma once
// TPanel: a raised panel with a centred caption that reports every mouse press, the second press
// of a double click included, as OnMouseDown.

#include "platform/desktop/Events.h"

#include <QLabel>

class TPanel : public QLabel {
    Q_OBJECT
public:
    TPanel(const QString& caption, QWidget* parent);
    TMouseEvent OnMouseDown;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};
