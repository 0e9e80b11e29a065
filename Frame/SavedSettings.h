#pragma once
// The start values a user saves with 設定を保存 and deletes with 設定を初期化, in the desktop's usual
// config folder ($XDG_CONFIG_HOME/kamiview/kamiview.conf).  Nothing is written unless the user
// saves; without the file the window starts with its own values.  Each value read is checked: one
// that is missing, unreadable or out of its range is left out, and the window's own start value
// stands for it.

#include "PrevBox/LayoutChoices.h"
#include "PrevBox/TypesettingSwitches.h"
#include "PrevBox/layout/CharacterGrid.h"
#include "platform/text/Font.h"

#include <QString>

#include <optional>
#include <string>

struct SavedSettings {
    std::optional<TFont> Font; // the font dialog's font
    // The integer choices with a settings key: line-number digits, pages a sheet, margins, the
    // preview's grid and zoom, the tab size (none: by the file's extension), the digits side by side.
    GivenLayoutChoices Layout;
    PerTypesettingSwitch<std::optional<bool>> Switches; // the 組版 menu's choices
    std::optional<GridSize> Grid;    // none for no grid
    std::optional<std::string> HeaderFormat; // the 体裁 dialog's templates; empty: none
    std::optional<std::string> FooterFormat;
    std::optional<std::string> Printer;  // a destination; empty: the default one
    std::optional<std::string> Paper;    // the media option's value
    std::optional<bool> Landscape;
    std::optional<std::string> Encoding; // an encoding's name; empty: detected
    std::optional<QString> OpenFolder;   // where the open dialog starts

    bool operator==(const SavedSettings&) const = default;
};

// The file the settings live in.
QString SavedSettingsPath();
// The saved settings; none of them when there is no file or it cannot be read.
SavedSettings ReadSavedSettings();
// Writes the settings over the file; throws with a message when it cannot be written.
void WriteSavedSettings(const SavedSettings& settings);
// Deletes the file; throws with a message when it exists and cannot be deleted.
void DeleteSavedSettings();

// Qt's own dialogs keep their state (the file dialog's history and view) in the user's config
// folder; the window sends it to `folder` instead, so that it writes nothing there unasked.
void KeepQtDialogStateIn(const QString& folder);
