#include "Frame/TypesettingMenu.h"

#include "Frame/ErrorDisplay.h"
#include "platform/Exception.h"

#include <QActionGroup>
#include <QInputDialog>
#include <QMenu>
#include <QMenuBar>

namespace {

// The grids a writer asks for most: a 400-character manuscript sheet and a submission's page.
constexpr GridSize ManuscriptGrids[] = {{20, 20}, {40, 30}};

} // namespace

TTypesettingMenu::TTypesettingMenu(QMenuBar* bar, QWidget* dialogParent, std::function<Typesetting()> current)
    : QObject(bar), dialogParent_(dialogParent), current_(std::move(current))
{
    Menu = bar->addMenu(QStringLiteral("組版"));
    // Filled as it opens: an item's own handler never deletes it.
    connect(Menu, &QMenu::aboutToShow, this, [this] { Fill(); });
}

void TTypesettingMenu::Choose(const Typesetting& typesetting)
{
    if (OnChoose)
        OnChoose(typesetting);
}

void TTypesettingMenu::Fill()
{
    shown_ = current_();
    Menu->clear();
    auto addCheckable = [&](const QString& text, bool checked, const std::function<void()>& chosen) {
        QAction* action = Menu->addAction(text);
        action->setCheckable(true);
        action->setChecked(checked);
        connect(action, &QAction::triggered, this, chosen);
        return action;
    };
    addCheckable(QStringLiteral("禁則処理"), shown_.Kinsoku, [this] {
        Typesetting chosen = shown_;
        chosen.Kinsoku = !shown_.Kinsoku;
        Choose(chosen);
    });
    addCheckable(QStringLiteral("改ページ (FF)"), shown_.FormFeed, [this] {
        Typesetting chosen = shown_;
        chosen.FormFeed = !shown_.FormFeed;
        Choose(chosen);
    });
    addCheckable(QStringLiteral("縦書き"), shown_.Vertical, [this] {
        Typesetting chosen = shown_;
        chosen.Vertical = !shown_.Vertical;
        Choose(chosen);
    });
    // Digits side by side: on at the saved count (two at first), off as none.
    const int sideBySide = shown_.SideBySideDigits > 0 ? shown_.SideBySideDigits : DefaultSideBySideDigits;
    addCheckable(QStringLiteral("縦中横 (数字 %1 桁まで)").arg(sideBySide), shown_.SideBySideDigits > 0, [this, sideBySide] {
        Typesetting chosen = shown_;
        chosen.SideBySideDigits = shown_.SideBySideDigits > 0 ? 0 : sideBySide;
        Choose(chosen);
    })->setEnabled(shown_.Vertical);
    Menu->addSeparator();

    auto* grids = new QActionGroup(Menu);
    grids->setExclusive(true);
    auto addGrid = [&](const QString& text, GridSize grid) {
        grids->addAction(addCheckable(text, shown_.Grid == grid, [this, grid] {
            Typesetting chosen = shown_;
            chosen.Grid = grid;
            Choose(chosen);
        }));
    };
    addGrid(QStringLiteral("字詰めなし"), GridSize{});
    bool preset = !shown_.Grid.On();
    for (const GridSize grid : ManuscriptGrids) {
        addGrid(QStringLiteral("%1 字 × %2 行").arg(grid.Columns).arg(grid.Rows), grid);
        preset = preset || shown_.Grid == grid;
    }
    const QString other = preset ? QStringLiteral("字詰めを指定...")
                                 : QStringLiteral("字詰めを指定 (%1 字 × %2 行)...").arg(shown_.Grid.Columns).arg(shown_.Grid.Rows);
    grids->addAction(addCheckable(other, !preset, [this] { AskGridSize(); }));
    Menu->addSeparator();
    addCheckable(QStringLiteral("原稿用紙の罫線"), shown_.GridLines, [this] {
        Typesetting chosen = shown_;
        chosen.GridLines = !shown_.GridLines;
        Choose(chosen);
    })->setEnabled(shown_.Grid.On());
}

void TTypesettingMenu::AskGridSize()
{
    bool ok = false;
    const QString start = QString::fromStdString(GridSizeName(shown_.Grid.On() ? shown_.Grid : ManuscriptGrids[1]));
    const QString typed = QInputDialog::getText(dialogParent_, QStringLiteral("字詰め"),
                                                QStringLiteral("1 行の字数 x 1 ページの行数 (例 40x30、各 1～%1):").arg(MaxGridSide),
                                                QLineEdit::Normal, start, &ok);
    if (!ok)
        return;
    Guarded(dialogParent_, [&] {
        const std::optional<GridSize> grid = GridSizeNamed(typed.trimmed().toStdString());
        if (!grid || !grid->On())
            throw Exception("字詰めは 字数x行数 で指定してください (例 40x30、各 1～" + std::to_string(MaxGridSide) + "): " +
                            typed.toStdString());
        Typesetting chosen = shown_;
        chosen.Grid = *grid;
        Choose(chosen);
    });
}
