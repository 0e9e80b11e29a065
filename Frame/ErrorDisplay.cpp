#include "Frame/ErrorDisplay.h"

#include "platform/Exception.h"

#include <QApplication>
#include <QMessageBox>

#include <new>

QString ErrorDisplayText(const QString& message)
{
    if (message.isEmpty() || message.back() <= QLatin1Char('.'))
        return message;
    // A message that ends a sentence already keeps its own stop: one full stop, never two.
    if (QStringLiteral("。？！?!").contains(message.back()))
        return message;
    return message + (message.back().unicode() < 0x80 ? QLatin1Char('.') : QChar(u'。'));
}

QString CurrentErrorMessage()
{
    try {
        throw;
    } catch (const std::bad_alloc&) {
        return QStringLiteral("メモリが不足しています");
    } catch (const std::exception& error) {
        return QString::fromStdString(error.what());
    } catch (...) {
        return QStringLiteral("不明なエラーが発生しました");
    }
}

void ShowError(QWidget* parent, const QString& message)
{
    QMessageBox box(QMessageBox::Critical, QApplication::applicationName(), ErrorDisplayText(message), QMessageBox::Ok, parent);
    box.exec();
}

void ShowFatalError(const QString& message)
{
    QMessageBox box(QMessageBox::Critical, QStringLiteral("アプリケーション エラー"), ErrorDisplayText(message), QMessageBox::Ok);
    box.exec();
}

void Guarded(QWidget* parent, const std::function<void()>& work)
{
    try {
        work();
    } catch (...) {
        ShowError(parent, CurrentErrorMessage());
    }
}
