// The menu bar's 組版 menu: line breaking, the character grid (the usual sizes and one typed in
// its dialog) and the grid's lines, each laid out at once, with the caption's counts following.

#include "Frame/Frame.h"
#include "platform/text/CodePage.h"
#include "support/MessageBoxes.h"
#include "support/StartedForm.h"

#include <QInputDialog>
#include <QMenu>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

class TypesettingMenu : public StartedFormTest {
protected:
    // The items, a checked one marked with " *", a disabled one with " -".
    QStringList Items()
    {
        emit form_->TypesettingMenu->Menu->aboutToShow();
        QStringList texts;
        for (const QAction* action : form_->TypesettingMenu->Menu->actions()) {
            if (!action->isSeparator())
                texts << action->text() + (action->isChecked() ? QStringLiteral(" *") : QString()) +
                             (action->isEnabled() ? QString() : QStringLiteral(" -"));
        }
        return texts;
    }

    void Pick(const QString& text)
    {
        emit form_->TypesettingMenu->Menu->aboutToShow();
        for (QAction* action : form_->TypesettingMenu->Menu->actions()) {
            if (action->text() == text) {
                action->trigger();
                return;
            }
        }
        ADD_FAILURE() << "no item " << text.toStdString();
    }

    // The タブ幅 submenu's items as Items() writes them, filled as the menu opens.
    QStringList TabSizeItems()
    {
        emit form_->TypesettingMenu->Menu->aboutToShow();
        QStringList texts;
        for (const QAction* action : form_->TypesettingMenu->TabSizes->actions())
            texts << action->text() + (action->isChecked() ? QStringLiteral(" *") : QString());
        return texts;
    }

    // Picks an item of the タブ幅 submenu, answering its dialog with `typed` (cancelling it when
    // not given).
    void PickTabSize(const QString& text, std::optional<int> typed = std::nullopt)
    {
        QTimer timer;
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            if (auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget())) {
                if (typed) {
                    dialog->setIntValue(*typed);
                    dialog->accept();
                } else {
                    dialog->reject();
                }
            }
        });
        timer.start();
        emit form_->TypesettingMenu->Menu->aboutToShow();
        for (QAction* action : form_->TypesettingMenu->TabSizes->actions()) {
            if (action->text() == text) {
                action->trigger();
                return;
            }
        }
        ADD_FAILURE() << "no tab size item " << text.toStdString();
    }

    // Picks the grid dialog's item and types `typed` into the dialog (or cancels it when null).
    void TypeGrid(const char* typed)
    {
        QTimer timer;
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            if (auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget())) {
                if (typed) {
                    dialog->setTextValue(QString::fromUtf8(typed));
                    dialog->accept();
                } else {
                    dialog->reject();
                }
            }
        });
        timer.start();
        emit form_->TypesettingMenu->Menu->aboutToShow();
        for (QAction* action : form_->TypesettingMenu->Menu->actions()) {
            if (action->text().startsWith(QStringLiteral("字詰めを指定"))) {
                action->trigger();
                return;
            }
        }
        ADD_FAILURE() << "no grid dialog item";
    }
};

} // namespace

// 和文組版 sets lines 1.75 em apart where the row height is 1.08 em (IPAGothic's 漢字): a hundred
// short lines take more pages at once (55 rows a page, then 34), and fewer again when it is off.
TEST_F(TypesettingMenu, JapaneseTypesettingIsLaidOutAtOnce)
{
    std::string text;
    for (int i = 0; i < 100; ++i)
        text += "漢字\n";
    form_->OpenFile(Write(QStringLiteral("prose.txt"), CodePage::Ansi().FromUtf8(text)));
    const int pages = Box().PageCount();
    Pick(QStringLiteral("和文組版 (JLREQ)"));
    EXPECT_TRUE(Box().Typeset());
    EXPECT_GT(Box().PageCount(), pages);
    EXPECT_EQ(Items().front(), QStringLiteral("和文組版 (JLREQ) *"));
    Pick(QStringLiteral("和文組版 (JLREQ)"));
    EXPECT_FALSE(Box().Typeset());
    EXPECT_EQ(Box().PageCount(), pages);
}

