/*
 * Turns one line of text, in the bytes of its code page, into pieces (notes, rubies, replaced
 * characters) at byte positions and into what its notes say about layout, emphasis and reading
 * marks. ReadAozoraLine asks HasAozoraMarks first, and just a line that may hold a mark goes to a
 * LineReader, whose Read walks the characters and hands notes to Interpret. Positions are in the
 * line's own bytes, while notes are compared as UTF-8. The caller's AozoraBlock is read at the
 * start and changed by block notes, so lines have to be read in text order with the same block.
 */
#include "PrevBox/notation/AozoraLine.h"

#include "platform/text/CodePage.h"
#include "platform/text/Jisx0213.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <cctype>
#include <cstring>
#include <set>
#include <string_view>

namespace {

// The notation's marks in a code page's bytes.
struct Marks {
    std::string Bar;       // ｜
    std::string RubyOpen;  // 《
    std::string RubyClose; // 》
    // Two characters, so a lone ［ opens nothing.
    std::string NoteOpen;  // ［＃
    std::string NoteClose; // ］
    std::string Reference; // ※
    // Filled from ｜, 《 and ［＃ alone: the closing marks are searched for once an opening one is
    // found, and ※ is looked for backwards from a note.
    std::array<bool, 256> FirstBytes{};  // the bytes a mark begins with
    std::array<bool, 256> SecondBytes{}; // and its second bytes: rarer in Japanese text than the first
};

// The marks are worked out once for a code page and kept under its address. Adding to a std::map
// moves no element, so a LineReader can hold the returned reference while other code pages are
// added.
const Marks& MarksOf(const CodePage& codePage)
{
    static std::map<const CodePage*, Marks> known;
    auto found = known.find(&codePage);
    if (found == known.end()) {
        // A mark the code page cannot hold is none (not the ? it would be written as).
        auto held = [&](const char* utf8) {
            std::string bytes = codePage.FromUtf8(utf8);
            // The mark has to survive the way there and back. An empty string stands for a mark
            // that cannot be written, and StartsWith matches an empty mark nowhere, so that part
            // of the notation is off for the code page.
            return codePage.ToUtf8(bytes) == utf8 ? bytes : std::string();
        };
        Marks marks{held("｜"), held("《"), held("》"), held("［＃"), held("］"), held("※")};
        for (const std::string* mark : {&marks.Bar, &marks.RubyOpen, &marks.NoteOpen}) {
            if (!mark->empty())
                marks.FirstBytes[static_cast<unsigned char>((*mark)[0])] = true;
            if (mark->size() > 1)
                marks.SecondBytes[static_cast<unsigned char>((*mark)[1])] = true;
        }
        found = known.emplace(&codePage, std::move(marks)).first;
    }
    return found->second;
}

// `at` may be at most the text's size, beyond which compare throws. A mark cut off by the end of
// the text does not match, since compare takes the shorter rest.
bool StartsWith(std::string_view text, size_t at, std::string_view mark)
{
    return !mark.empty() && text.compare(at, mark.size(), mark) == 0;
}

// The characters a ruby's base is made of without ｜: kanji, and 々 〆 〇 ヶ.
bool InRubyBase(char32_t c)
{
    // The ranges are the unified ideographs, extension A, the compatibility ideographs and planes
    // 2 and 3. Small ヵ (U+30F5) counts like ヶ (U+30F6); other kana end the base, so those need a
    // ｜.
    return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0x20000 && c <= 0x3FFFF) || c == 0x3005 || c == 0x3006 || c == 0x3007 || c == 0x30F6 || c == 0x30F5;
}

