// The menu bar's 文字コード menu: it shows the encoding a file was read in, forcing one reads the
// file again in it, and the report keeps its own code page whatever the files before it were.

#include "Frame/Frame.h"
#include "platform/printer/Printer.h"
#include "platform/text/CodePage.h"
#include "support/StartedForm.h"

#include <QMenu>

#include <gtest/gtest.h>

namespace {

class EncodingMenu : public StartedFormTest {
protected:
    // The items, the checked one marked with " *".
    QStringList Items()
    {
        emit form_->EncodingMenu->Menu->aboutToShow();
        QStringList texts;
        for (const QAction* action : form_->EncodingMenu->Menu->actions()) {
            if (!action->isSeparator())
                texts << action->text() + (action->isChecked() ? QStringLiteral(" *") : QString());
        }
        return texts;
    }

    void Pick(const QString& text)
    {
        for (QAction* action : form_->EncodingMenu->Menu->actions()) {
            if (action->text() == text) {
                action->trigger();
                return;
            }
        }
        ADD_FAILURE() << "no item " << text.toStdString();
    }

    // The document's text as it shows.
    std::string Shown() { return Box().TextCodePage().ToUtf8(Box().Text()); }
};

} // namespace

TEST_F(EncodingMenu, ShowsTheEncodingInUseAndForcesAnother)
{
    EXPECT_EQ(Items().front().toStdString(), "自動判別 *");
    form_->OpenFile(Write(QStringLiteral("euc.txt"), CodePage::Named("EUC-JP").FromUtf8("日本語のテキスト。二行目もある。\n")));
    EXPECT_EQ(Items().front().toStdString(), "自動判別 (EUC-JP) *");
    EXPECT_EQ(Shown(), "日本語のテキスト。二行目もある。\r\n");
    const int pages = Box().PageCount();

    // Forced to Shift-JIS: the same bytes, read again as Shift-JIS.
    Pick(QStringLiteral("Shift_JIS"));
    EXPECT_TRUE(Items().contains(QStringLiteral("Shift_JIS *"))) << Items().join(',').toStdString();
    EXPECT_EQ(&Box().TextCodePage(), &CodePage::Ansi());
    EXPECT_NE(Shown(), "日本語のテキスト。二行目もある。\r\n");
    EXPECT_EQ(Box().PageCount(), pages);
    EXPECT_TRUE(form_->windowTitle().startsWith(QStringLiteral("euc.txt - ")));

    // The file read again in another encoding keeps it; another file opened is detected again.
    Pick(QStringLiteral("UTF-8"));
    EXPECT_TRUE(Items().contains(QStringLiteral("UTF-8 *"))) << Items().join(',').toStdString();
    form_->OpenAnotherFile(Write(QStringLiteral("utf8.txt"), "日本語\n"));
    EXPECT_EQ(Items().front().toStdString(), "自動判別 (UTF-8) *");
    EXPECT_EQ(Shown(), "日本語\r\n");
    Pick(QStringLiteral("Shift_JIS"));
    form_->OpenAnotherFile(Write(QStringLiteral("euc2.txt"), CodePage::Named("EUC-JP").FromUtf8("日本語のテキスト。二行目もある。\n")));
    EXPECT_EQ(Items().front().toStdString(), "自動判別 (EUC-JP) *");
}

// The report is written in the platform's code page whatever encoding the file before it had,
// and a file after it gets its own again.
TEST_F(EncodingMenu, TheReportKeepsItsCodePageBetweenDocuments)
{
    form_->OpenFile(Write(QStringLiteral("utf8.txt"), "日本語\n"));
    EXPECT_EQ(&Box().TextCodePage(), &CodePage::Utf8());
    form_->Button3Click(); // 紙情報
    EXPECT_EQ(form_->windowTitle(), "紙情報");
    EXPECT_EQ(&Box().TextCodePage(), &CodePage::Ansi());
    EXPECT_EQ(Shown().substr(0, 30), "印刷可能領域のサイズ");
    EXPECT_EQ(CodePage::Ansi().ToUtf8(Box().FileName()), "紙情報");
    form_->OpenFile(Write(QStringLiteral("euc.txt"), CodePage::Named("EUC-JP").FromUtf8("日本語のテキスト。二行目もある。\n")));
    EXPECT_EQ(Box().TextCodePage().Name(), "EUC-JP");
}
