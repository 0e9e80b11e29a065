#pragma once
// The menu bar's ファイル and 表示 menus: the window's commands, each with its keys.  The items
// only say what was asked for; the window decides what it does.

#include <QObject>

class QAction;
class QMenu;
class QMenuBar;

class TWindowMenus : public QObject {
    Q_OBJECT
public:
    explicit TWindowMenus(QMenuBar* bar);

    QMenu* FileMenu;
    QAction* OpenItem;          // 開く, Ctrl+O
    QAction* PrintItem;         // 印刷, Ctrl+P
    QAction* PageTemplatesItem; // 体裁...: the header's and the footer's templates
    QAction* SaveSettingsItem;  // 設定を保存
    QAction* ResetSettingsItem; // 設定を初期化
    QAction* CloseItem;         // 閉じる, Ctrl+W and Ctrl+Q

    QMenu* ViewMenu;
    QAction* NextSheetsItem;     // PageDown
    QAction* PreviousSheetsItem; // PageUp
    QAction* FirstSheetsItem;    // Home
    QAction* LastSheetsItem;     // End
    QAction* ZoomInItem;         // Ctrl+Plus
    QAction* ZoomOutItem;        // Ctrl+Minus
};
