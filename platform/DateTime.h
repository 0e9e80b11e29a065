#pragma once
// The date-time stamp printed in a sheet's header: the locale's short date, then, unless the time
// is exactly midnight, a blank and the time with seconds (ja_JP: "2024/05/06 9:05:03").  UTF-8.

#include <QDateTime>
#include <QLocale>

#include <string>

std::string DateTimeText(const QDateTime& moment, const QLocale& locale = QLocale::system());
