#include "PrevBox/layout/LineBreakRules.h"

#include "platform/text/PieceMap.h"

#include <cstdint>
#include <map>

namespace {

// What a character says about the breaks beside it.
enum BreakFlag : std::uint16_t {
    NotAtRowStart = 1 << 0,    // closing brackets, hyphens, punctuation, small kana, ...
    NotAtRowEnd = 1 << 1,      // opening brackets and quotes
    Hangs = 1 << 2,            // full stops and commas
    Japanese = 1 << 3,         // kana, kanji, full- and half-width forms and CJK punctuation
    ClosingAscii = 1 << 4,     // ASCII closing punctuation and quotes: not at a row's start after a non-blank
    WordPart = 1 << 5,         // ASCII letters and digits
    Digit = 1 << 6,
    NumberSeparator = 1 << 7,  // . and , between digits
    PrefixSign = 1 << 8,       // currency and number signs before a number
    PostfixSign = 1 << 9,      // percent, degrees, ... after a number
    DashRun = 1 << 10,         // each kind of run stays together
    EllipsisRun = 1 << 11,
    LeaderRun = 1 << 12,
    Blank = 1 << 13,           // a space, a tab, an ideographic space
    AsciiQuote = 1 << 14,      // " and ': closing after a non-blank, else opening
    Unclassified = 0xFFFF,
};
constexpr std::uint16_t Runs = DashRun | EllipsisRun | LeaderRun;

// JLREQ's classes, strict level, with the forms Windows-31j and EUC-JP decode to (U+FF5E for
// 〜, U+2015 for the dash).
constexpr char32_t OpeningBrackets[] = {0xFF08, 0x300C, 0x300E, 0x3010, 0x3014, 0x3008, 0x300A, 0xFF3B, 0xFF5B,
                                        0x3018, 0x3016, 0x301D, 0x201C, 0x2018, 0x00AB, 0xFF62, 0xFF5F};
constexpr char32_t ClosingBrackets[] = {0xFF09, 0x300D, 0x300F, 0x3011, 0x3015, 0x3009, 0x300B, 0xFF3D, 0xFF5D,
                                        0x3019, 0x3017, 0x301F, 0x301E, 0x201D, 0x2019, 0x00BB, 0xFF63, 0xFF60};
// Besides the closing brackets and quotes.
constexpr char32_t NotAtStart[] = {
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
    if ((c >= 0x31F0 && c <= 0x31FF) || In(ClosingBrackets, c) || In(NotAtStart, c))
        flags |= NotAtRowStart;
    if (In(FullStopsAndCommas, c))
        flags |= NotAtRowStart | Hangs;
    if (In(OpeningBrackets, c) || c == '(' || c == '[' || c == '{')
        flags |= NotAtRowEnd;
    if (c == ')' || c == ']' || c == '}' || c == ',' || c == '.' || c == ':' || c == ';' || c == '?' || c == '!' ||
        c == '"' || c == '\'')
        flags |= ClosingAscii;
    if (c == '"' || c == '\'')
        flags |= AsciiQuote;
    if (c == ' ' || c == '\t' || c == 0x3000)
        flags |= Blank;
    if (c >= '0' && c <= '9')
        flags |= WordPart | Digit;
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
        flags |= WordPart;
    // Between digits: 3.14, 1,000, 5/12, 12:30, 10-20.
    if (c == '.' || c == ',' || c == '/' || c == ':' || c == '-')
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

// The characters of one row, found from a position as far as the rules look: a character's
// flags (by its first code point, worked out once per code point's bytes and code page) and its
// neighbours' starts.
class RowCharacters {
public:
    RowCharacters(std::string_view line, const CodePage& codePage) : line_(line), codePage_(codePage), known_(Table(codePage)) {}

    // The start of the character after the one at `start`; the line's end after the last.
    size_t Next(size_t start) const { return start + codePage_.CharacterLength(line_, start); }
    // The start of the character that ends at `end` (> 0).
    size_t Previous(size_t end) const { return codePage_.PreviousCharacterStart(line_, end); }
    bool AtEnd(size_t start) const { return start >= line_.size(); }

    // None past the line's end.
    std::uint16_t Flags(size_t start) const
    {
        if (AtEnd(start))
            return 0;
        const std::string_view piece = line_.substr(start, codePage_.CodePointLength(line_, start));
        std::uint16_t& flags = known_[piece];
        if (flags == Unclassified)
            flags = FlagsOf(codePage_.CodePointsOf(piece)[0]);
        return flags;
    }

    // Whether the row may end at `start` (0 < start < the line's end), a character boundary.
    bool BreakAllowedAt(size_t start) const
    {
        const size_t previous = Previous(start);
        const std::uint16_t before = Flags(previous);
        const std::uint16_t after = Flags(start);
        if ((after & NotAtRowStart) || (before & NotAtRowEnd))
            return false;
        // ASCII closing punctuation and a quote stay with what they follow ("perfect."" and
        // "お)"); a quote after a blank or at the line's start opens, and stays with what follows.
        if ((after & ClosingAscii) && !(before & Blank))
            return false;
        if ((before & AsciiQuote) && !(after & Blank) && (previous == 0 || (Flags(Previous(previous)) & Blank)))
            return false;
        // An apostrophe inside a word: don't.
        if ((before & AsciiQuote) && (after & WordPart) && previous > 0 && (Flags(Previous(previous)) & WordPart))
            return false;
        if ((before & after & Runs) || (before & after & WordPart))
            return false;
        if ((before & PrefixSign) && (after & Digit))
            return false;
        if ((before & Digit) && (after & PostfixSign))
            return false;
        // A separator between digits: 3.14, 1,000.
        if ((before & Digit) && (after & NumberSeparator) && (Flags(Next(start)) & Digit))
            return false;
        if ((before & NumberSeparator) && (after & Digit) && previous > 0 && (Flags(Previous(previous)) & Digit))
            return false;
        return true;
    }

    // Whether the run that may not be split from `start` (an allowed break) past `fit` takes more
    // half cells than the row of `fit` bytes does: on the next row it would not fit either, so the
    // row breaks where it is full instead of leaving its room empty.  Read no further than that.
    // Half cells count as the tab stops count them, a tab up to the next stop of `tabSize`.
    bool LongerThanARow(size_t start, size_t fit, int tabSize) const
    {
        int halfCells = 0;
        int halfCellsAtStart = 0;
        for (size_t at = 0; at < fit; at = Next(at)) {
            if (at == start)
                halfCellsAtStart = halfCells;
            halfCells = HalfCellsAfter(at, halfCells, tabSize);
        }
        const int rowHalfCells = halfCells;
        for (size_t at = fit; !AtEnd(at); at = Next(at)) {
            if (BreakAllowedAt(at))
                return false;
            halfCells = HalfCellsAfter(at, halfCells, tabSize);
            if (halfCells - halfCellsAtStart > rowHalfCells)
                return true;
        }
        return false;
    }

private:
    // The half cells after the character at `at`, `halfCells` before it.
    int HalfCellsAfter(size_t at, int halfCells, int tabSize) const
    {
        if (line_[at] == '\t')
            return tabSize == 0 ? halfCells : halfCells + tabSize - halfCells % tabSize;
        for (size_t piece = at; piece < Next(at);) {
            const CodePage::HalfCellStep step = codePage_.HalfCellsAt(line_, piece);
            halfCells += step.HalfCells;
            piece += step.Length;
        }
        return halfCells;
    }

    static PieceMap<std::uint16_t>& Table(const CodePage& codePage)
    {
        static std::map<const CodePage*, PieceMap<std::uint16_t>> tables;
        auto table = tables.find(&codePage);
        if (table == tables.end())
            table = tables.emplace(&codePage, PieceMap<std::uint16_t>(Unclassified)).first;
        return table->second;
    }

    std::string_view line_;
    const CodePage& codePage_;
    PieceMap<std::uint16_t>& known_;
};

} // namespace

size_t KinsokuRowEnd(std::string_view line, size_t fit, const CodePage& codePage, int tabSize,
                     const std::function<bool(size_t end)>& hangFits)
{
    const RowCharacters row(line, codePage);
    if (row.BreakAllowedAt(fit))
        return fit;
    // One full stop or comma hangs, when a break may follow it.
    if (row.Flags(fit) & Hangs) {
        const size_t after = row.Next(fit);
        if ((row.AtEnd(after) || row.BreakAllowedAt(after)) && hangFits(after))
            return after;
    }
    for (size_t start = row.Previous(fit); start > 0; start = row.Previous(start)) {
        if (row.BreakAllowedAt(start))
            return row.LongerThanARow(start, fit, tabSize) ? fit : start;
    }
    return fit;
}

bool BreakAllowedAt(std::string_view line, size_t at, const CodePage& codePage)
{
    return RowCharacters(line, codePage).BreakAllowedAt(at);
}

size_t NextAllowedBreak(std::string_view line, size_t fit, size_t limit, const CodePage& codePage)
{
    const RowCharacters row(line, codePage);
    for (size_t at = row.Next(fit); at <= limit; at = row.Next(at)) {
        if (row.AtEnd(at) || row.BreakAllowedAt(at))
            return at;
    }
    return std::string_view::npos;
}

BracketClass BracketClassOf(char32_t codePoint)
{
    if (In(OpeningBrackets, codePoint))
        return BracketClass::Opening;
    if (In(ClosingBrackets, codePoint))
        return BracketClass::Closing;
    if (In(FullStopsAndCommas, codePoint))
        return BracketClass::Stop;
    if (codePoint == 0x30FB || codePoint == 0xFF1A || codePoint == 0xFF1B)
        return BracketClass::MiddleDot;
    return BracketClass::None;
}
