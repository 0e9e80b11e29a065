#include "platform/DateTime.h"

namespace {

// The locale's short time format with seconds added after the minutes, with the same
// separator.  Qt's long formats spell out words ("9時05分03秒") where the stamp wants digits.
QString TimeWithSeconds(const QLocale& locale)
{
    QString format = locale.timeFormat(QLocale::ShortFormat);
    const qsizetype minutes = format.indexOf(QLatin1String("mm"));
    if (minutes < 0)
        return locale.timeFormat(QLocale::LongFormat);
    const QString separator = minutes > 0 && !format.at(minutes - 1).isLetter()
        ? QString(format.at(minutes - 1))
        : QStringLiteral(":");
    if (!format.contains(QLatin1String("ss")))
        format.insert(minutes + 2, separator + QStringLiteral("ss"));
    return format;
}

} // namespace

std::string DateTimeText(const QDateTime& moment, const QLocale& locale)
{
    QString text = locale.toString(moment.date(), QLocale::ShortFormat);
    if (moment.time() != QTime(0, 0, 0))
        text += QLatin1Char(' ') + locale.toString(moment.time(), TimeWithSeconds(locale));
    return text.toStdString();
}
