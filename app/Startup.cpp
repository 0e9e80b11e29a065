#include "app/Startup.h"

#include "Frame/ErrorDisplay.h"
#include "PrevBox/TypesettingSwitches.h"

std::unique_ptr<TForm1> CreateMainWindow()
{
    try {
        return std::make_unique<TForm1>();
    } catch (...) {
        ShowFatalError(CurrentErrorMessage());
        return nullptr;
    }
}

SavedSettings SettingsForStart(const CommandLine& line)
{
    SavedSettings settings = ReadSavedSettings();
    if (!line.Printer.Destination.empty() || !line.Printer.Options.empty()) {
        settings.Printer.reset();
        settings.Paper.reset();
        settings.Landscape.reset();
    }
    if (!line.Encoding.empty())
        settings.Encoding.reset();
    // The typesetting options turn their choices on over what was saved, and the numbers the
    // window takes from the command line replace the saved ones.
    for (size_t i = 0; i < settings.Switches.size(); ++i) {
        if (line.Typeset.*TypesettingSwitches()[i].Member)
            settings.Switches[i] = true;
    }
    if (line.Typeset.Grid.On())
        settings.Grid = line.Typeset.Grid;
    for (size_t i = 0; i < settings.Layout.size(); ++i) {
        if (LayoutChoices()[i].WindowTakesOption && line.Layout[i])
            settings.Layout[i] = line.Layout[i];
    }
    // A template given replaces the saved one.
    if (!line.HeaderFormat.empty())
        settings.HeaderFormat = line.HeaderFormat;
    if (!line.FooterFormat.empty())
        settings.FooterFormat = line.FooterFormat;
    return settings;
}
