#pragma once
// Catching the message box an action shows: its title and text are noted and it is closed, so
// the action returns.

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <functional>

struct ShownMessage {
    QString Title;
    QString Text;
    QMessageBox::Icon Icon = QMessageBox::NoIcon;
};

inline ShownMessage MessageShownBy(const std::function<void()>& action)
{
    ShownMessage shown;
    QTimer timer;
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown = {box->windowTitle(), box->text(), box->icon()};
            box->accept();
        }
    });
    timer.start();
    action();
    timer.stop();
    return shown;
}
