#pragma once
// The spacing of a line of 和文組版: how long its characters make it, how far it may be squeezed,
// and where each character stands once the line is set in its measure.
//
// 約物の詰め: in a sequence of Japanese brackets, full stops, commas and middle dots, a full-width
// bracket, full stop or comma takes only its inked half em.  A closing one followed by another
// mark gives up its blank half after it; an opening one after one gives up its blank half before
// it, its glyph drawn half an em back.  So "。「" is one em from the character before to the one
// after, "」「" and "、『" too; a middle dot keeps its quarter em on each side ("」・「" is two em).
// Marks narrower than the em (half-width forms, a proportional face's) are left as they are.
// 和欧間: a quarter em between a Japanese character and a Latin letter or digit.
//
// A line longer than its measure is squeezed (追い込み), each of these by the same share of what it
// may give up: 和欧間 to an eighth of an em, a blank to a quarter, a middle dot's quarters to
// nothing, a closing mark that ends the line to its inked half.  A line shorter than its measure,
// when it is to fill it, is spread: first 和欧間 and the blanks, to half an em each, then the rest
// shared evenly between the characters, not inside a Latin word.  Blanks that end a line take no
// part: they are not drawn.

#include "platform/text/CodePage.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

// What a character is to the spacing.
enum class SpacingClass : std::uint8_t {
    Other,     // symbols, and what the spacing leaves as it stands
    Japanese,  // kana, kanji and full-width letters: 和欧間 beside Latin
    Latin,     // Latin letters and digits
    LatinMark, // the other ASCII marks: part of a Latin word, no 和欧間
    Opening,   // opening brackets and quotes
    Closing,   // closing ones
    Stop,      // full stops and commas: closing, and they may hang past the measure
    MiddleDot, // ・：；
    Blank,     // an ASCII blank
    Tab,       // a tab's blanks: they end a line as blanks do, but neither shrink nor grow
    Hidden,    // what is not drawn and takes no room: the spacing goes on across it
};
SpacingClass SpacingClassOf(char32_t codePoint);
// The class of a character's bytes in the code page, by its first code point, looked up once.
SpacingClass SpacingClassOf(const CodePage& codePage, std::string_view character);

class LineSpacing {
public:
    // An empty line whose full-width characters are `em` long.
    explicit LineSpacing(int em = 0) { Start(em); }
    // `adjusts`: with the spacing above; else every character at its own advance.
    void Start(int em, bool adjusts = true);

    // The next character of the line, `advance` long; a step taken whole (a run of digits side by
    // side) by the classes of its first and last characters.
    void Add(SpacingClass first, SpacingClass last, int advance);
    void Add(SpacingClass spacingClass, int advance) { Add(spacingClass, spacingClass, advance); }
    size_t Count() const { return steps_.size(); }
    // The first `count` characters without the blanks that end them: those the measure holds.
    size_t Filling(size_t count) const;

    // The length of a line of the first `count` characters, as they stand and squeezed as far as
    // they may be.
    int Natural(size_t count) const;
    int Shortest(size_t count) const;
    // Shortest(Count()), kept as characters are added: the fitting asks after every one.
    int ShortestOfAll() const { return shortest_; }
    // Whether the line of the first `count` characters ends in a full stop or comma that stands
    // past `measure`, the ones before it filling it: it cannot be squeezed in.
    bool Hangs(size_t count, int measure) const;

    // Where each of the first `count` characters is drawn from the line's start, the line set in
    // `measure`: squeezed when longer, with `fill` spread to it when shorter, else as it stands.
    std::vector<int> Places(size_t count, int measure, bool fill) const;

private:
    struct Step {
        SpacingClass First = SpacingClass::Other;
        SpacingClass Last = SpacingClass::Other;
        bool FullWidth = false; // an em long: a mark whose blank halves the spacing may take
        int Advance = 0;        // its own
        int Lead = 0;      // the blank before its glyph it gives up (an opening bracket after a mark)
        int Trail = 0;     // the blank after it it gives up (a closing mark before another)
        int Gap = 0;       // the room before it: 和欧間
        int Pen = 0;       // where its advance, less Lead and Trail, begins
        int Prior = 0;     // what the steps before it may give up
    };
    // What the room before a step's glyph (its gap, a middle dot's quarter) and after it (a
    // middle dot's quarter, a blank's own) may give up and take on.
    int ShrinkBefore(const Step& step) const;
    int ShrinkAfter(const Step& step) const;
    int StretchBefore(const Step& step) const;
    int StretchAfter(const Step& step) const;
    // What the closing mark that ends a line of `count` (filling) characters may give up.
    int EndShrink(size_t count) const;
    int ShrinkOf(size_t count) const;
    bool InsideAWord(size_t k) const; // the gap before character k

