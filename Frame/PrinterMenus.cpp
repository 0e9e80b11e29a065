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

constexpr std::chrono::seconds AnswerLimit(5);

// The options that name a paper, in every spelling.
void DropPaper(PrinterOptions& options)
{
    std::erase_if(options, [](const PrinterOption& option) {
        return option.Name == "media" || option.Name == "PageSize" || option.Name == "PageRegion";
    });
}

// A menu of exclusive checkable items, emptied first.
QActionGroup* Restart(QMenu* menu)
{
    menu->clear();
    auto* group = new QActionGroup(menu);
    group->setExclusive(true);
    return group;
}

} // namespace

PrinterChoice WithPrinter(const PrinterChoice& current, const std::string& destination)
{
    PrinterChoice choice{destination, current.Options};
    DropPaper(choice.Options);
    return choice;
}

PrinterChoice WithPaper(const PrinterChoice& current, const std::string& media)
{
    PrinterChoice choice = current;
    DropPaper(choice.Options);
    choice.Options.push_back({"media", media});
    return choice;
}

PrinterChoice WithOrientation(const PrinterChoice& current, bool landscape)
{
    PrinterChoice choice = current;
    std::erase_if(choice.Options, [](const PrinterOption& option) { return option.Name == "landscape"; });
    SetOption(choice.Options, "orientation-requested", landscape ? "4" : "3");
    return choice;
}

TPrinterMenus::TPrinterMenus(QMenuBar* bar, QWidget* window) : QObject(bar), window_(window)
{
    PrinterMenu = bar->addMenu(QStringLiteral("プリンタ"));
    PaperMenu = bar->addMenu(QStringLiteral("用紙"));
    OrientationMenu = bar->addMenu(QStringLiteral("向き"));
    connect(PrinterMenu, &QMenu::aboutToShow, this, [this] { Guarded(window_, [this] { FillPrinters(); }); });
    connect(PaperMenu, &QMenu::aboutToShow, this, [this] { Guarded(window_, [this] { FillPapers(); }); });
    connect(OrientationMenu, &QMenu::aboutToShow, this, [this] { Guarded(window_, [this] { FillOrientations(); }); });
}

void TPrinterMenus::FillPrinters()
{
    QActionGroup* group = Restart(PrinterMenu);
    const std::string current = Printer().Handle().Name;
    for (const DestinationEntry& destination : ListDestinations()) {
        const QString name = QString::fromStdString(destination.Name);
        QAction* item = PrinterMenu->addAction(destination.IsDefault ? name + QStringLiteral(" (既定のプリンタ)") : name);
        item->setCheckable(true);
        item->setChecked(destination.Name == current);
        group->addAction(item);
        connect(item, &QAction::triggered, this, [this, destination] {
            if (OnChoose)
                OnChoose(WithPrinter(Printer().Choice(), destination.Name));
        });
    }
    if (PrinterMenu->isEmpty())
        PrinterMenu->addAction(QStringLiteral("プリンタがありません"))->setEnabled(false);
}

void TPrinterMenus::FillPapers()
{
    QActionGroup* group = Restart(PaperMenu);
    const PrinterDeviceContext& device = Printer().Handle();
    const std::optional<std::vector<PaperEntry>> papers = PapersWithin(device.Name, AnswerLimit);
    if (!papers) {
        PaperMenu->addAction(QStringLiteral("プリンタ %1 が応答しません").arg(QString::fromStdString(device.Name)))->setEnabled(false);
        return;
    }
    const std::string& current = device.Paper;
    for (const PaperEntry& paper : *papers) {
        QAction* item = PaperMenu->addAction(QString::fromStdString(paper.Label));
        item->setCheckable(true);
        item->setChecked(paper.Media == current);
        group->addAction(item);
        connect(item, &QAction::triggered, this, [this, paper] {
            if (OnChoose)
                OnChoose(WithPaper(Printer().Choice(), paper.Media));
        });
    }
}

void TPrinterMenus::FillOrientations()
{
    QActionGroup* group = Restart(OrientationMenu);
    const bool landscape = RequestedLandscape(Printer().Handle().JobOptions).value_or(false);
    for (const bool turned : {false, true}) {
        QAction* item = OrientationMenu->addAction(turned ? QStringLiteral("横") : QStringLiteral("縦"));
        item->setCheckable(true);
        item->setChecked(turned == landscape);
        group->addAction(item);
        connect(item, &QAction::triggered, this, [this, turned] {
            if (OnChoose)
                OnChoose(WithOrientation(Printer().Choice(), turned));
        });
    }
}