// Full-width digits as ASCII, for the numbers of notes (２字下げ).
std::string AsciiDigits(const std::string& text)
{
    // Three bytes become one: EF BC 92 (２) gives '0' + 0x92 - 0x90 = '2'. Offsets in the result
    // therefore no longer fit the line, which is why Interpret is given the note's place
    // separately.
    std::string out;
    for (size_t at = 0; at < text.size();) {
        const unsigned char byte = static_cast<unsigned char>(text[at]);
        // U+FF10..U+FF19 are EF BC 90..99 in UTF-8.
        if (byte == 0xEF && at + 2 < text.size() && static_cast<unsigned char>(text[at + 1]) == 0xBC &&
            static_cast<unsigned char>(text[at + 2]) >= 0x90 && static_cast<unsigned char>(text[at + 2]) <= 0x99) {
            out += static_cast<char>('0' + static_cast<unsigned char>(text[at + 2]) - 0x90);
            at += 3;
            continue;
        }
        out += text[at++];
    }
    return out;
}

// U+6318 takes the three-byte branch: E0|6, 80|0C, 80|18, so E6 8C 98. Surrogates and values above
// 10FFFF are not caught here; NamedCharacter sifts them out before the call.
std::string Utf8Of(char32_t c)
{
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

// The character a note after ※ names, UTF-8: by JIS X 0213's plane, row and cell
// ("第3水準1-84-77", "1-1-52") or by code point ("U+6318"); nothing when it names none.
bool IsDigit(char c)
{
    // A plain comparison, so the bytes of multi-byte characters, negative where char is signed,
    // are simply no digits and need no cast.
    return c >= '0' && c <= '9';
}

// The number written between `prefix` and `suffix` when the note is just that ("２字下げ" after
// AsciiDigits: "", "字下げ").
std::optional<int> NumberBetween(const std::string& note, const std::string& prefix, const std::string& suffix)
{
    // The size test demands at least one byte between the two and keeps prefix and suffix from
    // sharing bytes, so the substr below cannot run backwards.
    if (note.size() <= prefix.size() + suffix.size() || note.compare(0, prefix.size(), prefix) != 0 ||
        note.compare(note.size() - suffix.size(), suffix.size(), suffix) != 0)
        return std::nullopt;
    const std::string digits = note.substr(prefix.size(), note.size() - prefix.size() - suffix.size());
    // Four digits at most keep std::stoi within int, so it cannot throw on a long run of digits;
    // such a note counts as having no number.
    if (digits.size() > 4 || !std::all_of(digits.begin(), digits.end(), IsDigit))
        return std::nullopt;
    return std::stoi(digits);
}

// The character a note after ※ names, UTF-8: by code point ("U+6318") or by JIS X 0213's plane,
// row and cell ("第3水準1-84-77", "1-1-52"); nothing when it names none.
std::optional<std::string> NamedCharacter(const std::string& note)
{
    // Each + is tried until one has a U before it and a usable number after it. In "U+6318" `at`
    // is 1 and `end` stops at 6, so end - at - 1 is 4 digits; fewer than four are passed over and
    // at most six are read.
    for (size_t at = note.find('+'); at != std::string::npos; at = note.find('+', at + 1)) {
        if (at == 0 || (note[at - 1] != 'U' && note[at - 1] != 'u'))
            continue;
        size_t end = at + 1;
        while (end < note.size() && end - at <= 6 && std::isxdigit(static_cast<unsigned char>(note[end])))
            ++end;
        if (end - at - 1 < 4 || end - at - 1 > 6)
            continue;
        const auto c = static_cast<char32_t>(std::stoul(note.substr(at + 1, end - at - 1), nullptr, 16));
        // Zero, surrogates and values past the last code point name no character; the search goes
        // on to the next +.
        if (c > 0 && c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF))
            return Utf8Of(c);
    }
    // plane-row-cell: a 1 or 2, a hyphen, one or two digits, a hyphen, one or two digits, with no
    // digit on either side.
    for (size_t at = 0; at + 4 < note.size(); ++at) {
        // The shortest form, "1-1-1", has five bytes, hence the loop's at + 4. The look back at
        // the byte before keeps the 1 of "11-2-3" from being taken for a plane.
        if ((note[at] != '1' && note[at] != '2') || note[at + 1] != '-' || (at > 0 && IsDigit(note[at - 1])))
            continue;
        size_t row = at + 2;
        size_t rowEnd = row;
        // Reads up to three digits though two are allowed, so that a third one is seen and the
        // number refused instead of being cut to its first two. The cell is read the same way.
        while (rowEnd < note.size() && IsDigit(note[rowEnd]) && rowEnd - row < 3)
            ++rowEnd;
        if (rowEnd == row || rowEnd - row > 2 || rowEnd >= note.size() || note[rowEnd] != '-')
            continue;
        const size_t cell = rowEnd + 1;
        size_t cellEnd = cell;
        while (cellEnd < note.size() && IsDigit(note[cellEnd]) && cellEnd - cell < 3)
            ++cellEnd;
        if (cellEnd == cell || cellEnd - cell > 2)
            continue;
        // "第3水準1-84-77" gets here with plane 1, row 84, cell 77: the 3 before it is neither 1 nor
        // 2. A position without a character gives an empty string, and the search goes on.
        std::string utf8 = Jisx0213ToUtf8(note[at] - '0', std::stoi(note.substr(row, rowEnd - row)),
                                          std::stoi(note.substr(cell, cellEnd - cell)));
        if (!utf8.empty())
            return utf8;
    }
    return std::nullopt;
}

