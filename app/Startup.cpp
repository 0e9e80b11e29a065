#include "app/Startup.h"

#include "Frame/ErrorDisplay.h"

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
    // The typesetting options turn their choices on over what was saved.
    if (line.Typeset.Kinsoku)
        settings.Kinsoku = true;
    if (line.Typeset.FormFeed)
        settings.FormFeed = true;
    if (line.Typeset.Grid.On())
        settings.Grid = line.Typeset.Grid;
    if (line.Typeset.GridLines)
        settings.GridLines = true;
    if (line.Typeset.Vertical)
        settings.Vertical = true;
    if (line.SideBySideDigitsGiven)
        settings.SideBySideDigits = line.Typeset.SideBySideDigits;
    // A template given replaces the saved one.
    if (!line.HeaderFormat.empty())
        settings.HeaderFormat = line.HeaderFormat;
    if (!line.FooterFormat.empty())
        settings.FooterFormat = line.FooterFormat;
    return settings;
}
