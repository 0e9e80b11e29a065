#include "platform/text/TextFile.h"

#include "platform/Exception.h"
#include "platform/text/Encodings.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cstdint>
#include <limits>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Offsets in the text are 32-bit signed.
constexpr std::int64_t LargestText = std::numeric_limits<std::int32_t>::max();

std::string TooLargeMessage(const QString& path)
{
    return "ファイル " + path.toStdString() + " は大きすぎて開けません (2 GB 未満のファイルを開けます)";
}

// Closes the descriptor when the read ends, however it ends.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0)
            close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return fd_; }

private:
    int fd_;
};

// Every byte up to the end, at most one byte past the largest text (enough to know it is too
// large); false on a read error.
bool ReadToEnd(int fd, std::string& bytes)
{
    char chunk[1 << 16];
    while (static_cast<std::int64_t>(bytes.size()) <= LargestText) {
        const ssize_t got = read(fd, chunk, sizeof chunk);
        if (got == 0)
            return true;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.append(chunk, static_cast<size_t>(got));
    }
    return true;
}

// What changed in a regular file while it was read, as the user is told it; empty for nothing
// (or for a pipe).  The size the file had is no measure of what a reading gives (/proc's files
// say 0, /sys's 4096): its size or time changing while it was read is.
std::string ChangeWhileRead(int fd, const struct stat& before, size_t bytesRead)
{
    struct stat after {};
    if (!S_ISREG(before.st_mode) || fstat(fd, &after) != 0)
        return {};
    if (after.st_size != before.st_size || after.st_mtim.tv_sec != before.st_mtim.tv_sec ||
        after.st_mtim.tv_nsec != before.st_mtim.tv_nsec)
        return "読んでいる間にファイルが変わりました (" + std::to_string(bytesRead) + " バイトを読みました。今は " +
               std::to_string(after.st_size) + " バイトです)";
    return {};
}

} // namespace

std::string CannotOpenMessage(const QString& path)
{
    return "ファイル " + path.toStdString() + " は開けません";
}

ZeroByteCut ZeroByteCutOf(std::string_view decodedBytes)
{
    const size_t zero = decodedBytes.find('\0');
    if (zero == std::string_view::npos)
        return {};
    // Lines end at CR LF, a lone CR or a lone LF, as JoinLines cuts them.
    auto lineEnds = [](std::string_view bytes) {
        std::int64_t ends = 0;
        for (size_t i = 0; i < bytes.size(); ++i) {
            if (bytes[i] == '\n' || (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n')))
                ++ends;
        }
        return ends;
    };
    const std::string_view rest = decodedBytes.substr(zero);
    const std::int64_t linesAfter = lineEnds(rest) - (rest.back() == '\n' || rest.back() == '\r' ? 1 : 0);
    ZeroByteCut cut;
    cut.Line = static_cast<int>(lineEnds(decodedBytes.substr(0, zero)) + 1);
    cut.LinesLeftOut = static_cast<int>(linesAfter);
    cut.BytesLeftOut = static_cast<std::int64_t>(std::min(rest.find_first_of("\r\n"), rest.size()) - 1);
    return cut;
}

std::string ZeroByteCutMessage(const ZeroByteCut& cut)
{
    if (cut.Line == 0)
        return {};
    const std::string where = std::to_string(cut.Line) + " 行目の NUL で切れています";
    if (cut.LinesLeftOut > 0)
        return where + " (後の " + std::to_string(cut.LinesLeftOut) + " 行は読み込まれていません)";
    if (cut.BytesLeftOut > 0)
        return where + " (その行の残り " + std::to_string(cut.BytesLeftOut) + " バイトは読み込まれていません)";
    return where;
}

std::string JoinLines(std::string_view fileBytes)
{
    fileBytes = fileBytes.substr(0, fileBytes.find('\0'));
    const size_t size = fileBytes.size();
    // Where the next CR and the next LF are (size: there is none), each looked for again only
    // when the lines have passed it: a file of LF lines is searched for CR once.
    auto next = [&](char byte, size_t from) { return std::min(fileBytes.find(byte, from), size); };
    size_t nextCr = next('\r', 0);
    size_t nextLf = next('\n', 0);
    std::string text;
    text.reserve(size + size / 16 + 2);
    size_t lineStart = 0;
    while (lineStart < size) {
        if (nextCr < lineStart)
            nextCr = next('\r', lineStart);
        if (nextLf < lineStart)
            nextLf = next('\n', lineStart);
        const size_t lineEnd = std::min(nextCr, nextLf);
        text.append(fileBytes, lineStart, lineEnd - lineStart);
        text += "\r\n";
        if (lineEnd == size)
            break;
        lineStart = lineEnd + (lineEnd == nextCr && lineEnd + 1 == nextLf ? 2 : 1);
    }
    return text;
}

TextDocument ReadTextFile(const QString& path, const std::string& encoding, TextSource source)
{
    const QByteArray name = QFile::encodeName(path);
    // A pipe, where the caller reads pipes, is read as cat reads it: waiting for its writer and
    // then to its end.  Anything else is opened without waiting, so that a FIFO without a writer
    // cannot hold the caller, and judged by what the descriptor is, so that a name swapped after
    // the look cannot change it.
    struct stat named {};
    const bool namedPipe = source == TextSource::FileOrPipe && stat(name.constData(), &named) == 0 && S_ISFIFO(named.st_mode);
    Descriptor file(open(name.constData(), O_RDONLY | O_CLOEXEC | (namedPipe ? 0 : O_NONBLOCK)));
    struct stat status {};
    auto failed = [&] { return FileReadError(CannotOpenMessage(path), std::strerror(errno)); };
    if (file.Get() < 0 || fstat(file.Get(), &status) != 0)
        throw failed();
    if (S_ISDIR(status.st_mode))
        throw FileReadError(CannotOpenMessage(path), "フォルダです");
    if (!S_ISREG(status.st_mode) && !(S_ISFIFO(status.st_mode) && source == TextSource::FileOrPipe))
        throw FileReadError(CannotOpenMessage(path), "通常のファイルではありません");
    if (S_ISREG(status.st_mode) && status.st_size > LargestText)
        throw Exception(TooLargeMessage(path));
    if (!namedPipe && fcntl(file.Get(), F_SETFL, 0) != 0) // plain blocking reads from here on
        throw failed();
    std::string bytes;
    if (S_ISREG(status.st_mode))
        bytes.reserve(static_cast<size_t>(status.st_size));
    if (!ReadToEnd(file.Get(), bytes))
        throw failed();
    if (static_cast<std::int64_t>(bytes.size()) > LargestText)
        throw Exception(TooLargeMessage(path));
    TextDocument document;
    document.ChangedWhileRead = ChangeWhileRead(file.Get(), status, bytes.size());
    document.Encoding = encoding.empty() ? DetectEncoding(bytes) : encoding;
    DecodedText decoded = Decode(std::move(bytes), document.Encoding);
    document.Text = JoinLines(decoded.Bytes);
    document.Code = decoded.Code;
    document.Cut = ZeroByteCutOf(decoded.Bytes);
    if (static_cast<std::int64_t>(document.Text.size()) > LargestText)
        throw Exception(TooLargeMessage(path));
    return document;
}