// A note about a quoted text: 「X」に…, 「X」は…, 「X」の左に「Y」の….
struct Quoted {
    std::string Target; // X
    std::string Joint;  // に, は, or の左に
    std::string Other;  // Y
    std::string What;   // what follows
};

// 「青空」の左に「あおぞら」のルビ gives Target 青空, Joint の左に, Other あおぞら and What ルビ; 「青空」に傍点 gives Target 青空,
// Joint に and What 傍点, with Other empty.
std::optional<Quoted> QuotedNote(const std::string& note)
{
    const std::string open = "「";
    const std::string close = "」";
    if (note.compare(0, open.size(), open) != 0)
        return std::nullopt;
    // The first 」 followed by に, は or の左に「 ends X.
    for (size_t at = note.find(close, open.size()); at != std::string::npos; at = note.find(close, at + 1)) {
        // A 」 without a joint after it belongs to X, so in 「A」B」に傍点 the target is A」B.
        const size_t after = at + close.size();
        for (const char* joint : {"に", "は", "の左に「"}) {
            const std::string mark = joint;
            if (note.compare(after, mark.size(), mark) != 0)
                continue;
            Quoted quoted{note.substr(open.size(), at - open.size()), mark, {}, note.substr(after + mark.size())};
            // `What` still holds Y」の… at this point. It is split at the first 」の, and Other has to
            // be taken before What is overwritten.
            if (mark == "の左に「") {
                const std::string otherEnd = "」の";
                const size_t end = quoted.What.find(otherEnd);
                if (end == std::string::npos)
                    return std::nullopt;
                quoted.Other = quoted.What.substr(0, end);
                quoted.What = quoted.What.substr(end + otherEnd.size());
                quoted.Joint = "の左に";
            }
            // An empty X or nothing after the joint ends the search; a later 」 is not tried.
            if (quoted.Target.empty() || quoted.What.empty())
                return std::nullopt;
            return quoted;
        }
    }
    return std::nullopt;
}

// Shared by the range form (［＃傍点］ to ［＃傍点終わり］) and the quoted form (「X」に傍点). Names match whole, so
// Interpret takes 終わり off before a range is looked up.
const std::map<std::string, AozoraEmphasis>& EmphasisNames()
{
    static const std::map<std::string, AozoraEmphasis> names = {
        {"傍点", AozoraEmphasis::Sesame},           {"白ゴマ傍点", AozoraEmphasis::WhiteSesame},
        {"丸傍点", AozoraEmphasis::Circle},         {"白丸傍点", AozoraEmphasis::WhiteCircle},
        {"黒三角傍点", AozoraEmphasis::Triangle},   {"白三角傍点", AozoraEmphasis::WhiteTriangle},
        {"二重丸傍点", AozoraEmphasis::DoubleCircle}, {"蛇の目傍点", AozoraEmphasis::Bullseye},
        {"ばつ傍点", AozoraEmphasis::Cross},        {"傍線", AozoraEmphasis::Line},
        {"二重傍線", AozoraEmphasis::DoubleLine},   {"鎖線", AozoraEmphasis::ChainLine},
        {"破線", AozoraEmphasis::DashedLine},       {"波線", AozoraEmphasis::WavyLine},
    };
    return names;
}