    int em_ = 0;
    bool adjusts_ = true;
    std::vector<Step> steps_;
    size_t visible_ = 0; // the last step that is not Hidden, from 1; 0: none
    size_t filling_ = 0; // Filling(Count())
    int shortest_ = 0;
};

// Inline: the fitting adds every character it reads and asks for these after each.

// What ends a line without taking part in its measure.
inline bool IsBlankSpacing(SpacingClass c)
{
    return c == SpacingClass::Blank || c == SpacingClass::Tab || c == SpacingClass::Hidden;
}

inline bool IsMarkSpacing(SpacingClass c)
{
    return c == SpacingClass::Opening || c == SpacingClass::Closing || c == SpacingClass::Stop || c == SpacingClass::MiddleDot;
}

inline bool ClosesSpacing(SpacingClass c)
{
    return c == SpacingClass::Closing || c == SpacingClass::Stop;
}

inline int LineSpacing::ShrinkBefore(const Step& step) const
{
    if (!adjusts_)
        return 0;
    const int gap = step.Gap > 0 ? em_ / 4 - em_ / 8 : 0;
    return gap + (step.FullWidth && step.First == SpacingClass::MiddleDot ? em_ / 4 : 0);
}

inline int LineSpacing::ShrinkAfter(const Step& step) const
{
    if (!adjusts_)
        return 0;
    if (step.First == SpacingClass::Blank)
        return std::max(0, step.Advance - em_ / 4);
    return step.FullWidth && step.Last == SpacingClass::MiddleDot ? em_ / 4 : 0;
}

inline size_t LineSpacing::Filling(size_t count) const
{
    if (count >= steps_.size())
        return filling_;
    while (count > 0 && IsBlankSpacing(steps_[count - 1].First))
        --count;
    return count;
}

inline int LineSpacing::Natural(size_t count) const
{
    const size_t filling = Filling(count);
    if (filling == 0)
        return 0;
    const Step& last = steps_[filling - 1];
    return last.Pen + last.Advance - last.Lead;
}

inline int LineSpacing::EndShrink(size_t count) const
{
    const Step& last = steps_[count - 1];
    return adjusts_ && last.FullWidth && ClosesSpacing(last.Last) ? em_ / 2 : 0;
}

inline int LineSpacing::ShrinkOf(size_t count) const
{
    if (count == 0)
        return 0;
    const Step& last = steps_[count - 1];
    return last.Prior + ShrinkBefore(last) + ShrinkAfter(last) + EndShrink(count);
}

inline int LineSpacing::Shortest(size_t count) const
{
    return Natural(count) - ShrinkOf(Filling(count));
}

inline void LineSpacing::Add(SpacingClass first, SpacingClass last, int advance)
{
    // Filled in place: a step built aside and copied in stalled on its own stores.
    const size_t index = steps_.size();
    Step& step = steps_.emplace_back();
    step.First = first;
    step.Last = last;
    step.Advance = advance;
    step.FullWidth = em_ > 0 && advance == em_;
    // The step before, across what is hidden.
    if (visible_ > 0) {
        Step& before = steps_[visible_ - 1];
        if (adjusts_ && first != SpacingClass::Hidden) {
            if (before.FullWidth && step.FullWidth && IsMarkSpacing(before.Last) && IsMarkSpacing(first)) {
                if (ClosesSpacing(before.Last))
                    before.Trail = em_ / 2;
                if (first == SpacingClass::Opening)
                    step.Lead = em_ / 2;
            }
            if ((before.Last == SpacingClass::Japanese && first == SpacingClass::Latin) ||
                (before.Last == SpacingClass::Latin && first == SpacingClass::Japanese))
                step.Gap = em_ / 4;
        }
        step.Pen = before.Pen + before.Advance - before.Lead - before.Trail + step.Gap;
        step.Prior = before.Prior + ShrinkBefore(before) + ShrinkAfter(before);
    }
    if (first != SpacingClass::Hidden)
        visible_ = index + 1;
    if (!IsBlankSpacing(first)) {
        // Shortest(Count()) worked out here, where the step is at hand.
        filling_ = steps_.size();
        const int shrink = step.Prior + ShrinkBefore(step) + ShrinkAfter(step) + EndShrink(filling_);
        shortest_ = step.Pen + step.Advance - step.Lead - shrink;
    }
}
