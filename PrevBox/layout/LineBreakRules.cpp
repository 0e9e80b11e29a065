#include "PrevBox/layout/LineBreakRules.h"

#include "platform/text/PieceMap.h"

#include <cstdint>
#include <map>
#include <vector>

namespace {

// What a character says about the breaks beside it.
enum BreakFlag : std::uint16_t {
    NotAtRowStart = 1 << 0,    // closing brackets, hyphens, punctuation, small kana, ...
    NotAtRowEnd = 1 << 1,      // opening brackets and quotes
    Hangs = 1 << 2,            // full stops and commas
    Japanese = 1 << 3,         // kana, kanji, full- and half-width forms and CJK punctuation
    ClosesAfterJapanese = 1 << 4, // ASCII closing punctuation: not at a row's start after Japanese
    WordPart = 1 << 5,         // ASCII letters and digits
    Digit = 1 << 6,
    NumberSeparator = 1 << 7,  // . and , between digits
    PrefixSign = 1 << 8,       // currency and number signs before a number
    PostfixSign = 1 << 9,      // percent, degrees, ... after a number
    DashRun = 1 << 10,         // each kind of run stays together
    EllipsisRun = 1 << 11,
    LeaderRun = 1 << 12,
    Unclassified = 0xFFFF,
};
constexpr std::uint16_t Runs = DashRun | EllipsisRun | LeaderRun;

// JLREQ's classes, strict level, with the forms Windows-31j and EUC-JP decode to (U+FF5E for
// 〜, U+2015 for the dash).
constexpr char32_t OpeningBrackets[] = {0xFF08, 0x300C, 0x300E, 0x3010, 0x3014, 0x3008, 0x300A, 0xFF3B, 0xFF5B,
                                        0x3018, 0x3016, 0x301D, 0x201C, 0x2018, 0x00AB, 0xFF62, 0xFF5F};
constexpr char32_t NotAtStart[] = {
    // closing brackets and quotes
    0xFF09, 0x300D, 0x300F, 0x3011, 0x3015, 0x3009, 0x300B, 0xFF3D, 0xFF5D, 0x3019, 0x3017, 0x301F, 0x301E, 0x201D,
    0x2019, 0x00BB, 0xFF63, 0xFF60,
    // hyphens
    0x2010, 0x301C, 0xFF5E, 0x30A0, 0x2013,
    // dividing punctuation
    0xFF1F, 0xFF01, 0x203C, 0x2047, 0x2048, 0x2049,
    // middle dots
    0x30FB, 0xFF1A, 0xFF1B, 0xFF65,
    // iteration marks
    0x30FD, 0x30FE, 0x309D, 0x309E, 0x3005, 0x303B,
    // prolonged sound mark
    0x30FC, 0xFF70,
    // small kana
    0x3041, 0x3043, 0x3045, 0x3047, 0x3049, 0x3063, 0x3083, 0x3085, 0x3087, 0x308E, 0x3095, 0x3096, 0x30A1, 0x30A3,
    0x30A5, 0x30A7, 0x30A9, 0x30C3, 0x30E3, 0x30E5, 0x30E7, 0x30EE, 0x30F5, 0x30F6, 0xFF67, 0xFF68, 0xFF69, 0xFF6A,
    0xFF6B, 0xFF6C, 0xFF6D, 0xFF6E, 0xFF6F};
constexpr char32_t FullStopsAndCommas[] = {0x3002, 0xFF0E, 0xFF61, 0x3001, 0xFF0C, 0xFF64};
constexpr char32_t PrefixSigns[] = {'$', '#', '\\', 0x00A5, 0x00A3, 0x20AC, 0xFFE5, 0xFF04, 0xFFE1, 0xFF03, 0x2116};
constexpr char32_t PostfixSigns[] = {'%', 0xFF05, 0x2030, 0x00B0, 0x2032, 0x2033, 0x2103, 0x00A2, 0xFFE0};

template <size_t N>
bool In(const char32_t (&set)[N], char32_t codePoint)
{
    for (char32_t member : set) {
        if (member == codePoint)
            return true;
    }
    return false;
}

std::uint16_t FlagsOf(char32_t c)
{
    std::uint16_t flags = 0;
    if (c >= 0x2E80 && c < 0xFFF0)
        flags |= Japanese;
    if ((c >= 0x31F0 && c <= 0x31FF) || In(NotAtStart, c))
        flags |= NotAtRowStart;
    if (In(FullStopsAndCommas, c))
        flags |= NotAtRowStart | Hangs;
    if (In(OpeningBrackets, c))
        flags |= NotAtRowEnd;
    if (c == ')' || c == ']' || c == '}' || c == ',' || c == '.' || c == ':' || c == ';' || c == '?' || c == '!')
        flags |= ClosesAfterJapanese;
    if (c >= '0' && c <= '9')
        flags |= WordPart | Digit;
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
        flags |= WordPart;
    if (c == '.' || c == ',')
        flags |= NumberSeparator;
    if (In(PrefixSigns, c))
        flags |= PrefixSign;
    if (In(PostfixSigns, c))
        flags |= PostfixSign;
    if (c == 0x2014 || c == 0x2015)
        flags |= DashRun;
    if (c == 0x2026)
        flags |= EllipsisRun;
    if (c == 0x2025)
        flags |= LeaderRun;
    return flags;
}

// The flags of the character that starts at `position`, by its first code point, worked out once
// per code point's bytes and code page.
std::uint16_t FlagsAt(std::string_view line, size_t position, const CodePage& codePage)
{
    static std::map<const CodePage*, PieceMap<std::uint16_t>> known;
    auto table = known.find(&codePage);
    if (table == known.end())
        table = known.emplace(&codePage, PieceMap<std::uint16_t>(Unclassified)).first;
    const std::string_view piece = line.substr(position, codePage.CodePointLength(line, position));
    std::uint16_t& flags = table->second[piece];
    if (flags == Unclassified)
        flags = FlagsOf(codePage.CodePointsOf(piece)[0]);
    return flags;
}

// The characters of a row, from its first one to a little past where it fits.
class RowCharacters {
public:
    RowCharacters(std::string_view line, size_t fit, const CodePage& codePage) : line_(line), codePage_(codePage)
    {
        // The characters before `fit`, and three after it: the one that would begin the next
        // row, a mark that hangs and the two that decide whether a break may follow it.
        size_t after = 0;
        for (size_t start = 0; start < line.size() && after < 3; start += codePage.CharacterLength(line, start)) {
            starts_.push_back(start);
            if (start >= fit)
                ++after;
        }
        flags_.assign(starts_.size(), Unclassified);
    }

