#pragma once
// The typesetting choices that are on or off (Japanese typesetting, the 青空文庫 notation, Japanese
// line breaking, form feeds, the grid's lines, vertical writing), each declared once: its member of Typesetting, the command line's
// flag and its help, the settings file's key and the 組版 menu's label.  A flag turns its
// choice on; without it the choice is as saved (in the window) or off.

#include "PrevBox/Typesetting.h"

#include <array>
#include <optional>

enum TypesettingSwitchIndex {
    TypesetSwitch,
    AozoraSwitch,
    KinsokuSwitch,
    FormFeedSwitch,
    GridLinesSwitch,
    VerticalSwitch,
    TypesettingSwitchCount
};

struct TypesettingSwitch {
    bool Typesetting::*Member;
    const char* Option;      // the command line's flag
    const char* OptionHelp;  // what --help says of it
    const char* SettingsKey; // in the saved settings file
    const char* MenuLabel;   // the 組版 menu's item
};

// The entries, indexed by TypesettingSwitchIndex.
const std::array<TypesettingSwitch, TypesettingSwitchCount>& TypesettingSwitches();

// One value for each switch.
template <class T>
using PerTypesettingSwitch = std::array<T, TypesettingSwitchCount>;
