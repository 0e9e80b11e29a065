// The menu bar's printer menus on the private CUPS server: what they list, and what a choice
// does to the report and the document.

#include "Frame/Frame.h"
#include "platform/printer/Printer.h"
#include "platform/text/CodePage.h"
#include "support/StartedForm.h"

#include <QMenu>

#include <gtest/gtest.h>

namespace {

class PrinterMenus : public StartedFormTest {};

} // namespace

// The menus: プリンタ lists the queues, the default first and marked, the one in use checked;
// 用紙 what that printer offers; 向き portrait and landscape.  A choice lays the document out
// again for it, or rebuilds the report when the report is shown.
TEST_F(PrinterMenus, PrinterPaperAndOrientationFromTheMenus)
{
    auto items = [](QMenu* menu) {
        QStringList texts;
        for (const QAction* action : menu->actions())
            texts << action->text() + (action->isChecked() ? QStringLiteral(" *") : QString());
        return texts;
    };
    auto pick = [](QMenu* menu, const QString& text) {
        for (QAction* action : menu->actions()) {
            if (action->text() == text) {
                action->trigger();
                return;
            }
        }
        ADD_FAILURE() << "no item " << text.toStdString();
    };
    form_->PrinterMenus->FillPrinters();
    const QStringList printers = items(form_->PrinterMenus->PrinterMenu);
    ASSERT_FALSE(printers.isEmpty());
    EXPECT_EQ(printers.front().toStdString(), "KV600 (既定のプリンタ) *");
    EXPECT_TRUE(printers.contains(QStringLiteral("KV300"))) << printers.join(',').toStdString();

    // The report follows: KV300 is US Letter at 300 dpi, 2550 x 3300 pixels.
    pick(form_->PrinterMenus->PrinterMenu, QStringLiteral("KV300"));
    EXPECT_EQ(Printer().Choice().Destination, "KV300");
    EXPECT_EQ(form_->windowTitle(), "紙情報");
    EXPECT_NE(CodePage::Ansi().ToUtf8(Box().Text()).find("2550×3300 pixel"), std::string::npos);
    form_->PrinterMenus->FillPapers();
    EXPECT_EQ(items(form_->PrinterMenus->PaperMenu).join(',').toStdString(), "A4,Letter *");
    pick(form_->PrinterMenus->PaperMenu, QStringLiteral("A4"));
    // A4 at 300 dpi: 2479 x 3508 pixels; turned, 3508 x 2479.
    EXPECT_NE(CodePage::Ansi().ToUtf8(Box().Text()).find("2479×3508 pixel"), std::string::npos);
    form_->PrinterMenus->FillOrientations();
    EXPECT_EQ(items(form_->PrinterMenus->OrientationMenu).join(',').toStdString(), "縦 *,横");
    pick(form_->PrinterMenus->OrientationMenu, QStringLiteral("横"));
    EXPECT_NE(CodePage::Ansi().ToUtf8(Box().Text()).find("3508×2479 pixel"), std::string::npos);

    // With a document open, a choice lays it out again: the turned A4 page is shorter than an
    // upright one, so the same lines take more pages.
    std::string lines;
    for (int line = 1; line <= 90; ++line)
        lines += "L" + std::to_string(line) + "\r\n";
    form_->OpenFile(Write(QStringLiteral("ninety.txt"), lines));
    const int turnedPages = Box().PageCount();
    pick(form_->PrinterMenus->PrinterMenu, QStringLiteral("KV600 (既定のプリンタ)"));
    form_->PrinterMenus->FillOrientations();
    pick(form_->PrinterMenus->OrientationMenu, QStringLiteral("縦"));
    EXPECT_EQ(Printer().Handle().PhysicalWidth, 4958);
    EXPECT_LT(Box().PageCount(), turnedPages);
    EXPECT_TRUE(form_->windowTitle().startsWith(QStringLiteral("ninety.txt - %1 Pages").arg(Box().PageCount())))
        << form_->windowTitle().toStdString();
}

// The window's start on the private CUPS server.
class PrinterMenusStart : public CupsServerTest {};

// kamiview -P NAME: the window opens on that printer, also when there is no default one.
TEST_F(PrinterMenusStart, TheChosenPrinterNeedsNoDefaultOne)
{
    ScopedCupsServer server("window-no-default", "--no-default");
    ASSERT_TRUE(server.Started());
    server.UseHere();
    Printer().Choose({"KV300", {}});
    {
        TForm1 form;
        EXPECT_EQ(Printer().Handle().Name, "KV300");
        EXPECT_EQ(Printer().Handle().PhysicalWidth, 2550);
    }
    Printer().Choose({});
}

// A paper the printer lacks in the user's lpoptions stops nothing: the window starts on the
// default paper (A4 on KV600, 4958 pixels across) and its 用紙 menu says why.
TEST_F(PrinterMenusStart, AStalePaperInLpoptionsStillStartsTheWindow)
{
    ScopedUserOptions stale("Dest KV600 media=Bogus\n");
    Printer().Choose({});
    TForm1 form;
    ASSERT_TRUE(ShowUntilStarted(form));
    EXPECT_EQ(form.windowTitle(), "紙情報");
    EXPECT_NE(CodePage::Ansi().ToUtf8(form.PreviewBox1->Text()).find("4958×7017 pixel"), std::string::npos);
    EXPECT_EQ(form.PrinterMenus->PaperMenu->title(), "用紙 ⚠");
    form.PrinterMenus->FillPapers();
    ASSERT_FALSE(form.PrinterMenus->PaperMenu->actions().isEmpty());
    EXPECT_EQ(form.PrinterMenus->PaperMenu->actions().front()->text(),
              "プリンタ KV600 に用紙 Bogus はありません: iso_a4_210x297mm に印刷します");
}
