// Qt's own dialogs in the window's language: the open and font dialogs of a Japanese window say
// their texts in Japanese once Qt's translations are loaded, and in English before.

#include "app/QtTranslations.h"
#include "support/StartedForm.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace {

// Every text of the dialog that opens when `open` runs, then the dialog is cancelled.
QStringList DialogTexts(const std::function<void()>& open)
{
    QStringList texts;
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog)
            return;
        for (const QLabel* label : dialog->findChildren<QLabel*>())
            texts << label->text();
        for (const QPushButton* button : dialog->findChildren<QPushButton*>())
            texts << button->text();
        if (auto* box = qobject_cast<QDialog*>(dialog))
            box->reject();
    });
    open();
    return texts;
}

class QtTexts : public StartedFormTest {};

} // namespace

TEST_F(QtTexts, DialogsSpeakJapaneseWithTheTranslations)
{
    const auto openTexts = [&] { return DialogTexts([&] { form_->WindowMenus->OpenItem->trigger(); }); };
    const auto fontTexts = [&] { return DialogTexts([&] { form_->Button4Click(); }); };
    ASSERT_TRUE(openTexts().contains(QStringLiteral("Look in:")));

    const std::unique_ptr<QTranslator> translations = InstallQtTranslations();
    ASSERT_NE(translations, nullptr) << "Qt's Japanese translations are not installed";
    const QStringList open = openTexts();
    EXPECT_FALSE(open.contains(QStringLiteral("Look in:"))) << open.join(u'|').toStdString();
    EXPECT_TRUE(open.contains(QStringLiteral("キャンセル"))) << open.join(u'|').toStdString();
    const QStringList font = fontTexts();
    EXPECT_TRUE(font.contains(QStringLiteral("キャンセル"))) << font.join(u'|').toStdString();
    EXPECT_FALSE(font.contains(QStringLiteral("&Font"))) << font.join(u'|').toStdString();
}
