#pragma once
// A modal dialog that no test waits for (a message box nobody expected, a file dialog left open)
// would hold the suite until ctest's time runs out: one that stays up this long fails the test
// it came up in, names itself, and is closed, so that the test goes on.  Tests that expect a
// dialog catch it at once (MessageShownBy looks every 10 ms).

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

class ModalWatchdog {
public:
    static constexpr int PatienceMs = 2000;

    ModalWatchdog()
    {
        timer_.setInterval(100);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Look(); });
        timer_.start();
    }

private:
    void Look()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal != seen_) {
            seen_ = modal;
            since_.start();
            return;
        }
        if (!modal || since_.elapsed() < PatienceMs)
            return;
        const auto* box = qobject_cast<QMessageBox*>(modal);
        ADD_FAILURE() << "an unexpected modal dialog \"" << modal->windowTitle().toStdString() << "\" stayed up"
                      << (box ? ": " + box->text().toStdString() : std::string());
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
        seen_ = nullptr;
    }

    QTimer timer_;
    QPointer<QWidget> seen_;
    QElapsedTimer since_;
};
