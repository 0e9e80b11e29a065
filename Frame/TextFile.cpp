/*
 * Reads a whole file into memory and gives every line the same end, CR LF. ReadTextFile checks the
 * path and the size before loading, then passes the bytes through JoinLines. It measures the
 * result again, because a file just under the limit can grow past it when single CR or LF bytes
 * become two.
 */
#include "Frame/TextFile.h"

#include "platform/Exception.h"

#include <QFile>
#include <QFileInfo>

#include <cstdint>
#include <limits>

namespace {

// Offsets in the text are 32-bit signed.
constexpr std::int64_t LargestText = std::numeric_limits<std::int32_t>::max();

std::string TooLargeMessage(const QString& path)
{
    return "ファイル " + path.toStdString() + " は大きすぎて開けません (2 GB 未満のファイルを開けます)";
}

} // namespace

std::string CannotOpenMessage(const QString& path)
{
    return "ファイル " + path.toStdString() + " は開けません";
}

std::string JoinLines(std::string_view fileBytes)
{
    // The text stops at the first NUL; without one, find gives npos and everything is kept.
    fileBytes = fileBytes.substr(0, fileBytes.find('\0'));
    std::string text;
    text.reserve(fileBytes.size() + fileBytes.size() / 16 + 2);
    size_t lineStart = 0;
    size_t i = 0;
    while (i < fileBytes.size()) {
        const char byte = fileBytes[i];
        if (byte != '\r' && byte != '\n') {
            ++i;
            continue;
        }
        text.append(fileBytes, lineStart, i - lineStart);
        text += "\r\n";
        // CR LF is one line end, and so is a CR or LF alone: "a\r\n\nb" becomes "a\r\n\r\nb\r\n",
        // with the empty line kept and the last line closed.
        i += (byte == '\r' && i + 1 < fileBytes.size() && fileBytes[i + 1] == '\n') ? 2 : 1;
        lineStart = i;
    }
    if (lineStart < fileBytes.size()) {
        text.append(fileBytes, lineStart, std::string_view::npos);
        text += "\r\n";
    }
    return text;
}

std::string ReadTextFile(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists() || info.isDir())
        throw Exception(CannotOpenMessage(path));
    if (info.size() > LargestText)
        throw Exception(TooLargeMessage(path));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(CannotOpenMessage(path));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw Exception(CannotOpenMessage(path));
    std::string text = JoinLines(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
    if (static_cast<std::int64_t>(text.size()) > LargestText)
        throw Exception(TooLargeMessage(path));
    return text;
}
