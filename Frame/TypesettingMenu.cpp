#include "Frame/TypesettingMenu.h"

#include "Frame/ErrorDisplay.h"
#include "PrevBox/LayoutChoices.h"
#include "PrevBox/TypesettingSwitches.h"
#include "platform/Exception.h"

#include <QActionGroup>
#include <QInputDialog>
#include <QMenu>
#include <QMenuBar>

namespace {

// The grids a writer asks for most: a 400-character manuscript sheet and a submission's page.
constexpr GridSize ManuscriptGrids[] = {{20, 20}, {40, 30}};

// The tab sizes of the usual sources: Pascal's, C's and a terminal's.
constexpr int UsualTabSizes[] = {2, 4, 8};

} // namespace

TTypesettingMenu::TTypesettingMenu(QMenuBar* bar, QWidget* dialogParent, std::function<Typesetting()> current,
                                   std::function<std::optional<int>()> currentTabSize)
    : QObject(bar), dialogParent_(dialogParent), current_(std::move(current)), currentTabSize_(std::move(currentTabSize))
{
    Menu = bar->addMenu(QStringLiteral("組版"));
    TabSizes = new QMenu(QString::fromUtf8(LayoutChoices()[TabSizeChoice].Label), Menu);
    // Filled as it opens: an item's own handler never deletes it.
    connect(Menu, &QMenu::aboutToShow, this, [this] { Fill(); });
}

void TTypesettingMenu::Choose(const Typesetting& typesetting)
{
    if (OnChoose)
        OnChoose(typesetting);
}

void TTypesettingMenu::ChooseTabSize(std::optional<int> tabSize)
{
    if (OnChooseTabSize)
        OnChooseTabSize(tabSize);
}

void TTypesettingMenu::Fill()
{
    shown_ = current_();
    shownTabSize_ = currentTabSize_();
    Menu->clear();
    auto addCheckable = [&](const QString& text, bool checked, const std::function<void()>& chosen) {
        QAction* action = Menu->addAction(text);
        action->setCheckable(true);
        action->setChecked(checked);
        connect(action, &QAction::triggered, this, chosen);
        return action;
    };
    // A switch's item turns it the other way.
    auto addSwitch = [&](TypesettingSwitchIndex index) {
        const TypesettingSwitch& declared = TypesettingSwitches()[index];
        return addCheckable(QString::fromUtf8(declared.MenuLabel), shown_.*declared.Member, [this, member = declared.Member] {
            Typesetting chosen = shown_;
            chosen.*member = !(shown_.*member);
            Choose(chosen);
        });
    };
    addSwitch(TypesetSwitch);
    QAction* aozora = addSwitch(AozoraSwitch);
    if (OffersAozora && OffersAozora())
        aozora->setText(aozora->text() + QStringLiteral(" (このファイルは青空文庫の形式です)"));
    addSwitch(KinsokuSwitch);
    addSwitch(FormFeedSwitch);
    addSwitch(VerticalSwitch);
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
        addGrid(QStringLiteral("%1 字 × %2 行").arg(grid.Cells).arg(grid.Lines), grid);
        preset = preset || shown_.Grid == grid;
    }
    const QString other = preset ? QStringLiteral("字詰めを指定...")
                                 : QStringLiteral("字詰めを指定 (%1 字 × %2 行)...").arg(shown_.Grid.Cells).arg(shown_.Grid.Lines);
    grids->addAction(addCheckable(other, !preset, [this] { AskGridSize(); }));
    Menu->addSeparator();
    addSwitch(GridLinesSwitch)->setEnabled(shown_.Grid.On());
    Menu->addSeparator();
    Menu->addMenu(TabSizes);
    FillTabSizes();
}

void TTypesettingMenu::FillTabSizes()
{
    TabSizes->clear();
    auto* group = new QActionGroup(TabSizes);
    group->setExclusive(true);
    auto add = [&](const QString& text, bool checked, const std::function<void()>& chosen) {
        QAction* action = TabSizes->addAction(text);
        action->setCheckable(true);
        action->setChecked(checked);
        group->addAction(action);
        connect(action, &QAction::triggered, this, chosen);
    };
    add(QStringLiteral("拡張子による"), !shownTabSize_, [this] { ChooseTabSize(std::nullopt); });
    bool usual = !shownTabSize_;
    for (const int size : UsualTabSizes) {
        add(QString::number(size), shownTabSize_ == size, [this, size] { ChooseTabSize(size); });
        usual = usual || shownTabSize_ == size;
    }
    add(usual ? QStringLiteral("指定...") : QStringLiteral("指定 (%1)...").arg(*shownTabSize_), !usual, [this] { AskTabSize(); });
}

void TTypesettingMenu::AskTabSize()
{
    const LayoutChoice& tabSize = LayoutChoices()[TabSizeChoice];
    bool ok = false;
    const int typed = QInputDialog::getInt(dialogParent_, QString::fromUtf8(tabSize.Label),
                                           QStringLiteral("タブの桁数 (%1～%2):").arg(tabSize.Minimum).arg(tabSize.Maximum),
                                           shownTabSize_.value_or(UsualTabSizes[2]), tabSize.Minimum, tabSize.Maximum, 1, &ok);
    if (ok)
        ChooseTabSize(typed);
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
