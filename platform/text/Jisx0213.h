#pragma once
// Characters of JIS X 0213 by their plane, row and cell (面区点), as texts name the characters
// their code page cannot hold (第3水準1-84-77, 第4水準2-12-81).

#include <string>

// The character's UTF-8 (one or two code points: some are a base and a combining mark); empty
// where the plane, row and cell name none.
std::string Jisx0213ToUtf8(int plane, int row, int cell);
