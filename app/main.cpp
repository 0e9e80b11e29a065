// Kamiview: previews and prints plain-text files for a printer: the default one or the one chosen.

#include "app/CommandLine.h"
#include "app/Headless.h"
#include "app/ProcessEnd.h"
#include "app/QtTranslations.h"
#include "app/Startup.h"
#include "app/TerminalText.h"
#include "platform/printer/Printer.h"
#include "platform/text/FontDatabaseStart.h"

#include <QApplication>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace {

QStringList Arguments(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments += QString::fromLocal8Bit(argv[i]);
    return arguments;
}

int RunWindow(const CommandLine& line)
{
    const std::unique_ptr<QTranslator> qtTexts = InstallQtTranslations();
    const QTemporaryDir qtDialogState;
    KeepQtDialogStateIn(qtDialogState.path());
    // Without -P and -o the window is for the default printer, as always.
    Printer().Choose(line.Printer);
    const std::unique_ptr<TForm1> form = CreateMainWindow();
    if (!form)
        return 1;
    form->ChooseEncoding(line.Encoding);
    form->ApplyAfterStart(SettingsForStart(line));
    if (!line.Files.isEmpty())
        form->OpenAfterStart(line.Files.front(), line.Title);
    if (line.Files.size() > 1)
        SayError("ウィンドウで開くのは最初のファイル " + line.Files.front().toStdString() + " だけです");
    form->show();
    return QApplication::exec();
}

} // namespace

int main(int argc, char* argv[])
{
    CommandLine line;
    try {
        line = ParseCommandLine(Arguments(argc, argv));
    } catch (const UsageError& error) {
        SayError(error.what());
        return 2;
    }
    if (line.Mode == RunMode::Help) {
        std::fputs(UsageText().toLocal8Bit().constData(), stdout);
        return 0;
    }
    if (line.Mode == RunMode::Version) {
        std::printf("kamiview %s\n", KAMIVIEW_VERSION);
        return 0;
    }
    // Printing, PDF and the report need fonts but no display, nor GLib's main loop: Qt's own
    // event dispatcher starts faster.
    if (line.Mode != RunMode::Window) {
        if (!std::getenv("QT_QPA_PLATFORM"))
            setenv("QT_QPA_PLATFORM", "offscreen", 1);
        setenv("QT_NO_GLIB", "1", 0);
    }
    FontDatabaseStart fonts(line.Mode != RunMode::ListPrinters); // the printer list shows no text
    QApplication application(argc, argv);
    fonts.QtStarted();
    const auto fontsFilled = qScopeGuard([&fonts] { fonts.Finish(); }); // before Qt's application object goes
    QApplication::setApplicationName(QStringLiteral("Kamiview"));
    if (line.Mode != RunMode::Window) {
        const int status = RunWithoutWindow(line, fonts);
        fonts.WaitForConfiguration(); // until then fontconfig may be writing its caches
        return EndRunWithoutWindow(status);
    }
    fonts.WaitForConfiguration(); // the window's widgets use fonts at once
    return RunWindow(line);
}
