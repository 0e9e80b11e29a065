#pragma once
// The spacing of a line of 和文組版, adjusted after it is fitted.
//
// 約物の詰め: in a sequence of Japanese brackets, full stops and commas each full-width mark takes
// only its inked half em.  A closing bracket, full stop or comma followed by another such mark
// gives up its blank half after it; an opening bracket after one gives up its blank half before
// it, its glyph drawn half an em back so that its ink stands where the blank was.  So "。「" is one
// em from the character before to the one after, "」「" and "、『" too.  Marks narrower than the
// em (half-width forms, a proportional face's) are left as they are.

#include <cstddef>
#include <vector>

// For a line's characters, each given by its first code point (0 for what is no mark) and its
// advance in `advances` (`em` the full width): the advances with the blank halves given up, and
// in `shifts` how far back each glyph is drawn.  The room given up in all.
int SqueezePunctuation(const std::vector<char32_t>& characters, int em, std::vector<int>& advances, std::vector<int>& shifts);

// 行長揃え: how far character `k` of a line moves along when `slack` is shared evenly between its
// first `filling` characters, the last of them ending at the measure; a character after them (a
// mark hanging past the measure) moves by all of it.
inline int ShareOfSlack(int slack, size_t filling, size_t k)
{
    if (k >= filling)
        return slack;
    if (filling < 2)
        return 0;
    return static_cast<int>(static_cast<long long>(slack) * static_cast<long long>(k) / static_cast<long long>(filling - 1));
}
