/*
 * Fills the printer, paper and orientation menus and turns a click into a new printer choice. Each
 * Fill method empties its menu through Restart, reads the printer object's present state and adds
 * items through AddChoice. An item holds a function that changes one part of a choice; when
 * clicked, the result goes to OnChoose, and nothing here changes the printer itself.
 */
#include "Frame/PrinterMenus.h"

#include "Frame/ErrorDisplay.h"
#include "platform/printer/Destinations.h"
#include "platform/printer/JobOptions.h"
#include "platform/printer/Printer.h"

#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>

#include <chrono>

namespace {

// A menu of exclusive checkable items, emptied first.
QActionGroup* Restart(QMenu* menu)
{
    menu->clear();
    // The menu is the group's parent, and AddChoice gets the menu back from there.
    auto* group = new QActionGroup(menu);
    group->setExclusive(true);
    return group;
}

} // namespace

TPrinterMenus::TPrinterMenus(QMenuBar* bar, QWidget* window) : QObject(bar), window_(window)
{
    PrinterMenu = bar->addMenu(QStringLiteral("プリンタ"));
    PaperMenu = bar->addMenu(QStringLiteral("用紙"));
    OrientationMenu = bar->addMenu(QStringLiteral("向き"));
    connect(PrinterMenu, &QMenu::aboutToShow, this, [this] { Guarded(window_, [this] { FillPrinters(); }); });
    connect(PaperMenu, &QMenu::aboutToShow, this, [this] { Guarded(window_, [this] { FillPapers(); }); });
    connect(OrientationMenu, &QMenu::aboutToShow, this, [this] { Guarded(window_, [this] { FillOrientations(); }); });
}

// The title follows the printer only when this is called; filling the paper menu does not touch
// it.
void TPrinterMenus::ShowPaperNotice()
{
    const bool notice = !Printer().Handle().PaperNotice.empty();
    PaperMenu->setTitle(notice ? QStringLiteral("用紙 ⚠") : QStringLiteral("用紙"));
}

void TPrinterMenus::FillPrinters()
{
    QActionGroup* group = Restart(PrinterMenu);
    const std::string current = Printer().Handle().Name;
    // Each item keeps its own copy of the entry, because its function runs long after the list is
    // gone. The mark for the default printer is only in the text: the check mark and the choice
    // use the bare name.
    for (const DestinationEntry& destination : ListDestinations()) {
        const QString name = QString::fromStdString(destination.Name);
        AddChoice(group, destination.IsDefault ? name + QStringLiteral(" (既定のプリンタ)") : name, destination.Name == current,
                  [destination](const PrinterChoice& choice) { return WithPrinter(choice, destination.Name); });
    }
    if (PrinterMenu->isEmpty())
        PrinterMenu->addAction(QStringLiteral("プリンタがありません"))->setEnabled(false);
}

void TPrinterMenus::FillPapers()
{
    QActionGroup* group = Restart(PaperMenu);
    const PrinterDeviceContext& device = Printer().Handle();
    // No value means the printer gave no answer in time; an empty list is an answer without papers
    // and adds no choices.
    const std::optional<std::vector<PaperEntry>> papers = PapersWithin(device.Name, PrinterAnswerLimit);
    if (!papers) {
        PaperMenu->addAction(QStringLiteral("プリンタ %1 が応答しません").arg(QString::fromStdString(device.Name)))->setEnabled(false);
        return;
    }
    // The notice stands outside the group and is disabled, so it can be neither checked nor
    // chosen.
    if (!device.PaperNotice.empty()) {
        PaperMenu->addAction(QString::fromStdString(device.PaperNotice))->setEnabled(false);
        PaperMenu->addSeparator();
    }
    const std::string& current = device.Paper;
    for (const PaperEntry& paper : *papers) {
        AddChoice(group, QString::fromStdString(paper.Label), paper.Media == current,
                  [paper](const PrinterChoice& choice) { return WithPaper(choice, paper.Media); });
    }
}

void TPrinterMenus::FillOrientations()
{
    QActionGroup* group = Restart(OrientationMenu);
    // A job without an orientation request counts as portrait: landscape is then false, the pass
    // with turned false matches, and 縦 gets the check mark.
    const bool landscape = RequestedLandscape(Printer().Handle().JobOptions).value_or(false);
    for (const bool turned : {false, true}) {
        AddChoice(group, turned ? QStringLiteral("横") : QStringLiteral("縦"), turned == landscape,
                  [turned](const PrinterChoice& choice) { return WithOrientation(choice, turned); });
    }
}

void TPrinterMenus::AddChoice(QActionGroup* group, const QString& text, bool checked,
                              std::function<PrinterChoice(const PrinterChoice&)> choose)
{
    // The cast holds only for groups made by Restart.
    auto* menu = static_cast<QMenu*>(group->parent());
    QAction* item = menu->addAction(text);
    item->setCheckable(true);
    item->setChecked(checked);
    group->addAction(item);
    // The signal comes from the user's click, not from setChecked above. The current choice is
    // read at that moment, so the other parts of it are kept as they then are. Clicking the item
    // already checked calls OnChoose too.
    connect(item, &QAction::triggered, this, [this, choose = std::move(choose)] {
        if (OnChoose)
            OnChoose(choose(Printer().Choice()));
    });
}