// 返り点: レ, the numbers, 上中下, 甲乙丙丁, 天地人, and those with レ after them.
bool IsKaeriten(const std::string& note)
{
    static const std::set<std::string> marks = {"一", "二", "三", "四", "上", "中", "下", "甲", "乙", "丙", "丁", "天", "地", "人"};
    const std::string re = "レ";
    if (note == re)
        return true;
    // A レ at the end is taken off once: 一レ is looked up as 一 and found, while レレ leaves レ, which
    // is not in the set.
    const std::string mark = note.size() > re.size() && note.compare(note.size() - re.size(), re.size(), re) == 0
                                 ? note.substr(0, note.size() - re.size())
                                 : note;
    return marks.count(mark) > 0;
}

// 訓点送り仮名: kana in full-width parentheses.
bool IsOkurigana(const std::string& note)
{
    const std::string open = "（";
    const std::string close = "）";
    // Empty parentheses are no kana reading: the size has to exceed that of the two marks, which
    // also keeps them from overlapping.
    if (note.size() <= open.size() + close.size() || note.compare(0, open.size(), open) != 0 ||
        note.compare(note.size() - close.size(), close.size(), close) != 0)
        return false;
    // Kana, U+3041..U+30FF, are three bytes in UTF-8: E3 81 81 to E3 83 BF.
    for (size_t at = open.size(); at < note.size() - close.size(); at += 3) {
        // Steps a whole character at a time, so any character that is not three bytes long and led
        // by E3 ends the test before the steps can fall out of line.
        if (at + 3 > note.size() - close.size() || static_cast<unsigned char>(note[at]) != 0xE3)
            return false;
        const auto second = static_cast<unsigned char>(note[at + 1]);
        if (second < 0x81 || second > 0x83)
            return false;
    }
    return true;
}

// The levels count down in size from 1, and 0 means the name is no heading, so callers test for
// more than 0.
int HeadingNamed(const std::string& name)
{
    if (name == "大見出し")
        return 1;
    if (name == "中見出し")
        return 2;
    if (name == "小見出し")
        return 3;
    return 0;
}

// Reads one line: its pieces, then what each note says.
class LineReader {
public:
    LineReader(std::string_view line, const CodePage& codePage, AozoraBlock& block)
        : line_(line), codePage_(codePage), marks_(MarksOf(codePage)), block_(block)
    {
        // The line starts with the layout of the blocks open before it. Notes that hold for this
        // line alone write to result_.Layout and leave block_ as it is. The reader keeps
        // references and a view, so line, code page and block must outlive it.
        result_.Layout = block;
    }

