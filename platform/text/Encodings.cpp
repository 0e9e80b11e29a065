#include "platform/text/Encodings.h"

#include "platform/Exception.h"
#include "platform/text/Ascii.h"
#include "platform/text/EncodingDeclaration.h"
#include "platform/text/CodePage.h"
#include "platform/text/TwoByteUtf8.h"
#include "platform/text/Utf8Check.h"

#include <unicode/ucnv.h>
#include <unicode/ucsdet.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <optional>

namespace {

struct Alias {
    const char* Name;
    const char* Encoding;
};
constexpr Alias Aliases[] = {
    {"sjis", "windows-31j"},       {"shift_jis", "windows-31j"}, {"shift-jis", "windows-31j"},
    {"cp932", "windows-31j"},      {"ms932", "windows-31j"},     {"windows-31j", "windows-31j"},
    {"euc-jp", "EUC-JP"},          {"eucjp", "EUC-JP"},          {"ujis", "EUC-JP"},
    {"utf-8", "UTF-8"},            {"utf8", "UTF-8"},
    {"iso-2022-jp", "ISO-2022-JP"}, {"jis", "ISO-2022-JP"},
    {"utf-16", "UTF-16"},          {"utf16", "UTF-16"},
    {"utf-16le", "UTF-16LE"},      {"utf-16be", "UTF-16BE"},
    // Emacs's and vim's own names, as their declarations in files spell them.
    {"japanese-shift-jis", "windows-31j"}, {"japanese-cp932", "windows-31j"}, {"euc-japan", "EUC-JP"},
    {"japanese-iso-8bit", "EUC-JP"}, {"junet", "ISO-2022-JP"}, {"utf-8-with-signature", "UTF-8"},
    {"ucs-2le", "UTF-16LE"}, {"ucs-2be", "UTF-16BE"}, {"ucs-2", "UTF-16BE"},
    // Forced only.  GB2312 and GBK text is GB18030 text; Big5 is read with ICU's Big5 table.
    {"iso-8859-1", "ISO-8859-1"}, {"iso8859-1", "ISO-8859-1"}, {"latin1", "ISO-8859-1"}, {"latin-1", "ISO-8859-1"},
    {"l1", "ISO-8859-1"},          {"windows-1252", "windows-1252"}, {"cp1252", "windows-1252"},
    {"gb18030", "GB18030"},        {"gbk", "GB18030"},          {"gb2312", "GB18030"},    {"cp936", "GB18030"},
    {"big5", "Big5"},              {"euc-kr", "EUC-KR"},        {"euckr", "EUC-KR"},
};

// The line-end conventions Emacs adds to a name ("euc-jp-unix").
constexpr std::string_view EmacsLineEnds[] = {"-unix", "-dos", "-mac"};

// Enough text for the detector to judge; the validity scans read the whole file.
constexpr size_t DetectorPrefix = 64 * 1024;
// ICU's confidence (0..100) from which its EUC-JP is believed.
constexpr int SureConfidence = 50;

bool StartsWith(std::string_view bytes, std::string_view prefix)
{
    return bytes.substr(0, prefix.size()) == prefix;
}

std::string Lower(std::string_view text)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return lower;
}

// The end of the whole code points that begin before `limit`, when no byte of them is bad in the
// code page (a code point that begins before the limit is read to its end, so that a limit inside
// a character is no bad byte); nothing when one is bad.  `longest` gets the length of the longest.
std::optional<size_t> ValidPrefixEnd(const CodePage& codePage, std::string_view bytes, size_t limit, size_t& longest)
{
    longest = 0;
    size_t i = 0;
    while (i < bytes.size() && i < limit) {
        const size_t length = codePage.CodePointLength(bytes, i);
        if (length == 1 && static_cast<unsigned char>(bytes[i]) >= 0x80)
            return std::nullopt;
        longest = std::max(longest, length);
        i += length;
    }
    return i;
}

