/*
 * Sorts characters into spacing classes and works out where each character of a line stands so
 * that the line fits or fills its measure. Start clears the steps of the line before; Places then
 * reads the steps gathered since, closing up a line that is too long and, when asked to fill,
 * opening one that is too short. Places changes no state, so it can be asked about several counts
 * of the same line.
 */
#include "PrevBox/layout/LineAdjustment.h"

#include "PrevBox/layout/LineBreakRules.h"
#include "platform/text/PieceMap.h"

#include <algorithm>
#include <array>
#include <map>

namespace {

bool InWord(SpacingClass c)
{
    return c == SpacingClass::Latin || c == SpacingClass::LatinMark;
}

// A share of `amount` for each of a line's pieces of room in proportion to what each may give
// or take (`units`), in order, whole pixels that add up to the amount.
class Shares {
public:
    Shares(long long amount, long long total) : amount_(amount), total_(total) {}
    int Next(int units)
    {
        if (total_ <= 0 || units <= 0)
            return 0;
        // Each share is the difference of two rounded running totals, so no pixel is lost: 10 over
        // three equal units gives 3, 3 and 4. The shares add up to the amount only if the units
        // passed add up to the total.
        const long long before = done_ * amount_ / total_;
        done_ += units;
        return static_cast<int>(done_ * amount_ / total_ - before);
    }

private:
    long long amount_;
    long long total_;
    long long done_ = 0;
};

} // namespace

SpacingClass SpacingClassOf(char32_t c)
{
    // The bracket classes are settled first, so the ranges below see only what BracketClassOf
    // leaves as None.
    switch (BracketClassOf(c)) {
    case BracketClass::Opening:
        return SpacingClass::Opening;
    case BracketClass::Closing:
        return SpacingClass::Closing;
    case BracketClass::Stop:
        return SpacingClass::Stop;
    case BracketClass::MiddleDot:
        return SpacingClass::MiddleDot;
    case BracketClass::None:
        break;
    }
    if (c == ' ')
        return SpacingClass::Blank;
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
        (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7))
        return SpacingClass::Latin;
    // The backslash and the tilde stand for the yen sign and the overline in Japanese text.
    if (c > ' ' && c < 0x7F && c != '\\' && c != '~')
        return SpacingClass::LatinMark;
    if ((c >= 0x3005 && c <= 0x3007) || (c >= 0x3041 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF) ||
        (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
        (c >= 0xFF10 && c <= 0xFF19) || (c >= 0xFF21 && c <= 0xFF3A) || (c >= 0xFF41 && c <= 0xFF5A) ||
        (c >= 0xFF66 && c <= 0xFF9F) || (c >= 0x20000 && c <= 0x3FFFF))
        return SpacingClass::Japanese;
    return SpacingClass::Other;
}

SpacingClass SpacingClassOf(const CodePage& codePage, std::string_view character)
{
    if (character.size() == 1 && static_cast<unsigned char>(character[0]) < 0x80) {
        static const auto ascii = [] {
            std::array<SpacingClass, 0x80> classes{};
            for (char32_t c = 0; c < 0x80; ++c)
                classes[c] = SpacingClassOf(c);
            return classes;
        }();
        return ascii[static_cast<unsigned char>(character[0])];
    }
    static std::map<const CodePage*, PieceMap<std::uint8_t>> tables;
    auto table = tables.find(&codePage);
    if (table == tables.end())
        table = tables.emplace(&codePage, PieceMap<std::uint8_t>(0xFF)).first;
    const std::string_view piece = character.substr(0, codePage.CodePointLength(character, 0));
    // 0xFF marks a piece not looked up yet, so no spacing class may have that value. Only the
    // first code point decides the class of a character made of several.
    std::uint8_t& known = table->second[piece];
    if (known == 0xFF)
        known = static_cast<std::uint8_t>(SpacingClassOf(codePage.CodePointsOf(piece)[0]));
    return static_cast<SpacingClass>(known);
}

