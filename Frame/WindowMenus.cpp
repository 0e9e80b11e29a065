/*
 * Builds two menus on the bar and keeps their items in public members, connecting none of them:
 * the code that creates the object connects the items it wants to act on. The menus belong to the
 * bar and the items to their menus, so the pointers are good only as long as those live.
 */
#include "Frame/WindowMenus.h"

#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

namespace {

// Without keys the item gets an empty list, that is, no shortcut.
QAction* AddItem(QMenu* menu, const char* text, const QList<QKeySequence>& keys = {})
{
    QAction* item = menu->addAction(QString::fromUtf8(text));
    item->setShortcuts(keys);
    return item;
}

} // namespace

TWindowMenus::TWindowMenus(QMenuBar* bar) : QObject(bar)
{
    FileMenu = bar->addMenu(QStringLiteral("ファイル"));
    OpenItem = AddItem(FileMenu, "開く", {QKeySequence(Qt::CTRL | Qt::Key_O)});
    PrintItem = AddItem(FileMenu, "印刷", {QKeySequence(Qt::CTRL | Qt::Key_P)});
    PageTemplatesItem = AddItem(FileMenu, "体裁...");
    FileMenu->addSeparator();
    SaveSettingsItem = AddItem(FileMenu, "設定を保存");
    ResetSettingsItem = AddItem(FileMenu, "設定を初期化");
    FileMenu->addSeparator();
    CloseItem = AddItem(FileMenu, "閉じる", {QKeySequence(Qt::CTRL | Qt::Key_W), QKeySequence(Qt::CTRL | Qt::Key_Q)});

    ViewMenu = bar->addMenu(QStringLiteral("表示"));
    // These four keys have no modifier, so a focused field that needs them must claim them first,
    // as TUpDown does by accepting ShortcutOverride.
    NextSheetsItem = AddItem(ViewMenu, "次のシート", {QKeySequence(Qt::Key_PageDown)});
    PreviousSheetsItem = AddItem(ViewMenu, "前のシート", {QKeySequence(Qt::Key_PageUp)});
    FirstSheetsItem = AddItem(ViewMenu, "最初のシート", {QKeySequence(Qt::Key_Home)});
    LastSheetsItem = AddItem(ViewMenu, "最後のシート", {QKeySequence(Qt::Key_End)});
    ViewMenu->addSeparator();
    // Plus is Shift+= on most keyboards, so Ctrl+= zooms too; the keypad's keys match as well.
    ZoomInItem = AddItem(ViewMenu, "拡大", {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    ZoomOutItem = AddItem(ViewMenu, "縮小", {QKeySequence(Qt::CTRL | Qt::Key_Minus)});
}
