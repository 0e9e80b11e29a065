#include "Frame/EncodingMenu.h"

#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>

namespace {

// The encodings a user can force, in the menu's order.
const char* const Forcible[] = {"windows-31j", "EUC-JP", "UTF-8", "ISO-2022-JP", "UTF-16", "UTF-16LE", "UTF-16BE"};

} // namespace

QString EncodingLabel(const std::string& encoding)
{
    return encoding == "windows-31j" ? QStringLiteral("Shift_JIS") : QString::fromStdString(encoding);
}

TEncodingMenu::TEncodingMenu(QMenuBar* bar) : QObject(bar)
{
    Menu = bar->addMenu(QStringLiteral("文字コード"));
    connect(Menu, &QMenu::aboutToShow, this, [this] { Fill(); });
    Fill();
}

void TEncodingMenu::Show(const std::string& choice, const std::string& inUse)
{
    choice_ = choice;
    inUse_ = inUse;
    Fill();
}

void TEncodingMenu::Fill()
{
    Menu->clear();
    auto* group = new QActionGroup(Menu);
    group->setExclusive(true);
    auto add = [&](const QString& text, const std::string& encoding) {
        QAction* action = Menu->addAction(text);
        action->setCheckable(true);
        action->setChecked(choice_ == encoding);
        group->addAction(action);
        connect(action, &QAction::triggered, this, [this, encoding] {
            if (OnChoose)
                OnChoose(encoding);
        });
    };
    const bool detected = choice_.empty() && !inUse_.empty();
    add(detected ? QStringLiteral("自動判別 (") + EncodingLabel(inUse_) + QStringLiteral(")") : QStringLiteral("自動判別"), {});
    Menu->addSeparator();
    for (const char* encoding : Forcible)
        add(EncodingLabel(encoding), encoding);
}