void LineSpacing::Start(int em, bool adjusts)
{
    em_ = em;
    adjusts_ = adjusts;
    visible_ = 0;
    filling_ = 0;
    shortest_ = 0;
    steps_.clear();
}

int LineSpacing::StretchBefore(const Step& step) const
{
    // Written as a difference so that a quarter em plus this comes to exactly half an em in whole
    // pixels: at em 22, 5 and 6 make 11.
    return adjusts_ && step.Gap > 0 ? em_ / 2 - em_ / 4 : 0;
}

int LineSpacing::StretchAfter(const Step& step) const
{
    return adjusts_ && step.First == SpacingClass::Blank ? std::max(0, em_ / 2 - step.Advance) : 0;
}

bool LineSpacing::Hangs(size_t count, int measure) const
{
    // A final stop hangs only when the line is over the measure even at its shortest, and only
    // with a character before it.
    return count >= 2 && count <= steps_.size() && steps_[count - 1].First == SpacingClass::Stop && Shortest(count) > measure;
}

bool LineSpacing::InsideAWord(size_t k) const
{
    // Looks at the characters on both sides of the boundary before k, so k must be at least 1 and
    // less than the number of steps.
    return InWord(steps_[k - 1].Last) && InWord(steps_[k].First);
}

std::vector<int> LineSpacing::Places(size_t count, int measure, bool fill) const
{
    count = std::min(count, steps_.size());
    // move[p]: how far every character from p on moves.
    std::vector<int> move(count + 1, 0);
    const bool hanging = Hangs(count, measure);
    const size_t filled = hanging ? count - 1 : Filling(count);
    // With a hanging stop the length is where the stop begins, so the characters before it are set
    // to the measure and the stop falls beyond it.
    const int length = hanging ? steps_[count - 1].Pen : Natural(filled);
    if (filled > 0 && length > measure) {
        const int endShrink = hanging ? 0 : EndShrink(filled);
        const int room = ShrinkOf(filled) - EndShrink(filled) + endShrink;
        // Capped at the room there is: a line still too long after that stays over the measure.
        Shares shares(std::min(length - measure, room), room);
        for (size_t k = 0; k < filled; ++k) {
            move[k] -= shares.Next(ShrinkBefore(steps_[k]));
            move[k + 1] -= shares.Next(ShrinkAfter(steps_[k]));
        }
    } else if (filled > 0 && fill && length < measure) {
        int stretch = 0;
        for (size_t k = 0; k < filled; ++k)
            stretch += StretchBefore(steps_[k]) + StretchAfter(steps_[k]);
        const int slack = measure - length;
        const int taken = std::min(slack, stretch);
        // Gaps and blanks take the slack first, up to their limits. With a slack of 30 and a
        // stretch of 20, they take 20 and leave 10 to go between characters.
        Shares first(taken, stretch);
        for (size_t k = 0; k < filled; ++k) {
            move[k] += first.Next(StretchBefore(steps_[k]));
            move[k + 1] += first.Next(StretchAfter(steps_[k]));
        }
        // The rest between the characters, but not inside a Latin word unless the line is one.
        int gaps = 0;
        for (size_t k = 1; k < filled; ++k)
            gaps += InsideAWord(k) ? 0 : 1;
        const bool everyGap = gaps == 0;
        if (everyGap)
            gaps = static_cast<int>(filled) - 1;
        // A remainder of 10 over four gaps gives 2, 3, 2 and 3. A single character has no gaps;
        // Shares then gives nothing for the total of 0 instead of dividing by it.
        Shares rest(slack - taken, gaps);
        for (size_t k = 1; k < filled; ++k)
            move[k] += rest.Next(everyGap || !InsideAWord(k) ? 1 : 0);
    }
    std::vector<int> places;
    places.reserve(count);
    int moved = 0;
    for (size_t k = 0; k < count; ++k) {
        // The moves add up along the line, so characters past `filled`, a hanging stop among them,
        // shift with everything before them.
        moved += move[k];
        places.push_back(steps_[k].Pen - steps_[k].Lead + moved);
    }
    return places;
}
