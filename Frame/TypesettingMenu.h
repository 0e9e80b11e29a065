#pragma once
// The menu bar's 組版 menu: Japanese line breaking (禁則処理), vertical writing (縦書き), the
// character grid (字詰め: none, the usual manuscript sizes or one the user types) and the grid's
// lines (原稿用紙の罫線).  As it
// opens it shows the choices in force, as `current` gives them; an item says what it asks for,
// and the window decides what it does.

#include "PrevBox/Typesetting.h"

#include <QObject>

#include <functional>

class QMenu;
class QMenuBar;
class QWidget;

class TTypesettingMenu : public QObject {
    Q_OBJECT
public:
    TTypesettingMenu(QMenuBar* bar, QWidget* dialogParent, std::function<Typesetting()> current);

    QMenu* Menu;
    // Called with the choices an item makes.
    std::function<void(const Typesetting&)> OnChoose;

private:
    // The grid dialog: the size typed, as --grid takes it.
    void AskGridSize();
    void Fill();
    void Choose(const Typesetting& typesetting);

    QWidget* dialogParent_;
    std::function<Typesetting()> current_;
    Typesetting shown_; // as the menu was filled
};
