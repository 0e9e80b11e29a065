#pragma once
// The box's layout choices that a user sets (the window's spinners, the command line, the saved
// start values), each declared once: its range and start value, how the box reads and sets it,
// the window's label for it, the command line's option and the settings file's key.  The box
// checks its values against the range, the command line's parser and help, the saved settings
// and the window's spinners are made from the entries.

#include <array>
#include <optional>

class TPreviewBox;

enum LayoutChoiceIndex {
    LineNumberChoice,
    PartitionChoice,
    TopMarginChoice,
    BottomMarginChoice,
    LeftMarginChoice,
    RightMarginChoice,
    LayoutChoiceCount
};

struct LayoutChoice {
    int Minimum;
    int Maximum;
    int Start; // the window's and the command line's start value
    int (*Get)(const TPreviewBox& box);
    void (*Set)(TPreviewBox& box, int value);
    const char* Label;       // the window's, beside its spinner
    const char* Option;      // the command line's option; nullptr: one of --margins L,T,R,B
    const char* OptionHelp;  // what --help says of it, %1 standing for the range
    const char* SettingsKey; // in the saved settings file

    bool Accepts(int value) const { return value >= Minimum && value <= Maximum; }
};

// The entries, indexed by LayoutChoiceIndex.
const std::array<LayoutChoice, LayoutChoiceCount>& LayoutChoices();

// One value for each choice.
template <class T>
using PerLayoutChoice = std::array<T, LayoutChoiceCount>;
// The start values of every choice.
PerLayoutChoice<int> LayoutStartValues();
