#pragma once
// The menu bar's printer menus: プリンタ (the print system's destinations, the default first and
// marked), 用紙 (what the chosen printer offers) and 向き (portrait or landscape).  Each menu is
// filled as it opens, from the print system and the printer object's choice; a printer's papers
// are asked for with a time limit, so a printer that does not answer never holds the window.

#include "platform/printer/PrinterChoice.h"

#include <QObject>

#include <functional>

class QActionGroup;
class QMenu;
class QMenuBar;
class QWidget;

class TPrinterMenus : public QObject {
    Q_OBJECT
public:
    TPrinterMenus(QMenuBar* bar, QWidget* window);

    QMenu* PrinterMenu;
    QMenu* PaperMenu;
    QMenu* OrientationMenu;
    // Called with the choice an item makes; the printer object has not taken it yet.
    std::function<void(const PrinterChoice&)> OnChoose;
    // Marks the 用紙 menu's title while the printer prints on its default paper because the
    // paper its defaults or lpoptions name is not one it has; the menu's first line says so.
    void ShowPaperNotice();

    // What opening each menu does.
    void FillPrinters();
    void FillPapers();
    void FillOrientations();

private:
    // A checkable item of `group`'s menu whose choice is what `choose` makes of the current one.
    void AddChoice(QActionGroup* group, const QString& text, bool checked,
                   std::function<PrinterChoice(const PrinterChoice&)> choose);

    QWidget* window_;
};
