#pragma once
// The encodings a text file can be read in, how one is recognised, and turning a file's bytes into
// a text the layout reads.  The layout reads Windows-31j, UTF-8 and EUC-JP in their own bytes;
// UTF-16 (whose zero bytes would end a text) and ISO-2022-JP (whose meaning depends on escape
// sequences before it) are turned into UTF-8 when read.
//
// Encodings are named by their ICU converter names: "windows-31j", "EUC-JP", "UTF-8",
// "ISO-2022-JP", "UTF-16" (byte-order mark or big-endian), "UTF-16LE", "UTF-16BE"; and, when
// forced, "ISO-8859-1", "windows-1252", "GB18030", "Big5" and "EUC-KR", turned into UTF-8 as well.

#include <span>
#include <string>
#include <string_view>
#include <vector>

// The encoding of a user's name for it ("sjis", "Shift_JIS", "cp932", "euc-jp", "utf8", ...,
// any case); empty for a name that is not one of them.
std::string EncodingNamed(std::string_view name);

// The encoding a file's bytes are most likely in.  Windows-31j unless another is clearly more
// likely: a byte-order mark; an Emacs or vim declaration of an encoding the bytes are valid in;
// UTF-16 without a mark (zero bytes, and units that read as Japanese text in one byte order);
// ISO-2022-JP's escape sequences in 7-bit text; valid UTF-8 holding a sequence of three bytes or
// more, or of two bytes that read as a text in UTF-8 (TwoByteUtf8.h); or EUC-JP that ICU's detector is sure of, in valid EUC-JP as far as it reads.
std::string DetectEncoding(std::string_view bytes);

class CodePage;

// The encodings a user can force, in the 文字コード menu's order: each by its converter name, its
// menu label, the name --encoding takes (any of its aliases does too), and whether detection
// (and a file's declaration) ever gives it: the Western, Chinese and Korean ones are only forced.
struct ForcibleEncoding {
    const char* Encoding;
    const char* Label;
    const char* OptionName;
    bool Detected;
};
std::span<const ForcibleEncoding> ForcibleEncodings();

// A file's bytes in a code page the layout reads.
struct DecodedText {
    std::string Bytes;
    const CodePage* Code; // Windows-31j, UTF-8 or EUC-JP
};
// The bytes of a file in `encoding`, a byte-order mark left out.
DecodedText Decode(std::string bytes, const std::string& encoding);