// Whether the bytes could be EUC-JP text with a character of two bytes or more: some byte from
// 0x80 up, and none from 0x80 to 0xA0 but the two shifts (0x8E, 0x8F), nor 0xFF.  ASCII, and
// Shift-JIS text at its first kana or kanji, fail before the EUC-JP code page (whose tables take
// a millisecond to build) is opened.
bool MightBeEucJp(std::string_view bytes)
{
    return AsciiRunEnd(bytes, 0) < bytes.size() && std::none_of(bytes.begin(), bytes.end(), [](char c) {
               const auto byte = static_cast<unsigned char>(c);
               return (byte >= 0x80 && byte <= 0xA0 && byte != 0x8E && byte != 0x8F) || byte == 0xFF;
           });
}

bool SevenBitWithJisEscapes(std::string_view bytes)
{
    if (AsciiRunEnd(bytes, 0) != bytes.size())
        return false;
    for (std::string_view escape : {"\x1B$B", "\x1B$@", "\x1B$(D", "\x1B(J", "\x1B(I"}) {
        if (bytes.find(escape) != std::string_view::npos)
            return true;
    }
    return false;
}

// Whether ICU's detector is sure the text (a prefix that ends at a character's end) is EUC-JP.
bool DetectorSaysEucJp(std::string_view prefix)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UCharsetDetector, decltype(&ucsdet_close)> detector(ucsdet_open(&status), ucsdet_close);
    if (U_FAILURE(status))
        return false;
    ucsdet_setText(detector.get(), prefix.data(), static_cast<int32_t>(prefix.size()), &status);
    int32_t count = 0;
    const UCharsetMatch** matches = ucsdet_detectAll(detector.get(), &count, &status);
    if (U_FAILURE(status))
        return false;
    // Chinese and Korean encodings can score as high on the same bytes; only Shift-JIS competes
    // here, as the bytes are valid EUC-JP.
    int eucJp = 0;
    int shiftJis = 0;
    for (int32_t i = 0; i < count; ++i) {
        const std::string name = ucsdet_getName(matches[i], &status);
        const int confidence = ucsdet_getConfidence(matches[i], &status);
        if (name == "EUC-JP")
            eucJp = std::max(eucJp, confidence);
        else if (name == "Shift_JIS")
            shiftJis = std::max(shiftJis, confidence);
    }
    return U_SUCCESS(status) && eucJp >= SureConfidence && eucJp > shiftJis;
}

// The bytes of `bytes` in `from` as UTF-8.
std::string ToUtf8(std::string_view bytes, const char* from)
{
    UErrorCode status = U_ZERO_ERROR;
    const int32_t needed = ucnv_convert("UTF-8", from, nullptr, 0, bytes.data(), static_cast<int32_t>(bytes.size()), &status);
    if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status))
        throw Exception(std::string("decoding from ") + from + ": " + u_errorName(status));
    std::string utf8(static_cast<size_t>(needed), '\0');
    status = U_ZERO_ERROR;
    ucnv_convert("UTF-8", from, utf8.data(), needed, bytes.data(), static_cast<int32_t>(bytes.size()), &status);
    if (U_FAILURE(status) && status != U_STRING_NOT_TERMINATED_WARNING)
        throw Exception(std::string("decoding from ") + from + ": " + u_errorName(status));
    return utf8;
}

constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view Utf16LeBom = "\xFF\xFE";
constexpr std::string_view Utf16BeBom = "\xFE\xFF";

// Whether every byte of the text stands for a character in the encoding (ICU's converter stops
// at the first byte sequence that does not).
bool ValidInEncoding(std::string_view bytes, const std::string& encoding)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UConverter, decltype(&ucnv_close)> converter(
        ucnv_open(encoding == "ISO-2022-JP" ? "JIS7" : encoding.c_str(), &status), ucnv_close);
    if (U_FAILURE(status))
        return false;
    ucnv_setToUCallBack(converter.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    const char* source = bytes.data();
    const char* const sourceEnd = source + bytes.size();
    UChar buffer[4096];
    do {
        status = U_ZERO_ERROR;
        UChar* target = buffer;
        ucnv_toUnicode(converter.get(), &target, buffer + std::size(buffer), &source, sourceEnd, nullptr, true, &status);
    } while (status == U_BUFFER_OVERFLOW_ERROR);
    return U_SUCCESS(status);
}

