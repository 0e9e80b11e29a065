#include "Frame/SavedSettings.h"

#include "PrevBox/Typesetting.h"
#include "platform/Exception.h"
#include "platform/text/Encodings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace {

const QString Automatic = QStringLiteral("automatic");

// A whole number within [low, high], or nothing.
std::optional<int> ReadInt(const QSettings& file, const QString& key, int low, int high)
{
    bool ok = false;
    const int value = file.value(key).toString().trimmed().toInt(&ok);
    if (!ok || value < low || value > high)
        return std::nullopt;
    return value;
}

std::optional<std::string> ReadText(const QSettings& file, const QString& key)
{
    const QVariant value = file.value(key);
    if (!value.isValid())
        return std::nullopt;
    return value.toString().toStdString();
}

std::optional<TFont> ReadFont(const QSettings& file)
{
    const std::optional<std::string> name = ReadText(file, QStringLiteral("font/name"));
    const std::optional<int> height = ReadInt(file, QStringLiteral("font/height"), -1000, 1000);
    const std::optional<int> pixelsPerInch = ReadInt(file, QStringLiteral("font/pixelsPerInch"), 1, 9600);
    const std::optional<int> style = ReadInt(file, QStringLiteral("font/style"), 0, fsBold | fsItalic | fsUnderline | fsStrikeOut);
    const std::optional<int> color = ReadInt(file, QStringLiteral("font/color"), 0, 0xFFFFFF);
    const std::optional<int> charset = ReadInt(file, QStringLiteral("font/charset"), 0, 255);
    if (!name || name->empty() || !height || *height == 0 || !pixelsPerInch || !style || !color || !charset)
        return std::nullopt;
    TFont font;
    font.Name = *name;
    font.Height = *height;
    font.PixelsPerInch = *pixelsPerInch;
    font.Style = static_cast<unsigned>(*style);
    font.Color = static_cast<TColor>(*color);
    font.Charset = *charset;
    return font;
}

std::optional<bool> ReadSwitch(const QSettings& file, const QString& key)
{
    const QString value = file.value(key).toString();
    if (value == QLatin1String("true"))
        return true;
    if (value == QLatin1String("false"))
        return false;
    return std::nullopt;
}

std::optional<bool> ReadOrientation(const QSettings& file)
{
    const QString value = file.value(QStringLiteral("printer/orientation")).toString();
    if (value == QLatin1String("landscape"))
        return true;
    if (value == QLatin1String("portrait"))
        return false;
    return std::nullopt;
}

std::optional<std::string> ReadEncoding(const QSettings& file)
{
    const std::optional<std::string> value = ReadText(file, QStringLiteral("text/encoding"));
    if (!value)
        return std::nullopt;
    if (*value == Automatic.toStdString())
        return std::string();
    const std::string encoding = EncodingNamed(*value);
    if (encoding.empty())
        return std::nullopt;
    return encoding;
}

template <typename T, typename Write>
void WriteIf(const std::optional<T>& value, Write write)
{
    if (value)
        write(*value);
}

} // namespace

QString SavedSettingsPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/kamiview/kamiview.conf");
}

SavedSettings ReadSavedSettings()
{
    SavedSettings settings;
    const QString path = SavedSettingsPath();
    if (!QFileInfo(path).isFile())
        return settings;
    const QSettings file(path, QSettings::IniFormat);
    if (file.status() != QSettings::NoError)
        return settings;
    settings.Font = ReadFont(file);
    for (size_t i = 0; i < settings.Layout.size(); ++i) {
        const LayoutChoice& choice = LayoutChoices()[i];
        if (choice.SettingsKey)
            settings.Layout[i] = ReadInt(file, QString::fromLatin1(choice.SettingsKey), choice.Minimum, choice.Maximum);
    }
    for (size_t i = 0; i < settings.Switches.size(); ++i)
        settings.Switches[i] = ReadSwitch(file, QString::fromLatin1(TypesettingSwitches()[i].SettingsKey));
    if (const std::optional<std::string> grid = ReadText(file, QStringLiteral("typesetting/grid")))
        settings.Grid = GridSizeNamed(*grid);
    settings.HeaderFormat = ReadText(file, QStringLiteral("page/header"));
    settings.FooterFormat = ReadText(file, QStringLiteral("page/footer"));
    settings.Printer = ReadText(file, QStringLiteral("printer/destination"));
    settings.Paper = ReadText(file, QStringLiteral("printer/paper"));
    if (settings.Paper && settings.Paper->empty())
        settings.Paper.reset();
    settings.Landscape = ReadOrientation(file);
    settings.Encoding = ReadEncoding(file);
    if (const std::optional<std::string> folder = ReadText(file, QStringLiteral("openDialog/folder")); folder && !folder->empty())
        settings.OpenFolder = QString::fromStdString(*folder);
    return settings;
}

void WriteSavedSettings(const SavedSettings& settings)
{
    const QString path = SavedSettingsPath();
    if (!QDir().mkpath(QFileInfo(path).path()))
        throw Exception("設定を保存できません: " + QFileInfo(path).path().toStdString());
    QSettings file(path, QSettings::IniFormat);
    file.clear();
    auto text = [&](const char* key, const std::string& value) { file.setValue(QString::fromUtf8(key), QString::fromStdString(value)); };
    auto number = [&](const char* key, int value) { file.setValue(QString::fromUtf8(key), value); };
    WriteIf(settings.Font, [&](const TFont& font) {
        text("font/name", font.Name);
        number("font/height", font.Height);
        number("font/pixelsPerInch", font.PixelsPerInch);
        number("font/style", static_cast<int>(font.Style));
        number("font/color", static_cast<int>(font.Color));
        number("font/charset", font.Charset);
    });
    for (size_t i = 0; i < settings.Layout.size(); ++i) {
        if (const char* key = LayoutChoices()[i].SettingsKey)
            WriteIf(settings.Layout[i], [&](int value) { number(key, value); });
    }
    for (size_t i = 0; i < settings.Switches.size(); ++i)
        WriteIf(settings.Switches[i], [&](bool value) { text(TypesettingSwitches()[i].SettingsKey, value ? "true" : "false"); });
    WriteIf(settings.Grid, [&](GridSize value) { text("typesetting/grid", GridSizeName(value)); });
    WriteIf(settings.HeaderFormat, [&](const std::string& value) { text("page/header", value); });
    WriteIf(settings.FooterFormat, [&](const std::string& value) { text("page/footer", value); });
    WriteIf(settings.Printer, [&](const std::string& value) { text("printer/destination", value); });
    WriteIf(settings.Paper, [&](const std::string& value) { text("printer/paper", value); });
    WriteIf(settings.Landscape, [&](bool value) { text("printer/orientation", value ? "landscape" : "portrait"); });
    WriteIf(settings.Encoding, [&](const std::string& value) { text("text/encoding", value.empty() ? Automatic.toStdString() : value); });
    WriteIf(settings.OpenFolder, [&](const QString& value) { file.setValue(QStringLiteral("openDialog/folder"), value); });
    file.sync();
    if (file.status() != QSettings::NoError)
        throw Exception("設定を保存できません: " + path.toStdString());
}

void DeleteSavedSettings()
{
    const QString path = SavedSettingsPath();
    if (QFileInfo::exists(path) && !QFile::remove(path))
        throw Exception("設定を初期化できません: " + path.toStdString());
}

void KeepQtDialogStateIn(const QString& folder)
{
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
}
