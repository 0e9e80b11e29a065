#pragma once
// The menu bar's 組版 menu: Japanese line breaking (禁則処理), form feeds (改ページ), vertical
// writing (縦書き) and its digits side by side (縦中横), the character grid (字詰め: none, the
// usual manuscript sizes or one the user types), the grid's lines (原稿用紙の罫線) and the tab size
// (タブ幅: by the file's extension, the usual sizes or one the user types).  As it opens it
// shows the choices in force, as `current` and `currentTabSize` (none: by the extension) give
// them; an item says what it asks for, and the window decides what it does.

#include "PrevBox/Typesetting.h"

#include <QObject>

#include <functional>
#include <optional>

class QMenu;
class QMenuBar;
class QWidget;

class TTypesettingMenu : public QObject {
    Q_OBJECT
public:
    TTypesettingMenu(QMenuBar* bar, QWidget* dialogParent, std::function<Typesetting()> current,
                     std::function<std::optional<int>()> currentTabSize);

    QMenu* Menu;
    QMenu* TabSizes; // タブ幅, filled with the menu
    // Called with the choices an item makes.
    std::function<void(const Typesetting&)> OnChoose;
    // Called with the tab size an item of タブ幅 makes; none: by the file's extension.
    std::function<void(std::optional<int>)> OnChooseTabSize;
    // Whether the file looks like a work in the 青空文庫 notation with the choice off: its item
    // says so.
    std::function<bool()> OffersAozora;

private:
    // The grid dialog: the size typed, as --grid takes it.
    void AskGridSize();
    // The タブ幅 submenu's items, and its dialog: a size in the tab size's range typed.
    void FillTabSizes();
    void AskTabSize();
    void Fill();
    void Choose(const Typesetting& typesetting);
    void ChooseTabSize(std::optional<int> tabSize);

    QWidget* dialogParent_;
    std::function<Typesetting()> current_;
    std::function<std::optional<int>()> currentTabSize_;
    Typesetting shown_; // as the menu was filled
    std::optional<int> shownTabSize_;
};
