// The ファイル menu's 体裁 dialog: the templates in force are shown in their three fields each,
// those accepted are the box's, a cancelled dialog changes nothing and its restore-defaults button empties
// every field.

#include "Frame/PageTemplateDialog.h"
#include "support/StartedForm.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <functional>

namespace {

class PageTemplateDialogTest : public StartedFormTest {
protected:
    // Opens the dialog from the menu and runs `script` on it once it shows; returns what its
    // fields showed as it opened, the header's three parts then the footer's.
    QStringList Edit(const std::function<void(TPageTemplateDialog&)>& script)
    {
        QStringList shown;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<TPageTemplateDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            for (const auto& line : dialog->Fields)
                for (const QLineEdit* field : line)
                    shown << field->text();
            script(*dialog);
        });
        form_->WindowMenus->PageTemplatesItem->trigger();
        return shown;
    }
};

} // namespace

TEST_F(PageTemplateDialogTest, TheFieldsAreTheTemplatesParts)
{
    EXPECT_EQ(Edit([](TPageTemplateDialog& dialog) {
                  dialog.Fields[0][0]->setText(QStringLiteral("%f"));
                  dialog.Fields[0][2]->setText(QStringLiteral("%m{%Y-%m-%d}"));
                  dialog.Fields[1][1]->setText(QStringLiteral("%p / %P ページ"));
                  dialog.accept();
              }),
              QStringList(6, QString()));
    EXPECT_EQ(Box().HeaderFormat(), "%f\t\t%m{%Y-%m-%d}");
    EXPECT_EQ(Box().FooterFormat(), "\t%p / %P ページ");

    // Shown again as they were typed; a cancelled dialog keeps them.
    const QStringList typed{"%f", "", "%m{%Y-%m-%d}", "", "%p / %P ページ", ""};
    EXPECT_EQ(Edit([](TPageTemplateDialog& dialog) {
                  dialog.Fields[0][0]->setText(QStringLiteral("changed"));
                  dialog.reject();
              }),
              typed);
    EXPECT_EQ(Box().HeaderFormat(), "%f\t\t%m{%Y-%m-%d}");

    // Restoring the defaults empties them all: the print options' header and page numbers again.
    EXPECT_EQ(Edit([](TPageTemplateDialog& dialog) {
                  dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::RestoreDefaults)->click();
                  dialog.accept();
              }),
              typed);
    EXPECT_EQ(Box().HeaderFormat(), "");
    EXPECT_EQ(Box().FooterFormat(), "");
}
