#pragma once
// A code page: the byte encoding of a text the program lays out, and how its bytes make
// characters.  Windows-31j (Shift-JIS, cp932) is the platform's own ("ANSI") code page; a document
// may be in UTF-8 or EUC-JP instead, and any ICU converter name is accepted, a single-byte one
// included (then every byte is a character).
//
// A character is what a row never splits: one code point with the code points that must stay
// with it (combining marks, variation selectors, what a zero-width joiner joins), or one bad
// byte.  Windows-31j keeps its byte rule exactly: a lead byte and the byte after it, whatever
// that byte is, or a single byte.

#include "platform/text/PieceMap.h"
#include "platform/text/Utf8.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct UConverter;

class CodePage {
public:
    // Windows-31j, opened at the first call.
    static const CodePage& Ansi();
    static const CodePage& Utf8();
    // The code page of an ICU converter name, opened once and kept for the life of the process
    // (so that pointers to it stay valid); throws Exception for a name ICU does not know.
    static const CodePage& Named(const std::string& converterName);

    explicit CodePage(const std::string& converterName);
    ~CodePage();
    CodePage(const CodePage&) = delete;
    CodePage& operator=(const CodePage&) = delete;

    const std::string& Name() const { return name_; }
    // True when characters of more than one byte exist (the platform's "DBCS enabled").
    bool DbcsEnabled() const { return kind_ != Kind::SingleByte; }
    // Whether the byte can begin a character of more than one byte.
    bool IsLeadByte(unsigned char byte) const { return leadBytes_[byte]; }

    // Bytes of the character that starts at `position` (< text.size()), its followers included.
    size_t CharacterLength(std::string_view text, size_t position) const
    {
        if (kind_ != Kind::Utf8) // one code point a character
            return CodePointLength(text, position);
        return ClusterLength(text, position);
    }
    // Bytes of the one code point, or the one bad byte, that starts at `position`.  Always
    // inline: the layout's inner loops ask for every character.
    [[gnu::always_inline]] size_t CodePointLength(std::string_view text, size_t position) const
    {
        const auto byte = static_cast<unsigned char>(text[position]);
        if (byte < 0x80 || kind_ == Kind::SingleByte)
            return 1;
        if (kind_ == Kind::LeadByte)
            return leadBytes_[byte] && position + 1 < text.size() ? 2 : 1;
        return kind_ == Kind::Utf8 ? Utf8Length(text, position) : EucJpLength(text, position);
    }
    // Whether a text cut inside a code point is measured with the bytes it has (Windows-31j: a
    // lead byte on its own, as the platform always measured it) rather than through the end of
    // the code point, so that a longer cut never measures narrower.
    bool MeasuresCutBytes() const { return kind_ == Kind::SingleByte || kind_ == Kind::LeadByte; }
    // The end of the code point that holds byte `position - 1` of `text`, whose first byte starts
    // a code point; `position` itself where a code point ends there.
    size_t CodePointEnd(std::string_view text, size_t position) const;
    // The start of the character that holds byte `position` of `text`, whose first byte starts
    // a character.
    size_t CharacterStart(std::string_view text, size_t position) const;

    // The start of the character that ends at `position` (a character boundary after the first),
    // found from a boundary close before it where the code page allows one (a byte that always
    // ends a character), else from the start of `text`, whose first byte starts a character.
    size_t PreviousCharacterStart(std::string_view text, size_t position) const;

    // The code points of one code point's bytes as CodePointLength cuts them; a bad byte is
    // U+FFFD.  (A Windows-31j lead byte before a byte that is no trail byte gives two.)
    std::u32string CodePointsOf(std::string_view piece) const;
    // Tab stops count columns as Shift-JIS does: a character takes as many as its Shift-JIS
    // bytes, and a character that Shift-JIS lacks two when it is East Asian wide, fullwidth or
    // ambiguous, else one.  The bytes from `position` that count together, and their columns: in
    // Windows-31j and single-byte code pages each byte on its own (one column each, so that a
    // tab byte is a tab wherever it stands), elsewhere one character.
    struct HalfCellStep {
        size_t Length;
        int HalfCells;
    };
    HalfCellStep HalfCellsAt(std::string_view text, size_t position) const
    {
        if (kind_ == Kind::SingleByte || kind_ == Kind::LeadByte)
            return {1, 1};
        return CharacterHalfCells(text, position);
    }
    // The columns of one code point's bytes on their own, counted as HalfCellsAt counts them (in
    // Windows-31j and single-byte code pages its bytes); none for a code point that belongs to the
    // one before it (a combining mark, a selector, a joiner).
    int CodePointHalfCells(std::string_view piece) const;

    // Bytes to text.  Invalid or incomplete sequences become a substitution character.
    std::u16string ToUtf16(std::string_view bytes) const;
    std::string ToUtf8(std::string_view bytes) const;
    // Text to bytes.  Characters the code page lacks become its substitution byte.
    std::string FromUtf16(std::u16string_view text) const;
    std::string FromUtf8(std::string_view text) const;

private:
    enum class Kind { SingleByte, LeadByte, Utf8, EucJp };

    size_t Utf8Length(std::string_view text, size_t position) const
    {
        const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
        const size_t length = Utf8SequenceLength(bytes + position, bytes + text.size());
        return length == 0 ? 1 : length; // a bad byte is a code point of its own
    }
    size_t Utf8CodePointStart(std::string_view text, size_t position) const;
    // Inline for the common two-byte characters; the rest out of line.
    size_t EucJpLength(std::string_view text, size_t position) const
    {
        const auto lead = static_cast<unsigned char>(text[position]);
        if (lead >= 0xA1 && lead <= 0xFE && position + 1 < text.size()) {
            const auto second = static_cast<unsigned char>(text[position + 1]);
            return second >= 0xA1 && second <= 0xFE && pairMapped_[static_cast<size_t>(lead << 8 | second)] ? 2 : 1;
        }
        return EucJpOtherLength(text, position);
    }
    size_t EucJpOtherLength(std::string_view text, size_t position) const;
    size_t ClusterLength(std::string_view text, size_t position) const;
    // The end of the character whose first code point runs from `position` to `end`: in UTF-8
    // past its followers (see IsFollower), elsewhere `end`.
    size_t CharacterEnd(std::string_view text, size_t position, size_t end) const;
    HalfCellStep CharacterHalfCells(std::string_view text, size_t position) const;
    bool IsFollower(char32_t codePoint) const;

    std::string name_;
    UConverter* converter_ = nullptr;
    Kind kind_ = Kind::SingleByte;
    std::array<bool, 256> leadBytes_{};
    // EUC-JP: whether a two-byte sequence (lead << 8 | trail) and a three-byte one after 0x8F
    // (second << 8 | third) stand for a character.
    std::vector<char> pairMapped_;
    std::vector<char> tripleMapped_;
    // The columns of each code point met in HalfCellsAt, by its bytes (0: not worked out yet).
    mutable PieceMap<std::int8_t> columns_{0};
};
