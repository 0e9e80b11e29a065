#pragma once
// How errors reach the user: a message box with an error icon, and the rule that ends a message
// with a full stop.  Qt never sees an exception: every entry point from Qt runs its work through
// Guarded, which hands any error to the box and lets the program carry on.

#include <QString>

#include <functional>

class QWidget;

// The message as the box shows it: a full stop appended when its last character sorts after "."
// and ends no sentence ("." after ASCII, "。" after Japanese).
QString ErrorDisplayText(const QString& message);

// Shows the message box over `parent`.
void ShowError(QWidget* parent, const QString& message);

// The box of an error that stops the program before its window exists, titled
// "アプリケーション エラー".
void ShowFatalError(const QString& message);

// Runs the work; an error it raises is shown over `parent` and goes no further.
void Guarded(QWidget* parent, const std::function<void()>& work);

// The text of the current exception, for the catch blocks of entry points.
QString CurrentErrorMessage();
