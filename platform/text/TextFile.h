#pragma once
// Opening a text file for the preview: its bytes in the code page the layout reads (unchanged for
// Windows-31j, UTF-8 and EUC-JP, see platform/text/Encodings.h), cut into lines at CR LF, lone CR
// and lone LF, cut at the first zero byte, and joined with CR LF after every line.

#include "platform/Exception.h"

#include <QString>

#include <cstdint>

#include <string>
#include <string_view>
#include <utility>

class CodePage;

// The box's text for the bytes of a file: empty, or lines each ended by CR LF, with no lone CR or
// LF and no zero byte.
std::string JoinLines(std::string_view fileBytes);

// What a path may name besides a regular file.  The window opens regular files only, so that no
// device or pipe without a writer can hold it; the command line also reads a pipe (standard
// input as /dev/stdin, a process substitution, a FIFO) to its end, as cat does.
enum class TextSource { RegularFile, FileOrPipe };

// Where a text was cut at its first zero byte, and what was left out.
struct ZeroByteCut {
    int Line = 0;          // the line that holds the zero byte, from 1; 0: the text has none
    int LinesLeftOut = 0;  // whole lines after that one
    std::int64_t BytesLeftOut = 0; // of the zero byte's line after it, in the text as decoded
};

// A file as the box shows it: its text and the code page that is in.
struct TextDocument {
    std::string Text;
    std::string Encoding;     // the file's encoding, as given or detected
    const CodePage* Code = nullptr; // of Text: Windows-31j, UTF-8 or EUC-JP
    ZeroByteCut Cut;
    // A regular file whose size or time changed while it was read (written or cut short meanwhile):
    // what was read may be neither version; empty when it did not.
    std::string ChangedWhileRead;
};

// A file that cannot be opened or read: the message the window shows ("ファイル %s は開けません"),
// and the system's reason, which the command line adds to it.
class FileReadError : public Exception {
public:
    FileReadError(const std::string& message, std::string reason) : Exception(message), reason_(std::move(reason)) {}
    const std::string& Reason() const { return reason_; }

private:
    std::string reason_;
};

// Where `decodedBytes` (a file's bytes in the code page the layout reads) are cut by JoinLines.
ZeroByteCut ZeroByteCutOf(std::string_view decodedBytes);

// What the user is told of a cut: "N 行目の NUL で切れています (後の M 行は読み込まれていません)";
// empty when there is none.
std::string ZeroByteCutMessage(const ZeroByteCut& cut);

// Reads the file at `path` (only reads it) in `encoding` (see Encodings.h; detected when empty)
// and joins its lines.  Throws FileReadError when the file cannot be opened or read, is a folder,
// a device or (unless allowed) a pipe, and Exception when it is too large for the layout's 32-bit
// offsets, each with a message for the user.
TextDocument ReadTextFile(const QString& path, const std::string& encoding = {},
                          TextSource source = TextSource::RegularFile);

// The message for a file that cannot be opened: "ファイル %s は開けません".
std::string CannotOpenMessage(const QString& path);