// A file with a 底本 line is offered the notation, in the menu and the caption, and left as text
// until it is chosen: then the choice is on and the offer goes.
TEST_F(TypesettingMenu, AWorkInTheNotationIsOfferedItsReading)
{
    form_->OpenFile(Write(QStringLiteral("work.txt"), CodePage::Ansi().FromUtf8("下人《げにん》が待つ。\r\n\r\n底本：「羅生門」\r\n")));
    EXPECT_FALSE(Box().Aozora());
    EXPECT_EQ(Items()[1], QStringLiteral("青空文庫注記 (このファイルは青空文庫の形式です)"));
    EXPECT_TRUE(form_->windowTitle().contains(QStringLiteral("青空文庫の注記があります"))) << form_->windowTitle().toStdString();
    Pick(QStringLiteral("青空文庫注記 (このファイルは青空文庫の形式です)"));
    EXPECT_TRUE(Box().Aozora());
    EXPECT_EQ(Items()[1], QStringLiteral("青空文庫注記 *"));
    EXPECT_FALSE(form_->windowTitle().contains(QStringLiteral("青空文庫の注記があります"))) << form_->windowTitle().toStdString();
}

TEST_F(TypesettingMenu, ChoicesAreLaidOutAtOnce)
{
    const QStringList start{"和文組版 (JLREQ)", "青空文庫注記", "禁則処理", "改ページ (FF)", "縦書き", "縦中横 (数字 2 桁まで) * -", "字詰めなし *", "20 字 × 20 行", "40 字 × 30 行", "字詰めを指定...", "原稿用紙の罫線 -", "タブ幅"};
    EXPECT_EQ(Items(), start);

    // Sixty lines of a hundred full-width characters: a page of the default layout holds many rows
    // of them; a grid of 20 x 20 holds four hundred characters, so each line takes five rows and
    // the text 300 rows: fifteen pages.
    std::string line;
    for (int i = 0; i < 100; ++i)
        line += "漢";
    std::string text;
    for (int i = 0; i < 60; ++i)
        text += line + "\n";
    form_->OpenFile(Write(QStringLiteral("grid.txt"), CodePage::Ansi().FromUtf8(text)));
    const int pages = Box().PageCount();
    ASSERT_LT(pages, 15);

    Pick(QStringLiteral("禁則処理"));
    EXPECT_TRUE(Box().Kinsoku());
    Pick(QStringLiteral("20 字 × 20 行"));
    EXPECT_EQ(Box().Grid(), QSize(20, 20));
    EXPECT_EQ(Box().PageCount(), 15);
    EXPECT_TRUE(form_->windowTitle().contains(QStringLiteral("15"))) << form_->windowTitle().toStdString();
    Pick(QStringLiteral("原稿用紙の罫線"));
    EXPECT_TRUE(Box().GridLines());
    EXPECT_EQ(Items(), (QStringList{"和文組版 (JLREQ)", "青空文庫注記", "禁則処理 *", "改ページ (FF)", "縦書き", "縦中横 (数字 2 桁まで) * -", "字詰めなし", "20 字 × 20 行 *", "40 字 × 30 行", "字詰めを指定...", "原稿用紙の罫線 *", "タブ幅"}));

    // Off again, one by one.
    Pick(QStringLiteral("字詰めなし"));
    Pick(QStringLiteral("禁則処理"));
    EXPECT_EQ(Box().Grid(), QSize(0, 0));
    EXPECT_FALSE(Box().Kinsoku());
    EXPECT_EQ(Box().PageCount(), pages);

    Pick(QStringLiteral("改ページ (FF)"));
    EXPECT_TRUE(Box().FormFeed());
    Pick(QStringLiteral("改ページ (FF)"));
    EXPECT_FALSE(Box().FormFeed());

    Pick(QStringLiteral("縦書き"));
    EXPECT_TRUE(Box().Vertical());
    EXPECT_TRUE(Items().contains(QStringLiteral("縦書き *")));
    Pick(QStringLiteral("縦中横 (数字 2 桁まで)"));
    EXPECT_EQ(Box().SideBySideDigits(), 0);
    EXPECT_TRUE(Items().contains(QStringLiteral("縦中横 (数字 2 桁まで)")));
    Pick(QStringLiteral("縦中横 (数字 2 桁まで)"));
    EXPECT_EQ(Box().SideBySideDigits(), 2);
}