// The encoding the file declares for Emacs or vim, where it is one the program reads.
std::string DeclaredEncoding(std::string_view bytes)
{
    std::string name = Lower(DeclaredEncodingName(bytes));
    for (std::string_view lineEnd : EmacsLineEnds) {
        if (name.size() > lineEnd.size() && name.ends_with(lineEnd))
            name.resize(name.size() - lineEnd.size());
    }
    const std::string encoding = EncodingNamed(name);
    const auto encodings = ForcibleEncodings();
    const bool detected = std::any_of(encodings.begin(), encodings.end(), [&](const ForcibleEncoding& forcible) {
        return forcible.Detected && encoding == forcible.Encoding;
    });
    return detected ? encoding : std::string();
}

// Whether a UTF-16 code unit is one that Japanese text is made of: ASCII's printable characters
// and line ends, Latin-1, Greek and Cyrillic, punctuation, symbols and box drawing, kana, CJK
// ideographs, full- and half-width forms, and the halves of a character beyond the BMP.
bool LikelyInJapaneseText(unsigned unit)
{
    return unit == 0x09 || unit == 0x0A || unit == 0x0C || unit == 0x0D || (unit >= 0x20 && unit <= 0x7E) ||
           (unit >= 0xA0 && unit <= 0xFF) || (unit >= 0x0391 && unit <= 0x0451) || (unit >= 0x2010 && unit <= 0x266F) ||
           (unit >= 0x3000 && unit <= 0x30FF) || (unit >= 0x3200 && unit <= 0x9FFF) ||
           (unit >= 0xD800 && unit <= 0xDFFF) || (unit >= 0xF900 && unit <= 0xFAFF) || (unit >= 0xFF00 && unit <= 0xFFEF);
}

// UTF-16 without a byte-order mark: "UTF-16LE" or "UTF-16BE", else empty.  No other encoding read
// here has zero bytes in text, while UTF-16 has one in every ASCII character (its high byte), and
// a text file has line ends; which of the two byte orders it is shows in which reading makes
// Japanese text of the units.
std::string Utf16WithoutMark(std::string_view bytes)
{
    if (bytes.size() < 2 || bytes.size() % 2 != 0)
        return {};
    const std::string_view sample = bytes.substr(0, DetectorPrefix);
    const size_t units = sample.size() / 2;
    size_t zeros = 0;
    size_t likelyLittle = 0;
    size_t likelyBig = 0;
    size_t zerosHighInLittle = 0; // zero bytes at odd offsets: the high bytes of little-endian units
    bool lineEndLittle = false;
    bool lineEndBig = false;
    for (size_t i = 0; i + 1 < sample.size(); i += 2) {
        const auto first = static_cast<unsigned char>(sample[i]);
        const auto second = static_cast<unsigned char>(sample[i + 1]);
        if (first == 0 && second == 0)
            return {}; // U+0000 is no text
        zeros += (first == 0) + (second == 0);
        zerosHighInLittle += second == 0;
        likelyLittle += LikelyInJapaneseText(first | second << 8U);
        likelyBig += LikelyInJapaneseText(first << 8U | second);
        lineEndLittle = lineEndLittle || (second == 0 && (first == '\n' || first == '\r'));
        lineEndBig = lineEndBig || (first == 0 && (second == '\n' || second == '\r'));
    }
    // Plain text in UTF-16 has some ASCII, line ends at least: a zero byte or two in anything else
    // (bytes cut at their first zero, as a text always was) is no UTF-16.
    constexpr size_t UnitsPerZero = 256;
    if (zeros == 0 || zeros * UnitsPerZero < units)
        return {};
    auto mostlyLikely = [&](size_t likely) { return likely * 20 >= units * 19; };
    const bool little = likelyLittle > likelyBig || (likelyLittle == likelyBig && zerosHighInLittle * 2 > zeros);
    if (little && lineEndLittle && mostlyLikely(likelyLittle))
        return "UTF-16LE";
    if (!little && lineEndBig && mostlyLikely(likelyBig))
        return "UTF-16BE";
    return {};
}

} // namespace

