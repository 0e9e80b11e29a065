// The window's saved settings: what 設定を保存 takes from the window, and applying them at the
// start as if the user had set them one by one.

#include "Frame/Frame.h"

#include "Frame/BusyCursor.h"
#include "Frame/ErrorDisplay.h"
#include "PrevBox/Typesetting.h"
#include "PrevBox/TypesettingSwitches.h"
#include "platform/printer/Destinations.h"
#include "platform/printer/JobOptions.h"
#include "platform/printer/Printer.h"

#include <QFileInfo>

#include <algorithm>

namespace {

bool DestinationExists(const std::string& destination)
{
    if (destination.empty())
        return true; // the default one
    const std::vector<DestinationEntry> destinations = ListDestinations();
    return std::any_of(destinations.begin(), destinations.end(),
                       [&](const DestinationEntry& entry) { return entry.Name == destination; });
}

// The printer choice the settings make of `current`: a printer that is gone leaves the printer
// and its paper as they are.
PrinterChoice SavedPrinterChoice(const SavedSettings& settings, const PrinterChoice& current)
{
    PrinterChoice choice = current;
    const bool printerKnown = !settings.Printer || DestinationExists(*settings.Printer);
    if (settings.Printer && printerKnown)
        choice = WithPrinter(choice, *settings.Printer);
    if (settings.Paper && printerKnown)
        choice = WithPaper(choice, *settings.Paper);
    if (settings.Landscape)
        choice = WithOrientation(choice, *settings.Landscape);
    return choice;
}

} // namespace

SavedSettings TForm1::CurrentSettings() const
{
    SavedSettings settings;
    settings.Font = fontDialogFont_;
    // The box's values: a typed field's number the box refused, or a margin the box raised to the
    // printer's minimum, is not what the window shows.
    // A choice a rule derives (the tab size by the extension) has no value, and is not saved.
    for (size_t i = 0; i < settings.Layout.size(); ++i) {
        const LayoutChoice& choice = LayoutChoices()[i];
        if (choice.SettingsKey)
            settings.Layout[i] = choice.Get(*PreviewBox1);
    }
    const Typesetting typesetting = TypesettingOf(PreviewBox1->Document());
    for (size_t i = 0; i < settings.Switches.size(); ++i)
        settings.Switches[i] = typesetting.*TypesettingSwitches()[i].Member;
    settings.Grid = typesetting.Grid;
    settings.HeaderFormat = PreviewBox1->HeaderFormat();
    settings.FooterFormat = PreviewBox1->FooterFormat();
    const PrinterChoice& choice = Printer().Choice();
    settings.Printer = choice.Destination;
    if (const std::string media = RequestedMedia(choice.Options); !media.empty())
        settings.Paper = media;
    settings.Landscape = RequestedLandscape(choice.Options);
    settings.Encoding = document_->EncodingChoice();
    if (!document_->Folder().isEmpty())
        settings.OpenFolder = document_->Folder();
    return settings;
}

void TForm1::ApplySettings(const SavedSettings& settings)
{
    const BusyCursor busy(this);
    // The printer first: the margins are raised to its minimums when they are set.  The report
    // that follows the start shows it.
    if (const PrinterChoice choice = SavedPrinterChoice(settings, Printer().Choice()); choice != Printer().Choice())
        Guarded(this, [&] {
            TakePrinter(choice);
            PreviewBox1->Paginate(); // the box's snapshot of the printer, whose minimums the margins meet
        });
    if (settings.Encoding)
        Guarded(this, [&] { ChooseEncoding(*settings.Encoding); });
    if (settings.Font) {
        fontDialogFont_.Assign(*settings.Font);
        Guarded(this, [&] { PreviewBox1->SetFont(&fontDialogFont_); });
    }
    // Each spinner shows its value, and its property follows as one of its steps would set it; a
    // choice without a spinner is set as it is.  A choice not saved stays as it is.
    for (size_t i = 0; i < settings.Layout.size(); ++i) {
        if (!settings.Layout[i])
            continue;
        TUpDown* spinner = LayoutSpinners()[i];
        if (spinner)
            spinner->setValue(*settings.Layout[i]);
        Guarded(this, [&] { LayoutChoices()[i].Set(*PreviewBox1, spinner ? spinner->Position() : *settings.Layout[i]); });
    }
    Guarded(this, [&] {
        Typesetting typesetting = TypesettingOf(PreviewBox1->Document());
        for (size_t i = 0; i < settings.Switches.size(); ++i) {
            bool& on = typesetting.*TypesettingSwitches()[i].Member;
            on = settings.Switches[i].value_or(on);
        }
        typesetting.Grid = settings.Grid.value_or(typesetting.Grid);
        SetTypesetting(PreviewBox1->Document(), typesetting);
        if (settings.HeaderFormat)
            PreviewBox1->SetHeaderFormat(*settings.HeaderFormat);
        if (settings.FooterFormat)
            PreviewBox1->SetFooterFormat(*settings.FooterFormat);
    });
    if (settings.OpenFolder && QFileInfo(*settings.OpenFolder).isDir())
        document_->SetFolder(*settings.OpenFolder);
    UpdateCaption();
}