    // To be called once on a reader, since the result is moved out at the end.
    AozoraLine Read()
    {
        int bar = -1;           // a ｜ since the last piece: the next ruby's base starts after it
        size_t pieceEnd = 0;    // no piece begins before the last one's end
        bool visible = false;   // something but notes on the line
        for (size_t at = 0; at < line_.size();) {
            // Most characters begin with none of the marks' first bytes.
            if (!marks_.FirstBytes[static_cast<unsigned char>(line_[at])]) {
                const unsigned char byte = static_cast<unsigned char>(line_[at]);
                if (byte != ' ' && byte != '\t')
                    visible = true;
                // Steps by whole characters: in a double-byte code page a character's second byte
                // can equal the first byte of a mark and must not be looked at by itself.
                at += codePage_.CharacterLength(line_, at);
                continue;
            }
            if (StartsWith(line_, at, marks_.NoteOpen)) {
                // Without a closing mark nothing is taken here, and the bytes end up as plain text
                // at the bottom of the loop.
                const size_t close = Find(marks_.NoteClose, at + marks_.NoteOpen.size());
                if (close != std::string_view::npos) {
                    const size_t end = close + marks_.NoteClose.size();
                    const std::string note =
                        codePage_.ToUtf8(line_.substr(at + marks_.NoteOpen.size(), close - at - marks_.NoteOpen.size()));
                    // With no room for a ※ before the note, `reference` equals `at` and the test
                    // below fails. It also fails when those bytes lie inside the previous piece.
                    const size_t reference = at >= marks_.Reference.size() ? at - marks_.Reference.size() : at;
                    const bool afterReference = reference < at && reference >= pieceEnd && StartsWith(line_, reference, marks_.Reference);
                    if (afterReference) {
                        if (std::optional<std::string> named = NamedCharacter(AsciiDigits(note))) {
                            // One piece runs from the ※ to the closing mark, so both give way to
                            // the named character. When the note names none, the ※ stays text and
                            // the note is read like any other.
                            result_.Pieces.push_back({AozoraPieceKind::Replacement, static_cast<int>(reference),
                                                      static_cast<int>(end), static_cast<int>(at), 0, *named});
                            visible = true;
                            at = pieceEnd = end;
                            bar = -1;
                            continue;
                        }
                    }
                    // The note becomes a piece whatever it says. `bar` is left alone, so a note
                    // may stand within a ruby's base: in ｜青［＃…］空《あおぞら》 the ruby begins at the ｜
                    // and the note, which lies inside it, is dropped below, though its meaning has
                    // been applied.
                    result_.Pieces.push_back({AozoraPieceKind::Note, static_cast<int>(at), static_cast<int>(end), 0, 0, {}});
                    Interpret(AsciiDigits(note), at, end, visible);
                    at = pieceEnd = end;
                    continue;
                }
            }
            if (StartsWith(line_, at, marks_.Bar)) {
                // A later ｜ replaces an earlier one. The mark is stepped over without making the
                // line visible.
                bar = static_cast<int>(at);
                at += marks_.Bar.size();
                continue;
            }
            if (StartsWith(line_, at, marks_.RubyOpen)) {
                const size_t close = Find(marks_.RubyClose, at + marks_.RubyOpen.size());
                // In UTF-8, 青空《あおぞら》 has its base at 0 to 6 and the piece at 0 to 24; with a ｜ in
                // front the piece is 0 to 27 and the base 3 to 9, so the ｜ disappears with the
                // piece but is no part of the base.
                const size_t base = bar >= 0 ? static_cast<size_t>(bar) + marks_.Bar.size() : KanjiRunBefore(at, pieceEnd);
                // A 《 with no base before it, or never closed, is text.
                if (close != std::string_view::npos && base < at) {
                    const size_t begin = bar >= 0 ? static_cast<size_t>(bar) : base;
                    const size_t end = close + marks_.RubyClose.size();
                    AozoraPiece ruby{AozoraPieceKind::Ruby, static_cast<int>(begin), static_cast<int>(end), static_cast<int>(base),
                                     static_cast<int>(at),
                                     codePage_.ToUtf8(line_.substr(at + marks_.RubyOpen.size(), close - at - marks_.RubyOpen.size()))};
                    result_.Pieces.push_back(std::move(ruby));
                    visible = true;
                    at = pieceEnd = end;
                    bar = -1;
                    continue;
                }
            }
            // Reached by characters that merely share a first byte with a mark, and by marks that
            // opened nothing.
            const unsigned char byte = static_cast<unsigned char>(line_[at]);
            if (byte != ' ' && byte != '\t')
                visible = true;
            at += codePage_.CharacterLength(line_, at);
        }
        // Rubies and replacements set `visible`, so what remains is a line with at least one note
        // and otherwise blanks or ｜. A line without pieces is never NotesOnly.
        result_.NotesOnly = !visible && !result_.Pieces.empty();
        // A ruby a note sets (on the other side) stands before the note: the pieces in order, one
        // that overlaps another dropped.
        std::stable_sort(result_.Pieces.begin(), result_.Pieces.end(),
                         [](const AozoraPiece& a, const AozoraPiece& b) { return a.Begin < b.Begin; });
        std::vector<AozoraPiece> pieces;
        for (AozoraPiece& piece : result_.Pieces) {
            // Compared with the last piece kept, not the last one seen, so a dropped piece does
            // not push out those after it.
            if (pieces.empty() || piece.Begin >= pieces.back().End)
                pieces.push_back(std::move(piece));
        }
        result_.Pieces = std::move(pieces);
        return std::move(result_);
    }

private:
    // The first `mark` from `from` on a character boundary; npos when none.
    size_t Find(std::string_view mark, size_t from) const
    {
        // A plain byte search could hit the second byte of one character and the first of the
        // next, so this walks by characters; `from` has to be on a boundary itself.
        for (size_t at = from; at < line_.size(); at += codePage_.CharacterLength(line_, at)) {
            if (StartsWith(line_, at, mark))
                return at;
        }
        return std::string_view::npos;
    }

