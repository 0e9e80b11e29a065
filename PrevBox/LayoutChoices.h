#pragma once
// The integer choices of the box and of the command line (the window's spinners and panels, the
// 組版 menu's tab size, the command line's numbers, the saved start values), each declared once:
// its range and start value, how the document (or, for how the box shows it, the box) reads and
// sets it, the window's label for it, the command line's option and the settings file's key.  The
// document's choices take their ranges from the document (document/ChoiceRanges.h), whose setters
// check them; the command line's parser and help, the saved settings and the window's controls
// are made from the entries.  A value given (on the command line, in the saved settings) is a
// std::optional: none when the choice was not named, and only a value given is applied.

#include <array>
#include <optional>

class TDocumentModel;
class TPreviewBox;

enum LayoutChoiceIndex {
    LineNumberChoice,
    PartitionChoice,
    TopMarginChoice,
    BottomMarginChoice,
    LeftMarginChoice,
    RightMarginChoice,
    TabSizeChoice,
    FontSizeChoice,
    CopiesChoice,
    SheetsAcrossChoice,
    SheetsDownChoice,
    ZoomChoice,
    SideBySideDigitsChoice,
    PartitionGapChoice,
    LinePitchChoice,
    LayoutChoiceCount
};

struct LayoutChoice {
    int Minimum;
    int Maximum;
    // The window's and the command line's start value; none where a rule derives the value until
    // one is given (the tab size from the file's extension).
    std::optional<int> Start;
    // The document's value (none while a rule derives it) and setting one; null for a choice
    // that is not the document's.
    std::optional<int> (*OfDocument)(const TDocumentModel& document);
    void (*ToDocument)(TDocumentModel& document, int value);
    // The same for a choice of how the box shows the document (its grid of sheets, the zoom);
    // null for the others.  A choice that is neither's is the run's (the job's copies, the size
    // the run gives its fonts).
    std::optional<int> (*OfBox)(const TPreviewBox& box);
    void (*ToBox)(TPreviewBox& box, int value);
    const char* Label;       // the window's, beside its control; nullptr: none
    const char* Option;      // the command line's option; nullptr: none, or one of --margins L,T,R,B
    const char* OptionHelp;  // what --help says of it, %1 standing for the range
    const char* SettingsKey; // in the saved settings file; nullptr: not saved
    bool WindowTakesOption;  // the window's start takes the option over the saved value
    // Values in units of 1 / Scale: the command line and the help write them as decimals (the
    // line pitch, 175 for 1.75); 1 for whole numbers.
    int Scale = 1;

    bool Accepts(int value) const { return value >= Minimum && value <= Maximum; }
    // The value in the window, the document's or the box's; none for a choice of neither.
    std::optional<int> Get(const TPreviewBox& box) const;
    // Sets it through the document's or the box's setter; a choice of neither is left alone.
    void Set(TPreviewBox& box, int value) const;
    // Sets a document's choice on a document shown by no box; any other is left alone.
    void Set(TDocumentModel& document, int value) const;
};

// The entries, indexed by LayoutChoiceIndex.
const std::array<LayoutChoice, LayoutChoiceCount>& LayoutChoices();

// One value for each choice.
template <class T>
using PerLayoutChoice = std::array<T, LayoutChoiceCount>;
// The values given for the choices: none for a choice not given.
using GivenLayoutChoices = PerLayoutChoice<std::optional<int>>;

// The value of `choice` in force: the one given, else its start value.
int ValueOrStart(const GivenLayoutChoices& given, LayoutChoiceIndex choice);
