#pragma once
// 約物の詰め: in a sequence of Japanese brackets, full stops and commas each full-width mark takes
// only its inked half em.  A closing bracket, full stop or comma followed by another such mark
// gives up its blank half after it; an opening bracket after one gives up its blank half before
// it, its glyph drawn half an em back so that its ink stands where the blank was.  So "。「" is one
// em from the character before to the one after, "」「" and "、『" too.  Marks narrower than the
// em (half-width forms, a proportional face's) are left as they are.

#include <vector>

// For a line's characters, each given by its first code point (0 for what is no mark) and its
// advance in `advances` (`em` the full width): the advances with the blank halves given up, and
// in `shifts` how far back each glyph is drawn.
void SqueezePunctuation(const std::vector<char32_t>& characters, int em, std::vector<int>& advances, std::vector<int>& shifts);