    // Where the run of kanji that ends at `end` begins, not before `floor`.
    size_t KanjiRunBefore(size_t end, size_t floor) const
    {
        // Returns `end` when the character before is no kanji, which Read takes as a missing base.
        // The floor keeps a ruby from reaching back into the piece before it.
        size_t begin = end;
        while (begin > floor) {
            const size_t previous = codePage_.PreviousCharacterStart(line_, begin);
            if (previous < floor)
                break;
            const std::u32string codePoints = codePage_.CodePointsOf(line_.substr(previous, begin - previous));
            if (codePoints.empty() || !InRubyBase(codePoints[0]))
                break;
            begin = previous;
        }
        return begin;
    }

    // The last X of 「X」 before `before` on the line: the bytes a note about X marks.
    std::optional<AozoraSpan> Target(const std::string& utf8, size_t before) const
    {
        const std::string bytes = codePage_.FromUtf8(utf8);
        // rfind finds an empty string at the end of the text, which would mark an empty span, so
        // nothing to look for means no target.
        if (bytes.empty())
            return std::nullopt;
        // The nearest one counts: in 青空は青空［＃「青空」に傍点］ the UTF-8 span is 9 to 15, not 0 to 6.
        const size_t found = line_.substr(0, before).rfind(bytes);
        if (found == std::string_view::npos)
            return std::nullopt;
        return AozoraSpan{static_cast<int>(found), static_cast<int>(found + bytes.size())};
    }

