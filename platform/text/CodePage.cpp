#include "platform/text/CodePage.h"

#include "platform/Exception.h"
#include "platform/text/Ascii.h"
#include "platform/text/Utf8.h"

#include <unicode/uchar.h>
#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>
#include <unicode/ustring.h>

#include <map>

namespace {

void Check(UErrorCode status, const std::string& what)
{
    if (U_FAILURE(status))
        throw Exception(what + ": " + u_errorName(status));
}

// A converter that stops at a sequence it cannot map, instead of substituting.
UConverter* OpenStrict(const char* name)
{
    UErrorCode status = U_ZERO_ERROR;
    UConverter* converter = ucnv_open(name, &status);
    Check(status, std::string("code page ") + name);
    ucnv_setToUCallBack(converter, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    ucnv_setFromUCallBack(converter, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    Check(status, std::string("code page ") + name);
    return converter;
}

bool Between(unsigned char byte, unsigned char low, unsigned char high)
{
    return byte >= low && byte <= high;
}

unsigned char ByteAt(std::string_view text, size_t position)
{
    return position < text.size() ? static_cast<unsigned char>(text[position]) : 0;
}

// The code point of a valid UTF-8 sequence.
char32_t DecodeUtf8(std::string_view sequence)
{
    const auto lead = static_cast<unsigned char>(sequence[0]);
    if (sequence.size() == 1)
        return lead;
    char32_t codePoint = lead & (0x7F >> sequence.size());
    for (size_t i = 1; i < sequence.size(); ++i)
        codePoint = codePoint << 6 | (static_cast<unsigned char>(sequence[i]) & 0x3F);
    return codePoint;
}

std::u32string CodePointsOfUtf16(const std::u16string& units)
{
    std::u32string codePoints;
    for (size_t i = 0; i < units.size(); ++i) {
        char32_t unit = units[i];
        if (U16_IS_LEAD(unit) && i + 1 < units.size() && U16_IS_TRAIL(units[i + 1]))
            unit = U16_GET_SUPPLEMENTARY(unit, units[++i]);
        codePoints += unit;
    }
    return codePoints;
}

// Combining marks, variation selectors and the zero-width joiner: code points that belong to
// the character before them.  Looked up once for the whole BMP.
bool IsExtending(char32_t codePoint)
{
    const int kind = u_getIntPropertyValue(static_cast<UChar32>(codePoint), UCHAR_GRAPHEME_CLUSTER_BREAK);
    return kind == U_GCB_EXTEND || kind == U_GCB_ZWJ;
}

const std::vector<bool>& ExtendingBmp()
{
    static const std::vector<bool> table = [] {
        std::vector<bool> extending(0x10000);
        for (char32_t c = 0; c < 0x10000; ++c)
            extending[c] = IsExtending(c);
        return extending;
    }();
    return table;
}

// Whether any of the 64 code points of a three-byte UTF-8 sequence's first two bytes (lead
// E0..EF, then the second byte's low six bits) is a follower: most of Japanese text (kanji,
// most kana) lies in blocks that have none, which ClusterLength passes by on the two bytes.
const std::array<bool, 16 * 64>& FollowerBlocks()
{
    static const std::array<bool, 16 * 64> table = [] {
        std::array<bool, 16 * 64> blocks{};
        for (char32_t c = 0; c < 0x10000; ++c)
            blocks[c >> 6] = blocks[c >> 6] || ExtendingBmp()[c];
        return blocks;
    }();
    return table;
}

// Whether the converter takes the whole sequence as one character it knows.
bool Mapped(UConverter* strict, std::string_view sequence)
{
    UChar units[4];
    UErrorCode status = U_ZERO_ERROR;
    ucnv_reset(strict);
    const int32_t length = ucnv_toUChars(strict, units, 4, sequence.data(), static_cast<int32_t>(sequence.size()), &status);
    return U_SUCCESS(status) && length > 0 && units[0] != 0xFFFD && units[0] != 0x1A;
}

constexpr char32_t ZeroWidthJoiner = 0x200D;
constexpr std::string_view ZeroWidthJoinerBytes = "\xE2\x80\x8D";

// Columns a code point takes where tabs are counted as in Shift-JIS.
int ShiftJisHalfCells(char32_t codePoint)
{
    if (codePoint < 0x80)
        return 1;
    static std::vector<std::uint8_t> known(0x10000, 0); // 0: not worked out yet
    if (codePoint < 0x10000 && known[codePoint])
        return known[codePoint];
    static UConverter* shiftJis = OpenStrict("windows-31j");
    UChar units[2];
    int32_t length = 0;
    U16_APPEND_UNSAFE(units, length, static_cast<UChar32>(codePoint));
    char bytes[8];
    UErrorCode status = U_ZERO_ERROR;
    ucnv_reset(shiftJis);
    const int32_t byteCount = ucnv_fromUChars(shiftJis, bytes, sizeof bytes, units, length, &status);
    int columns = 0;
    if (U_SUCCESS(status) && byteCount > 0) {
        columns = byteCount;
    } else {
        const int width = u_getIntPropertyValue(static_cast<UChar32>(codePoint), UCHAR_EAST_ASIAN_WIDTH);
        columns = width == U_EA_WIDE || width == U_EA_FULLWIDTH || width == U_EA_AMBIGUOUS ? 2 : 1;
    }
    if (codePoint < 0x10000)
        known[codePoint] = static_cast<std::uint8_t>(columns);
    return columns;
}

} // namespace

const CodePage& CodePage::Ansi()
{
    return Named("windows-31j");
}

const CodePage& CodePage::Utf8()
{
    return Named("UTF-8");
}

const CodePage& CodePage::Named(const std::string& converterName)
{
    static std::map<std::string, std::unique_ptr<CodePage>> opened;
    auto& slot = opened[converterName];
    if (!slot) {
        try {
            slot = std::make_unique<CodePage>(converterName);
        } catch (...) {
            opened.erase(converterName);
            throw;
        }
    }
    return *slot;
}

CodePage::CodePage(const std::string& converterName) : name_(converterName)
{
    UErrorCode status = U_ZERO_ERROR;
    converter_ = ucnv_open(converterName.c_str(), &status);
    Check(status, "code page " + converterName);
    const std::string canonical = ucnv_getName(converter_, &status);
    if (ucnv_getType(converter_) == UCNV_UTF8) {
        kind_ = Kind::Utf8;
        for (int byte = 0xC2; byte <= 0xF4; ++byte)
            leadBytes_[byte] = true;
    } else if (canonical.rfind("euc-jp", 0) == 0) {
        kind_ = Kind::EucJp;
        leadBytes_[0x8E] = leadBytes_[0x8F] = true;
        for (int byte = 0xA1; byte <= 0xFE; ++byte)
            leadBytes_[byte] = true;
        pairMapped_.assign(0x10000, 0);
        tripleMapped_.assign(0x10000, 0);
        UConverter* strict = OpenStrict(canonical.c_str());
        for (int first = 0xA1; first <= 0xFE; ++first) {
            for (int second = 0xA1; second <= 0xFE; ++second) {
                const char pair[3] = {static_cast<char>(first), static_cast<char>(second), 0};
                const char triple[4] = {'\x8F', static_cast<char>(first), static_cast<char>(second), 0};
                pairMapped_[static_cast<size_t>(first << 8 | second)] = Mapped(strict, pair);
                tripleMapped_[static_cast<size_t>(first << 8 | second)] = Mapped(strict, triple);
            }
        }
        ucnv_close(strict);
    } else if (ucnv_getMaxCharSize(converter_) > 1) {
        kind_ = Kind::LeadByte;
        UBool starters[256] = {};
        UErrorCode startersStatus = U_ZERO_ERROR;
        ucnv_getStarters(converter_, starters, &startersStatus);
        // Only multi-byte table converters report starters; others have no lead bytes to tell.
        if (U_SUCCESS(startersStatus)) {
            for (int byte = 0; byte < 256; ++byte)
                leadBytes_[byte] = starters[byte] != 0;
        }
    }
}

CodePage::~CodePage()
{
    ucnv_close(converter_);
}

// A well-formed sequence that holds byte `position` begins at most three bytes back (and none can
// begin inside another); else the byte is a code point of its own.
size_t CodePage::Utf8CodePointStart(std::string_view text, size_t position) const
{
    for (size_t back = 1; back <= 3 && back <= position; ++back) {
        if (Utf8Length(text, position - back) > back)
            return position - back;
    }
    return position;
}

size_t CodePage::EucJpOtherLength(std::string_view text, size_t position) const
{
    const unsigned char lead = ByteAt(text, position);
    const unsigned char second = ByteAt(text, position + 1);
    if (lead == 0x8E)
        return Between(second, 0xA1, 0xDF) ? 2 : 1; // half-width katakana
    if (lead == 0x8F) { // JIS X 0212
        const unsigned char third = ByteAt(text, position + 2);
        return Between(second, 0xA1, 0xFE) && Between(third, 0xA1, 0xFE) && tripleMapped_[second << 8 | third] ? 3 : 1;
    }
    return Between(lead, 0xA1, 0xFE) && Between(second, 0xA1, 0xFE) && pairMapped_[lead << 8 | second] ? 2 : 1;
}

bool CodePage::IsFollower(char32_t codePoint) const
{
    return codePoint < 0x10000 ? ExtendingBmp()[codePoint] : IsExtending(codePoint);
}

size_t CodePage::ClusterLength(std::string_view text, size_t position) const
{
    return CharacterEnd(text, position, position + CodePointLength(text, position)) - position;
}

size_t CodePage::CharacterEnd(std::string_view text, size_t position, size_t end) const
{
    if (kind_ != Kind::Utf8)
        return end;
    bool afterJoiner = text.substr(position, end - position) == ZeroWidthJoinerBytes;
    while (end < text.size()) {
        const auto lead = static_cast<unsigned char>(text[end]);
        if (!afterJoiner) {
            // Every follower lies at U+0300 or above (lead byte 0xCC on), and none in most blocks
            // of three-byte sequences.
            if (lead < 0xCC)
                break;
            if (lead >= 0xE0 && lead <= 0xEF && end + 1 < text.size() &&
                !FollowerBlocks()[(lead - 0xE0U) << 6 | (static_cast<unsigned char>(text[end + 1]) & 0x3FU)])
                break;
        }
        const size_t length = Utf8Length(text, end);
        if (length == 1 && lead >= 0x80)
            break; // a bad byte stands alone
        const char32_t next = DecodeUtf8(text.substr(end, length));
        if (!IsFollower(next) && !(afterJoiner && next >= 0x20))
            break;
        end += length;
        afterJoiner = next == ZeroWidthJoiner;
    }
    return end;
}

size_t CodePage::CodePointEnd(std::string_view text, size_t position) const
{
    size_t end = 0;
    while (end < position)
        end += CodePointLength(text, end);
    return end;
}

size_t CodePage::CharacterStart(std::string_view text, size_t position) const
{
    if (kind_ == Kind::Utf8) {
        // Back from the code point that holds the byte while each belongs to the one before it,
        // as ClusterLength joins them going forward.
        size_t start = Utf8CodePointStart(text, position);
        while (start > 0) {
            const size_t length = Utf8Length(text, start);
            if (length == 1 && static_cast<unsigned char>(text[start]) >= 0x80)
                break; // a bad byte stands alone
            const char32_t codePoint = DecodeUtf8(text.substr(start, length));
            const size_t previous = Utf8CodePointStart(text, start - 1);
            const char32_t before = DecodeUtf8(text.substr(previous, start - previous));
            if (!IsFollower(codePoint) && !(before == ZeroWidthJoiner && codePoint >= 0x20))
                break;
            start = previous;
        }
        return start;
    }
    // Windows-31j is not self-synchronising (trail bytes lie in the lead range too): from the start,
    // or from where the text's first run of ASCII ends, each byte of which is a character.
    size_t start = AsciiRunEnd(text.substr(0, position), 0);
    while (start < text.size()) {
        const size_t next = start + CharacterLength(text, start);
        if (next > position)
            break;
        start = next;
    }
    return start;
}

size_t CodePage::PreviousCharacterStart(std::string_view text, size_t position) const
{
    if (kind_ == Kind::Utf8)
        return CharacterStart(text, position - 1);
    // A byte that no character continues past ends one: in Windows-31j any byte but a lead byte,
    // in EUC-JP an ASCII byte.
    size_t boundary = position - 1;
    if (kind_ == Kind::LeadByte) {
        while (boundary > 0 && leadBytes_[static_cast<unsigned char>(text[boundary - 1])])
            --boundary;
    } else if (kind_ == Kind::EucJp) {
        while (boundary > 0 && static_cast<unsigned char>(text[boundary - 1]) >= 0x80)
            --boundary;
    }
    size_t start = boundary;
    for (size_t next = start; next < position; next += CharacterLength(text, next))
        start = next;
    return start;
}

std::u32string CodePage::CodePointsOf(std::string_view piece) const
{
    const auto lead = static_cast<unsigned char>(piece[0]);
    if (kind_ == Kind::Utf8 || kind_ == Kind::EucJp) {
        if (piece.size() == 1 && lead >= 0x80)
            return U"\uFFFD";
        if (kind_ == Kind::Utf8)
            return std::u32string(1, DecodeUtf8(piece));
    }
    return CodePointsOfUtf16(ToUtf16(piece));
}

CodePage::HalfCellStep CodePage::CharacterHalfCells(std::string_view text, size_t position) const
{
    const size_t length = CodePointLength(text, position);
    const std::string_view first = text.substr(position, length);
    std::int8_t& columns = columns_[first];
    if (columns == 0)
        columns = static_cast<std::int8_t>(ShiftJisHalfCells(CodePointsOf(first)[0]));
    return {CharacterEnd(text, position, position + length) - position, columns};
}

int CodePage::CodePointHalfCells(std::string_view piece) const
{
    if (MeasuresCutBytes())
        return static_cast<int>(piece.size());
    const char32_t codePoint = CodePointsOf(piece)[0];
    return IsFollower(codePoint) ? 0 : ShiftJisHalfCells(codePoint);
}

std::u16string CodePage::ToUtf16(std::string_view bytes) const
{
    std::u16string text(bytes.size() + 1, u'\0');
    UErrorCode status = U_ZERO_ERROR;
    ucnv_reset(converter_);
    const int32_t length = ucnv_toUChars(converter_, reinterpret_cast<UChar*>(text.data()),
                                         static_cast<int32_t>(text.size()), bytes.data(),
                                         static_cast<int32_t>(bytes.size()), &status);
    Check(status, "decoding from " + name_);
    text.resize(static_cast<size_t>(length));
    return text;
}

std::string CodePage::FromUtf16(std::u16string_view text) const
{
    std::string bytes(text.size() * static_cast<size_t>(ucnv_getMaxCharSize(converter_)) + 1, '\0');
    UErrorCode status = U_ZERO_ERROR;
    ucnv_reset(converter_);
    const int32_t length = ucnv_fromUChars(converter_, bytes.data(), static_cast<int32_t>(bytes.size()),
                                           reinterpret_cast<const UChar*>(text.data()),
                                           static_cast<int32_t>(text.size()), &status);
    Check(status, "encoding to " + name_);
    bytes.resize(static_cast<size_t>(length));
    return bytes;
}

std::string CodePage::ToUtf8(std::string_view bytes) const
{
    const std::u16string text = ToUtf16(bytes);
    std::string utf8(text.size() * 3 + 1, '\0');
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strToUTF8WithSub(utf8.data(), static_cast<int32_t>(utf8.size()), &length,
                       reinterpret_cast<const UChar*>(text.data()), static_cast<int32_t>(text.size()),
                       0xFFFD, nullptr, &status);
    Check(status, "UTF-8");
    utf8.resize(static_cast<size_t>(length));
    return utf8;
}

std::string CodePage::FromUtf8(std::string_view text) const
{
    std::u16string utf16(text.size() + 1, u'\0');
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strFromUTF8WithSub(reinterpret_cast<UChar*>(utf16.data()), static_cast<int32_t>(utf16.size()),
                         &length, text.data(), static_cast<int32_t>(text.size()), 0xFFFD, nullptr,
                         &status);
    Check(status, "UTF-8");
    utf16.resize(static_cast<size_t>(length));
    return FromUtf16(utf16);
}
