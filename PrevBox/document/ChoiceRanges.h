#pragma once
// The ranges of the document's number choices: what its setters accept, and what the choice
// table (PrevBox/LayoutChoices) declares each of those choices with.

#include "PrevBox/layout/VerticalLines.h"

struct ChoiceRange {
    int Minimum;
    int Maximum;
    bool Accepts(int value) const { return value >= Minimum && value <= Maximum; }
};

inline constexpr ChoiceRange LineNumberRange{-8, 8};
inline constexpr ChoiceRange PartitionRange{1, 256};
inline constexpr ChoiceRange MarginRange{0, 100}; // hundredths of an inch
inline constexpr ChoiceRange TabSizeRange{0, 32};
inline constexpr ChoiceRange SideBySideDigitsRange{0, MaxSideBySideDigits};
inline constexpr ChoiceRange PartitionGapRange{0, 1024};
inline constexpr ChoiceRange PrintOptionRange{0, 7};
inline constexpr ChoiceRange CopiesRange{1, 1000};
inline constexpr ChoiceRange LinePitchRange{100, 300}; // hundredths of the font's em
