#pragma once
// How a text stands: as written across, or in a vertical column (縦書き).

enum class TextSetting {
    Across,  // left to right, its cell's top-left corner at (X, Y)
    Upright, // as Across, each character in the face's vertical form where it has one, and
             // half-width kana as full-width ones
    Turned,  // as Across turned a quarter clockwise about (X, Y): it runs down from there, its
             // cell's top against X, to the left of it
};
