#include "platform/text/Encodings.h"

#include "platform/Exception.h"
#include "platform/text/CodePage.h"
#include "platform/text/Utf8.h"

#include <unicode/ucnv.h>
#include <unicode/ucsdet.h>

#include <algorithm>
#include <memory>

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
};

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

// No byte is bad in the code page; `longest` gets the length of its longest code point.
bool ValidIn(const CodePage& codePage, std::string_view bytes, size_t& longest)
{
    longest = 0;
    for (size_t i = 0; i < bytes.size();) {
        const size_t length = codePage.CodePointLength(bytes, i);
        if (length == 1 && static_cast<unsigned char>(bytes[i]) >= 0x80)
            return false;
        longest = std::max(longest, length);
        i += length;
    }
    return true;
}

// The same for UTF-8, as fast as it can go: the whole of a large file is read.
bool ValidUtf8(std::string_view bytes, size_t& longest)
{
    longest = 0;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = p + bytes.size();
    while (p < end) {
        const size_t length = Utf8SequenceLength(p, end);
        if (length == 0)
            return false;
        longest = std::max(longest, length);
        p += length;
    }
    return true;
}

bool SevenBitWithJisEscapes(std::string_view bytes)
{
    if (std::any_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
        return false;
    for (std::string_view escape : {"\x1B$B", "\x1B$@", "\x1B$(D", "\x1B(J", "\x1B(I"}) {
        if (bytes.find(escape) != std::string_view::npos)
            return true;
    }
    return false;
}

bool DetectorSaysEucJp(std::string_view bytes)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UCharsetDetector, decltype(&ucsdet_close)> detector(ucsdet_open(&status), ucsdet_close);
    if (U_FAILURE(status))
        return false;
    const std::string_view prefix = bytes.substr(0, DetectorPrefix);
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
    if (SevenBitWithJisEscapes(bytes))
        return "ISO-2022-JP";
    size_t longest = 0;
    // Two-byte UTF-8 alone is no proof: pairs of half-width katakana look like it.
    if (ValidUtf8(bytes, longest) && longest >= 3)
        return "UTF-8";
    // What the detector reads must be valid EUC-JP; later bad bytes show as U+FFFD.
    if (ValidIn(CodePage::Named("EUC-JP"), bytes.substr(0, DetectorPrefix), longest) && longest >= 2 &&
        DetectorSaysEucJp(bytes))
        return "EUC-JP";
    return "windows-31j";
}

DecodedText Decode(std::string_view bytes, const std::string& encoding)
{
    if (encoding == "UTF-8")
        return {std::string(StartsWith(bytes, Utf8Bom) ? bytes.substr(Utf8Bom.size()) : bytes), "UTF-8"};
    if (encoding == "windows-31j" || encoding == "EUC-JP")
        return {std::string(bytes), encoding};
    // JIS7 reads ISO-2022-JP and what mail and files add to it: JIS X 0212 (ISO-2022-JP-1) and
    // half-width katakana, by escape or by shift out and in.
    std::string utf8 = ToUtf8(bytes, encoding == "ISO-2022-JP" ? "JIS7" : encoding.c_str());
    if (StartsWith(utf8, Utf8Bom)) // the UTF-16 byte-order mark, where the converter keeps it
        utf8.erase(0, Utf8Bom.size());
    return {std::move(utf8), "UTF-8"};
}