TEST_F(TypesettingMenu, AGridTypedInItsDialog)
{
    TypeGrid("30x25");
    EXPECT_EQ(Box().Grid(), QSize(30, 25));
    EXPECT_TRUE(Items().contains(QStringLiteral("字詰めを指定 (30 字 × 25 行)... *"))) << Items().join(',').toStdString();

    // Cancelled, or a size that is none, the grid stays; the wrong size is said.
    TypeGrid(nullptr);
    EXPECT_EQ(Box().Grid(), QSize(30, 25));
    const ShownMessage shown = MessageShownBy([&] { TypeGrid("30x0"); });
    EXPECT_TRUE(shown.Text.contains(QStringLiteral("字数x行数"))) << shown.Text.toStdString();
    EXPECT_EQ(Box().Grid(), QSize(30, 25));
}

// Thirty lines of fifteen tabs and an x, in a .c file (tabs of 4 by its extension).  A row of the
// default printer's page holds 80 columns (a 12-point half-width character is 50 pixels at 600
// dpi, the column 4958 - 2 x 456 = 4046 pixels) and a page 55 rows.  Tabs of 2 or 4 take 30 or
// 60 columns, a row a line: one page.  Tabs of 8 take 120 columns, two rows a line, 60 rows: two
// pages.  Tabs of 20 take 300 columns, four rows a line (four tabs a row), 120 rows: three pages.
TEST_F(TypesettingMenu, TheTabSizeIsChosenAndLaidOutAtOnce)
{
    std::string text;
    for (int i = 0; i < 30; ++i)
        text += std::string(15, '\t') + "x\n";
    form_->OpenFile(Write(QStringLiteral("tabs.c"), text));
    EXPECT_TRUE(Box().DefaultExt());
    EXPECT_EQ(Box().TabSize(), 4);
    EXPECT_EQ(TabSizeItems(), (QStringList{"拡張子による *", "2", "4", "8", "指定..."}));

    struct Case {
        const char* item;
        std::optional<int> typed;
        int tabSize;
        int pages;
        QStringList shown;
    };
    const Case cases[] = {
        {"8", std::nullopt, 8, 2, {"拡張子による", "2", "4", "8 *", "指定..."}},
        {"2", std::nullopt, 2, 1, {"拡張子による", "2 *", "4", "8", "指定..."}},
        {"指定...", 20, 20, 3, {"拡張子による", "2", "4", "8", "指定 (20)... *"}},
        {"指定 (20)...", std::nullopt, 20, 3, {"拡張子による", "2", "4", "8", "指定 (20)... *"}}, // cancelled
        {"指定 (20)...", 4, 4, 1, {"拡張子による", "2", "4 *", "8", "指定..."}},
    };
    for (const Case& c : cases) {
        PickTabSize(QString::fromUtf8(c.item), c.typed);
        EXPECT_FALSE(Box().DefaultExt()) << c.item;
        EXPECT_EQ(Box().TabSize(), c.tabSize) << c.item;
        EXPECT_EQ(Box().PageCount(), c.pages) << c.item;
        EXPECT_TRUE(form_->windowTitle().contains(QStringLiteral("%1 Pages").arg(c.pages))) << form_->windowTitle().toStdString();
        EXPECT_EQ(TabSizeItems(), c.shown) << c.item;
    }

    // Back to the extension's 4.
    PickTabSize(QStringLiteral("8"));
    PickTabSize(QStringLiteral("拡張子による"));
    EXPECT_TRUE(Box().DefaultExt());
    EXPECT_EQ(Box().TabSize(), 4);
    EXPECT_EQ(Box().PageCount(), 1);
    EXPECT_EQ(TabSizeItems(), (QStringList{"拡張子による *", "2", "4", "8", "指定..."}));
}
