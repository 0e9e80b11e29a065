#include "platform/text/TwoByteUtf8.h"

#include <unicode/uchar.h>
#include <unicode/uscript.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cstdint>

namespace {

struct CodePoint {
    UChar32 Value;
    int32_t Length; // its UTF-8 bytes
};

bool IsLetter(UChar32 c)
{
    return u_isalpha(c) || (U_GET_GC_MASK(c) & U_GC_M_MASK) != 0;
}

// The alphabet of a letter; USCRIPT_COMMON for marks and letters every alphabet shares.
UScriptCode AlphabetOf(UChar32 c)
{
    UErrorCode status = U_ZERO_ERROR;
    const UScriptCode script = uscript_getScript(c, &status);
    return U_FAILURE(status) || script == USCRIPT_INHERITED ? USCRIPT_COMMON : script;
}

// How much a word or symbol says for one reading.  Japanese text glued to ASCII letters or digits
// is rare, and so is a word that mixes alphabets: those weigh most.
constexpr int Strong = 3;
constexpr int Medium = 2;
constexpr int Weak = 1;

// Tallies the votes of one text.
class Votes {
public:
    // A word that holds a letter of two bytes.  `standsAlone`: between blanks or line ends.
    void Word(bool hasAsciiLetter, UScriptCode alphabet, bool mixed, int twoByteLetters, bool standsAlone)
    {
        if (mixed)
            japanese_ += Strong;
        else if (hasAsciiLetter) // and so Latin
            utf8_ += Strong;
        else if (twoByteLetters == 1)
            japanese_ += standsAlone ? Weak : 0; // "ñ" alone is "ﾃｱ"; "α=35%" is a formula
        else if (alphabet == USCRIPT_LATIN || alphabet == USCRIPT_COMMON)
            japanese_ += Medium;
        else
            utf8_ += Medium;
    }
    // A symbol of two bytes: those of Latin-1 (© ° ± × ...) among ASCII are a UTF-8 text's; a
    // C1 control is no text's.
    void Symbol(UChar32 c, bool amongAscii)
    {
        if (c < 0xA0)
            japanese_ += Strong;
        else if (amongAscii && c <= 0xFF)
            utf8_ += Strong;
    }
    bool Utf8Wins() const { return utf8_ >= japanese_; }

private:
    int utf8_ = 0;
    int japanese_ = 0;
};

} // namespace

bool ReadsAsUtf8Text(std::string_view utf8, std::size_t limit)
{
    const auto* bytes = reinterpret_cast<const uint8_t*>(utf8.data());
    const auto length = static_cast<int32_t>(std::min(utf8.size(), limit));
    auto isBlank = [](UChar32 c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    Votes votes;
    // The word being read: whether it has ASCII letters, its one alphabet (or that it mixes them,
    // or begins with a mark, which no word does), how many of its letters take two bytes, and
    // whether a blank or the text's start is before it.
    bool hasAsciiLetter = false;
    UScriptCode alphabet = USCRIPT_COMMON;
    bool mixed = false;
    int twoByteLetters = 0;
    bool blankBefore = true;
    bool inWord = false;
    auto endWord = [&](bool blankAfter) {
        if (twoByteLetters > 0)
            votes.Word(hasAsciiLetter, alphabet, mixed, twoByteLetters, blankBefore && blankAfter);
        hasAsciiLetter = mixed = inWord = false;
        alphabet = USCRIPT_COMMON;
        twoByteLetters = 0;
    };
    UChar32 previous = '\n';
    int32_t previousLength = 1;
    for (int32_t i = 0; i < length;) {
        const int32_t start = i;
        UChar32 c = 0;
        U8_NEXT(bytes, i, length, c);
        const int32_t size = i - start;
        if (c < 0)
            break; // a sequence cut by the limit
        if (IsLetter(c)) {
            if (!inWord) {
                inWord = true;
                blankBefore = isBlank(previous);
                mixed = (U_GET_GC_MASK(c) & U_GC_M_MASK) != 0;
            }
            hasAsciiLetter = hasAsciiLetter || c < 0x80;
            twoByteLetters += size == 2;
            const UScriptCode script = AlphabetOf(c);
            if (script != USCRIPT_COMMON) {
                mixed = mixed || (alphabet != USCRIPT_COMMON && alphabet != script);
                alphabet = script;
            }
        } else {
            endWord(isBlank(c));
            // Among ASCII: neither the code point before it nor the one after has two bytes.
            if (size == 2)
                votes.Symbol(c, previousLength == 1 && (i >= length || bytes[i] < 0x80));
        }
        previous = c;
        previousLength = size;
    }
    endWord(true);
    return votes.Utf8Wins();
}
