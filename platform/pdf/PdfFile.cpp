#include "platform/pdf/PdfFile.h"

#include "platform/Exception.h"

#include <QUuid>

#include <libdeflate.h>

#include <charconv>
#include <cstdio>

namespace {

constexpr size_t FlushSize = 1 << 20;
// Pages handed over and not yet written are held up to this many bytes; past it the drawing
// waits for the writing.  The writing thread takes them in batches of about BatchSize bytes,
// so that the two threads do not wake each other for every object.
constexpr size_t QueueLimit = 8 << 20;
constexpr size_t BatchSize = 512 << 10;
// With more than this many bytes waiting, the writing thread is behind: the caller compresses.
constexpr size_t BehindSize = 2 * BatchSize;
// The Flate level of every stream, pages and fonts alike: the fastest.  A job of thousands of
// pages should not wait on compression, and a font's program, compressed at the end of a job
// with nothing else left to do meanwhile, came out 2 to 3 % smaller at level 6 but took a
// one-page file 3 ms longer (its compressor made and its data compressed slower).
constexpr int StreamCompression = 1;

} // namespace

PdfFile::PdfFile(QFileDevice& file) : file_(file)
{
    buffer_.reserve(FlushSize * 2);
    // The comment's bytes above 127 tell transfer programs that the file is binary.
    Write("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
    writer_ = std::thread([this] { WriteQueued(); });
}

PdfFile::~PdfFile()
{
    StopWriting();
}

int PdfFile::Reserve()
{
    return ++objects_;
}

void PdfFile::WriteObject(int number, std::string body)
{
    Hand({number, {}, std::move(body)});
}

void PdfFile::WriteStream(int number, std::string dictionary, std::string data)
{
    Hand({number, std::move(dictionary), std::move(data), true});
}

void PdfFile::Hand(Piece piece)
{
    std::unique_lock lock(mutex_);
    if (piece.Stream && queuedBytes_ > BehindSize) {
        lock.unlock();
        std::string compressed;
        Compress(callerCompressor_, piece.Data, compressed);
        piece.Data = std::move(compressed);
        piece.Compressed = true;
        lock.lock();
    }
    drawerWake_.wait(lock, [this] { return queuedBytes_ < QueueLimit || failure_; });
    if (failure_)
        std::rethrow_exception(failure_);
    queuedBytes_ += piece.Data.size();
    queue_.push_back(std::move(piece));
    if (queuedBytes_ >= BatchSize)
        writerWake_.notify_one();
}

void PdfFile::WriteQueued()
{
    for (;;) {
        std::deque<Piece> batch;
        {
            std::unique_lock lock(mutex_);
            writerWake_.wait(lock, [this] { return queuedBytes_ >= BatchSize || stop_; });
            if (queue_.empty())
                return; // stopped, and everything handed over is written
            batch.swap(queue_);
        }
        size_t written = 0;
        for (const Piece& piece : batch) {
            written += piece.Data.size();
            try {
                if (!failure_)
                    WritePiece(piece);
            } catch (...) {
                const std::lock_guard lock(mutex_);
                failure_ = std::current_exception();
            }
        }
        const std::lock_guard lock(mutex_);
        queuedBytes_ -= written;
        drawerWake_.notify_one();
    }
}

void PdfFile::StopWriting()
{
    if (!writer_.joinable())
        return;
    {
        const std::lock_guard lock(mutex_);
        stop_ = true;
        writerWake_.notify_one();
    }
    writer_.join();
}

void PdfFile::WritePiece(const Piece& piece)
{
    const auto number = static_cast<size_t>(piece.Number);
    if (offsets_.size() < number)
        offsets_.resize(number, -1);
    offsets_[number - 1] = position_;
    Write(std::to_string(piece.Number));
    if (!piece.Stream) {
        Write(" 0 obj\n");
        Write(piece.Data);
        Write("\nendobj\n");
        return;
    }
    if (!piece.Compressed)
        Compress(compressor_, piece.Data, compressed_);
    const std::string_view data = piece.Compressed ? std::string_view(piece.Data) : std::string_view(compressed_);
    Write(" 0 obj\n<< ");
    Write(piece.Dictionary);
    Write(" /Filter /FlateDecode /Length ");
    Write(std::to_string(data.size()));
    Write(" >>\nstream\n");
    Write(data);
    Write("\nendstream\nendobj\n");
}

void PdfFile::Compress(Compressor& compressor, std::string_view data, std::string& out) const
{
    if (!compressor) {
        compressor.reset(libdeflate_alloc_compressor(StreamCompression));
        if (!compressor)
            throw std::bad_alloc();
    }
    out.resize(libdeflate_zlib_compress_bound(compressor.get(), data.size()));
    const size_t size = libdeflate_zlib_compress(compressor.get(), data.data(), data.size(), out.data(), out.size());
    if (size == 0)
        Fail();
    out.resize(size);
}

void PdfFile::CompressorFree::operator()(libdeflate_compressor* compressor) const
{
    libdeflate_free_compressor(compressor);
}

void PdfFile::Finish(int catalog, int info)
{
    StopWriting();
    if (failure_)
        std::rethrow_exception(failure_);
    const long long xref = position_;
    offsets_.resize(static_cast<size_t>(objects_), -1);
    Write("xref\n0 " + std::to_string(offsets_.size() + 1) + "\n0000000000 65535 f \n");
    char entry[32];
    for (long long offset : offsets_) {
        if (offset < 0)
            Fail(); // an object was reserved and never written
        std::snprintf(entry, sizeof entry, "%010lld 00000 n \n", offset);
        Write(entry);
    }
    // The file's identifier: one of its own, the same twice for a file written once.
    std::string id = "<";
    for (char byte : QUuid::createUuid().toRfc4122())
        Pdf::AppendHex(id, static_cast<unsigned char>(byte), 2);
    id += '>';
    Write("trailer\n<< /Size " + std::to_string(offsets_.size() + 1) + " /Root " + Pdf::Reference(catalog) +
          " /Info " + Pdf::Reference(info) + " /ID [" + id + ' ' + id + "] >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n");
    Flush();
    if (!file_.flush() || file_.error() != QFileDevice::NoError)
        Fail();
}

void PdfFile::Write(std::string_view bytes)
{
    buffer_.append(bytes);
    position_ += static_cast<long long>(bytes.size());
    if (buffer_.size() >= FlushSize)
        Flush();
}

void PdfFile::Flush()
{
    if (file_.write(buffer_.data(), static_cast<qint64>(buffer_.size())) != static_cast<qint64>(buffer_.size()))
        Fail();
    buffer_.clear();
}

void PdfFile::Fail() const
{
    const QString name = file_.fileName().isEmpty() ? QStringLiteral("標準出力") : file_.fileName();
    throw Exception("印刷用の PDF ファイルに書き込めません: " + name.toStdString() + " (" + file_.errorString().toStdString() + ")");
}

namespace Pdf {

std::string Reference(int number)
{
    return std::to_string(number) + " 0 R";
}

std::string Number(double value, int decimals)
{
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    std::string number(text, result.ptr);
    if (number.find('.') != std::string::npos) {
        while (number.back() == '0')
            number.pop_back();
        if (number.back() == '.')
            number.pop_back();
    }
    if (number == "-0")
        number = "0";
    return number;
}

std::string TextString(const QString& text)
{
    std::string hex = "<FEFF";
    for (QChar unit : text)
        AppendHex(hex, unit.unicode(), 4);
    return hex + ">";
}

std::string ByteString(std::string_view bytes)
{
    std::string hex = "<";
    for (char byte : bytes)
        AppendHex(hex, static_cast<unsigned char>(byte), 2);
    return hex + ">";
}

std::string Date(const QDateTime& moment)
{
    const int offset = moment.offsetFromUtc() / 60;
    const int minutes = offset < 0 ? -offset : offset;
    char zone[16];
    std::snprintf(zone, sizeof zone, "%c%02d'%02d'", offset < 0 ? '-' : '+', minutes / 60, minutes % 60);
    return "D:" + moment.toString(QStringLiteral("yyyyMMddHHmmss")).toStdString() + zone;
}

std::string Name(std::string_view name)
{
    std::string written = "/";
    for (char character : name) {
        const auto byte = static_cast<unsigned char>(character);
        if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') || byte == '-') {
            written += character;
        } else {
            written += '#';
            AppendHex(written, byte, 2);
        }
    }
    return written;
}

void AppendHex(std::string& out, unsigned value, int digits)
{
    static const char hexDigits[] = "0123456789ABCDEF";
    for (int shift = 4 * digits - 4; shift >= 0; shift -= 4)
        out += hexDigits[(value >> shift) & 0xF];
}

} // namespace Pdf
