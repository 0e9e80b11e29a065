// Kamiview: previews and prints plain-text files for the current default printer.

#include "PrevBox/PrevBox.h"
#include "platform/Exception.h"

#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    std::unique_ptr<QMainWindow> window;
    try {
        window = std::make_unique<QMainWindow>();
        window->setCentralWidget(new TPreviewBox);
        window->setWindowTitle(QStringLiteral("紙情報"));
    } catch (const Exception& error) {
        QMessageBox::critical(nullptr, QStringLiteral("アプリケーション エラー"), QString::fromStdString(error.Message()));
        return 1;
    }
    window->show();
    return application.exec();
}
