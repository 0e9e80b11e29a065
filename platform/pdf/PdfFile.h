#pragma once
// A PDF file written front to back: numbered objects as they come, streams compressed, and the
// cross-reference table and trailer at the end.  Objects may refer to numbers reserved ahead and
// written later, so pages can go out one by one before the fonts they use are complete.  The
// file is its owner's, opened for writing: a temporary file, or a QSaveFile committed when the
// PDF is complete.  Compressing and writing take a thread of their own, so that a job's pages
// are compressed on one core while the next ones are drawn on another; when that thread falls
// behind, the caller compresses what it hands over itself, and both cores compress.

#include <QDateTime>
#include <QFileDevice>
#include <QString>

#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

struct libdeflate_compressor;

class PdfFile {
public:
    // Writes into `file`, which stays open and the caller's; from now until Finish (or the end
    // of this object) a thread of this object's writes into it, and nothing else may.
    explicit PdfFile(QFileDevice& file);
    ~PdfFile();
    PdfFile(const PdfFile&) = delete;
    PdfFile& operator=(const PdfFile&) = delete;

    // A number for an object written later.
    int Reserve();
    // Writes object `number` with the given body ("<< ... >>", "[ ... ]", ...).
    void WriteObject(int number, std::string body);
    // Writes object `number` as a stream: `dictionary` holds the entries besides /Length and
    // /Filter (may be empty); the data is compressed with Flate (see StreamCompression).
    // Compressing and writing happen on the writing thread, while the caller makes the next
    // object; a failure to write is thrown by a later call.
    void WriteStream(int number, std::string dictionary, std::string data);
    // Writes the cross-reference table and the trailer and flushes them; throws when any part of
    // the file could not be written.
    void Finish(int catalog, int info);

private:
    // An object on its way to the file.
    struct Piece {
        int Number;
        std::string Dictionary;
        std::string Data;
        bool Stream = false;
        bool Compressed = false; // a stream's data compressed by the caller already
    };
    // A compressor, made when first used: each thread has its own.
    struct CompressorFree {
        void operator()(libdeflate_compressor* compressor) const;
    };
    using Compressor = std::unique_ptr<libdeflate_compressor, CompressorFree>;
    // The data of a stream, compressed into `out`.
    void Compress(Compressor& compressor, std::string_view data, std::string& out) const;
    void Hand(Piece piece);
    // The writing thread: takes pieces in order, a batch at a time, until told to stop.
    void WriteQueued();
    // Stops the writing thread once it has written what it was handed.
    void StopWriting();
    void WritePiece(const Piece& piece);
    void Write(std::string_view bytes);
    void Flush();
    [[noreturn]] void Fail() const;

    QFileDevice& file_;
    int objects_ = 0; // numbers reserved
    Compressor callerCompressor_;

    // Between the two threads.
    std::mutex mutex_;
    std::condition_variable writerWake_; // a batch is ready, or stop
    std::condition_variable drawerWake_; // room in the queue
    std::deque<Piece> queue_;
    size_t queuedBytes_ = 0;
    bool stop_ = false;
    std::exception_ptr failure_;
    std::thread writer_;

    // The writing thread's own until it stops.
    std::string buffer_;
    long long position_ = 0;
    std::vector<long long> offsets_; // per object number - 1; -1 while not written
    std::string compressed_;
    Compressor compressor_;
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