    size_t Count() const { return starts_.size(); }
    size_t Start(size_t i) const { return i < starts_.size() ? starts_[i] : line_.size(); }
    size_t IndexOf(size_t start) const
    {
        size_t i = starts_.size();
        while (i > 0 && starts_[i - 1] >= start)
            --i;
        return i;
    }
    // Whether character i is the last of the line.
    bool EndsLine(size_t i) const { return Start(i + 1) >= line_.size(); }
    // None for a character before the row or past what was read.
    std::uint16_t Flags(size_t i)
    {
        if (i >= starts_.size())
            return 0;
        if (flags_[i] == Unclassified)
            flags_[i] = FlagsAt(line_, starts_[i], codePage_);
        return flags_[i];
    }

    // Whether the row may break before character i (0 < i < Count()).
    bool BreakAllowedBefore(size_t i)
    {
        const std::uint16_t before = Flags(i - 1);
        const std::uint16_t after = Flags(i);
        if ((after & NotAtRowStart) || (before & NotAtRowEnd))
            return false;
        if ((after & ClosesAfterJapanese) && (before & Japanese))
            return false;
        if ((before & after & Runs) || (before & after & WordPart))
            return false;
        if ((before & PrefixSign) && (after & Digit))
            return false;
        if ((before & Digit) && (after & PostfixSign))
            return false;
        // A separator between digits: 3.14, 1,000.
        if ((before & Digit) && (after & NumberSeparator) && (Flags(i + 1) & Digit))
            return false;
        if (i >= 2 && (before & NumberSeparator) && (after & Digit) && (Flags(i - 2) & Digit))
            return false;
        return true;
    }

private:
    std::string_view line_;
    const CodePage& codePage_;
    std::vector<size_t> starts_;
    std::vector<std::uint16_t> flags_;
};

} // namespace

size_t KinsokuRowEnd(std::string_view line, size_t fit, const CodePage& codePage,
                     const std::function<bool(size_t end)>& hangFits)
{
    RowCharacters row(line, fit, codePage);
    const size_t first = row.IndexOf(fit); // the character that would begin the next row
    if (first == 0 || first >= row.Count())
        return fit;
    if (row.BreakAllowedBefore(first))
        return fit;
    // One full stop or comma hangs, when a break may follow it.
    if ((row.Flags(first) & Hangs) && (row.EndsLine(first) || row.BreakAllowedBefore(first + 1)) &&
        hangFits(row.Start(first + 1)))
        return row.Start(first + 1);
    for (size_t i = first - 1; i > 0; --i) {
        if (row.BreakAllowedBefore(i))
            return row.Start(i);
    }
    return fit;
}