    // A note's meaning, `at` where it stands and `end` where it ends; `visible`: text comes before
    // it on the line.
    void Interpret(const std::string& note, size_t at, size_t end, bool visible)
    {
        const int position = static_cast<int>(at);
        if (note == "改ページ" || note == "改丁" || note == "改段" || note == "改見開き") {
            result_.EndsPage = true;
            return;
        }
        std::optional<int> lineIndent = NumberBetween(note, "", "字下げ");
        if (!lineIndent)
            lineIndent = NumberBetween(note, "天から", "字下げ");
        if (lineIndent) {
            result_.Layout.Indent = result_.Layout.WrapIndent = *lineIndent;
            return;
        }
        const std::string wrapped = "字下げ、折り返して";
        const size_t wrap = note.find(wrapped);
        // ここから2字下げ、折り返して3字下げ: `wrap` is 13, and wrap + 9 keeps the first 字下げ, so the front reads 2
        // and the rest 3. Without the second half both indents are the same number.
        const std::optional<int> blockIndent =
            NumberBetween(wrap == std::string::npos ? note : note.substr(0, wrap + 9), "ここから", "字下げ");
        const std::optional<int> wrapIndent =
            wrap == std::string::npos ? blockIndent : NumberBetween(note.substr(wrap + wrapped.size()), "", "字下げ");
        if (blockIndent && wrapIndent) {
            block_.Indent = *blockIndent;
            block_.WrapIndent = *wrapIndent;
            // Text before the note keeps the indent the line began with; block_ has the new one
            // for the lines that follow.
            if (!visible) {
                result_.Layout.Indent = block_.Indent;
                result_.Layout.WrapIndent = block_.WrapIndent;
            }
            return;
        }
        if (note == "ここで字下げ終わり") {
            // Changes the block alone: this line's Layout was copied before and keeps its indent.
            block_.Indent = block_.WrapIndent = 0;
            return;
        }
        if (note == "地付き") {
            // 0 is flush with the end of the line, a larger number that many characters short of
            // it, and -1, set where a block ends, means not set from the end.
            result_.Layout.FromEnd = 0;
            return;
        }
        if (const std::optional<int> n = NumberBetween(note, "地から", "字上げ")) {
            result_.Layout.FromEnd = *n;
            return;
        }
        if (const std::optional<int> n = NumberBetween(note, "ここから地から", "字上げ"); n || note == "ここから地付き") {
            block_.FromEnd = n ? *n : 0;
            if (!visible)
                result_.Layout.FromEnd = block_.FromEnd;
            return;
        }
        if (note == "ここで地付き終わり" || note == "ここで字上げ終わり") {
            block_.FromEnd = -1;
            return;
        }
        if (const int heading = HeadingNamed(note); heading > 0) {
            result_.Layout.Heading = heading; // a heading's range on its line
            return;
        }
        if (note.size() > 9 && note.compare(note.size() - 9, 9, "終わり") == 0) {
            const std::string kind = note.substr(0, note.size() - 9);
            // The opening heading note has already set the level for the whole line, so its end
            // has nothing to close.
            if (HeadingNamed(kind) > 0)
                return;
            if (const auto open = open_.find(kind); open != open_.end()) {
                // The span ends where the closing note begins and started behind the opening one,
                // so neither note is inside it. Close runs before the erase because it reads the
                // start from the entry.
                Close(kind, open->second, position);
                open_.erase(open);
                return;
            }
            if (kind.rfind("ここで", 0) == 0) {
                const std::string blockKind = kind.substr(9);
                if (HeadingNamed(blockKind) > 0) {
                    block_.Heading = 0;
                    return;
                }
                if (blockKind == "太字") {
                    block_.Bold = false;
                    return;
                }
            }
        }
        if (note.rfind("ここから", 0) == 0) {
            const std::string blockKind = note.substr(12);
            if (const int heading = HeadingNamed(blockKind); heading > 0) {
                block_.Heading = heading;
                if (!visible)
                    result_.Layout.Heading = heading;
                return;
            }
            if (blockKind == "太字") {
                block_.Bold = true;
                if (!visible)
                    result_.Layout.Bold = true;
                return;
            }
        }
        if (IsKaeriten(note) || IsOkurigana(note)) {
            // At the very start of a line there is no character to attach the mark to, and the
            // note is passed over without going to Unknown.
            if (at > 0) {
                const auto character = static_cast<int>(codePage_.PreviousCharacterStart(line_, at));
                const std::string text = IsOkurigana(note) ? note.substr(3, note.size() - 6) : note; // inside （）
                result_.Annotations.push_back({character, text, IsKaeriten(note)});
            }
            return;
        }
        if (EmphasisNames().count(note) || note == "太字" || note == "斜体" || note == "縦中横") {
            // The span is recorded when the end note comes; a range left open at the end of the
            // line records nothing. Opening the same kind again moves its start.
            open_[note] = static_cast<int>(end); // the range begins after its note
            return;
        }
        if (const std::optional<Quoted> quoted = QuotedNote(note)) {
            const std::optional<AozoraSpan> target = Target(quoted->Target, at);
            const std::string& what = quoted->What;
            if (target && quoted->Joint == "の左に" && what == "ルビ") {
                // No marks surround this ruby in the text, so the piece and its base are the same
                // bytes, and the last value sets it on the other side. Its Begin lies before the
                // note pushed earlier, which is why Read sorts.
                result_.Pieces.push_back({AozoraPieceKind::Ruby, target->Begin, target->End, target->Begin, target->End,
                                          quoted->Other, true});
                return;
            }
            if (target && quoted->Joint == "に") {
                if (const auto kind = EmphasisNames().find(what); kind != EmphasisNames().end()) {
                    result_.Marks.push_back({*target, kind->second});
                    return;
                }
            }
            if (target && quoted->Joint == "は") {
                if (const int heading = HeadingNamed(what); heading > 0) {
                    result_.Layout.Heading = heading;
                    return;
                }
                if (what == "太字" || what == "斜体" || what == "縦中横") {
                    // The quoted form needs no open range: X's own span goes through Close as if
                    // two notes had stood around it.
                    Close(what, target->Begin, target->End);
                    return;
                }
            }
        }
        // Also reached by a known form whose X is not found before the note. The text is UTF-8,
        // with full-width digits already turned to ASCII.
        result_.Unknown.push_back("［＃" + note + "］");
    }