std::string EncodingNamed(std::string_view name)
{
    const std::string lower = Lower(name);
    for (const Alias& alias : Aliases) {
        if (lower == alias.Name)
            return alias.Encoding;
    }
    return {};
}

std::string DetectEncoding(std::string_view bytes)
{
    if (StartsWith(bytes, Utf8Bom))
        return "UTF-8";
    if (StartsWith(bytes, Utf16LeBom))
        return "UTF-16LE";
    if (StartsWith(bytes, Utf16BeBom))
        return "UTF-16BE";
    // What the editor that wrote the file was told, where the bytes bear it out.
    if (std::string declared = DeclaredEncoding(bytes); !declared.empty() && ValidInEncoding(bytes, declared))
        return declared;
    if (std::string utf16 = Utf16WithoutMark(bytes); !utf16.empty())
        return utf16;
    if (SevenBitWithJisEscapes(bytes))
        return "ISO-2022-JP";
    // Two-byte UTF-8 alone is no proof: pairs of half-width katakana look like it, so there the
    // characters decide.
    if (const Utf8Check utf8 = CheckUtf8(bytes);
        utf8.Valid && (utf8.Longest >= 3 || (utf8.Longest == 2 && ReadsAsUtf8Text(bytes, DetectorPrefix))))
        return "UTF-8";
    size_t longest = 0;
    // What the detector reads must be valid EUC-JP; later bad bytes show as U+FFFD.
    if (!MightBeEucJp(bytes.substr(0, DetectorPrefix)))
        return "windows-31j";
    const std::optional<size_t> eucJpPrefix = ValidPrefixEnd(CodePage::Named("EUC-JP"), bytes, DetectorPrefix, longest);
    if (eucJpPrefix && longest >= 2 && DetectorSaysEucJp(bytes.substr(0, *eucJpPrefix)))
        return "EUC-JP";
    return "windows-31j";
}

std::span<const ForcibleEncoding> ForcibleEncodings()
{
    static constexpr ForcibleEncoding Encodings[] = {
        {"windows-31j", "Shift_JIS", "sjis", true},
        {"EUC-JP", "EUC-JP", "euc-jp", true},
        {"UTF-8", "UTF-8", "utf-8", true},
        {"ISO-2022-JP", "ISO-2022-JP", "iso-2022-jp", true},
        {"UTF-16", "UTF-16", "utf-16", true},
        {"UTF-16LE", "UTF-16LE", "utf-16le", true},
        {"UTF-16BE", "UTF-16BE", "utf-16be", true},
        {"ISO-8859-1", "ISO-8859-1 (西欧)", "latin1", false},
        {"windows-1252", "Windows-1252 (西欧)", "cp1252", false},
        {"GB18030", "GB18030 (簡体字中国語)", "gb18030", false},
        {"Big5", "Big5 (繁体字中国語)", "big5", false},
        {"EUC-KR", "EUC-KR (韓国語)", "euc-kr", false},
    };
    return Encodings;
}

DecodedText Decode(std::string bytes, const std::string& encoding)
{
    // The code pages the layout reads keep the bytes as they are.
    if (encoding == "UTF-8") {
        if (StartsWith(bytes, Utf8Bom))
            bytes.erase(0, Utf8Bom.size());
        return {std::move(bytes), &CodePage::Utf8()};
    }
    if (encoding == "windows-31j")
        return {std::move(bytes), &CodePage::Ansi()};
    if (encoding == "EUC-JP")
        return {std::move(bytes), &CodePage::Named(encoding)};
    // JIS7 reads ISO-2022-JP and what mail and files add to it: JIS X 0212 (ISO-2022-JP-1) and
    // half-width katakana, by escape or by shift out and in.
    std::string utf8 = ToUtf8(bytes, encoding == "ISO-2022-JP" ? "JIS7" : encoding.c_str());
    if (StartsWith(utf8, Utf8Bom)) // the UTF-16 byte-order mark, where the converter keeps it
        utf8.erase(0, Utf8Bom.size());
    return {std::move(utf8), &CodePage::Utf8()};
}
