#pragma once
// A PDF file written front to back: numbered objects as they come, streams compressed, and the
// cross-reference table and trailer at the end.  Objects may refer to numbers reserved ahead and
// written later, so pages can go out one by one before the fonts they use are complete.  The
// file is its owner's, opened for writing: a temporary file, or a QSaveFile committed when the
// PDF is complete.

#include <QDateTime>
#include <QFileDevice>
#include <QString>

#include <string>
#include <string_view>
#include <vector>

class PdfFile {
public:
    // Writes into `file`, which stays open and the caller's.
    explicit PdfFile(QFileDevice& file);

    // A number for an object written later.
    int Reserve();
    // Writes object `number` with the given body ("<< ... >>", "[ ... ]", ...).
    void WriteObject(int number, std::string_view body);
    // Writes object `number` as a stream: `dictionary` holds the entries besides /Length and
    // /Filter (may be empty); the data is compressed with Flate at `level` (1 fastest, 9 smallest).
    void WriteStream(int number, std::string_view dictionary, std::string_view data, int level);
    // Writes the cross-reference table and the trailer and flushes them; throws when any part of
    // the file could not be written.
    void Finish(int catalog, int info);

private:
    void Write(std::string_view bytes);
    void Flush();
    [[noreturn]] void Fail() const;

    QFileDevice& file_;
    std::string buffer_;
    long long position_ = 0;
    std::vector<long long> offsets_; // per object number - 1; -1 while only reserved
    std::string compressed_;
};

// Helpers for writing the bodies of objects.
namespace Pdf {

// "N 0 R"
std::string Reference(int number);
// A decimal number with at most `decimals` places, no exponent, no trailing zeros.
std::string Number(double value, int decimals = 4);
// A text string (UTF-16BE with its byte-order mark, hexadecimal) for the document information.
std::string TextString(const QString& text);
// A string of bytes as they are (hexadecimal), for names given as strings.
std::string ByteString(std::string_view bytes);
// A date as the document information writes it, with its offset from UTC: D:20241214093005+09'00'.
std::string Date(const QDateTime& moment);
// A name: letters, digits and '-' kept, anything else written as #xx.
std::string Name(std::string_view name);
// Appends the low `digits` hexadecimal digits of `value`, capitals.
void AppendHex(std::string& out, unsigned value, int digits);

} // namespace Pdf