    // A range form's span, from its opening note to `end`.
    void Close(const std::string& kind, int begin, int end)
    {
        const AozoraSpan span{begin, end};
        if (kind == "太字")
            result_.Bold.push_back(span);
        else if (kind == "斜体")
            result_.Italic.push_back(span);
        else if (kind == "縦中横")
            result_.SideBySide.push_back(span);
        else if (const auto found = EmphasisNames().find(kind); found != EmphasisNames().end())
            result_.Marks.push_back({span, found->second});
    }

    std::string_view line_;
    const CodePage& codePage_;
    const Marks& marks_;
    AozoraBlock& block_;
    AozoraLine result_;
    std::map<std::string, int> open_; // range forms open on the line: where they began
};

} // namespace

size_t FindNoteOpen(std::string_view text, size_t from, const CodePage& codePage)
{
    const std::string& open = MarksOf(codePage).NoteOpen;
    if (open.size() < 2)
        return std::string_view::npos;
    // By its second byte, rarer in Japanese text than its first.
    for (size_t at = from + 1; at < text.size(); ++at) {
        const void* found = std::memchr(text.data() + at, open[1], text.size() - at);
        if (!found)
            return std::string_view::npos;
        at = static_cast<size_t>(static_cast<const char*>(found) - text.data());
        if (StartsWith(text, at - 1, open))
            return at - 1;
    }
    return std::string_view::npos;
}

// Works on bytes, not characters, so it may say yes where two neighbouring characters happen to
// form a mark; that costs a full read, which then finds no mark there. Closing marks and ※ are not
// asked for, as they mean nothing without an opening one.
bool HasAozoraMarks(std::string_view line, const CodePage& codePage)
{
    const Marks& marks = MarksOf(codePage);
    // One pass over the bytes, a mark looked for where its second byte stands: searching for
    // each mark in turn compared at every one of their common first bytes.
    for (size_t at = 1; at < line.size(); ++at) {
        if (!marks.SecondBytes[static_cast<unsigned char>(line[at])])
            continue;
        for (const std::string* mark : {&marks.Bar, &marks.RubyOpen, &marks.NoteOpen}) {
            if (mark->size() > 1 && StartsWith(line, at - 1, *mark))
                return true;
        }
    }
    return false;
}

AozoraLine ReadAozoraLine(std::string_view line, const CodePage& codePage, AozoraBlock& block)
{
    // Most lines hold none of the marks: read no further.
    if (!HasAozoraMarks(line, codePage)) {
        AozoraLine plain;
        // The open blocks still apply to a line without notation, just as the LineReader's
        // constructor has it.
        plain.Layout = block;
        return plain;
    }
    // Read changes `block` in place, so when it returns the block is as this line leaves it, ready
    // for the next.
    AozoraLine read = LineReader(line, codePage, block).Read();
    if (block.Bold)
        read.Layout.Bold = true;
    return read;
}
