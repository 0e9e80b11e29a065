#include "Frame/EncodingMenu.h"

#include "platform/text/Encodings.h"

#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>

QString EncodingLabel(const std::string& encoding)
{
    for (const ForcibleEncoding& forcible : ForcibleEncodings()) {
        if (encoding == forcible.Encoding)
            return QString::fromUtf8(forcible.Label);
    }
    return QString::fromStdString(encoding);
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
    const bool showsDetected = choice_.empty() && !inUse_.empty();
    add(showsDetected ? QStringLiteral("自動判別 (") + EncodingLabel(inUse_) + QStringLiteral(")") : QStringLiteral("自動判別"), {});
    Menu->addSeparator();
    bool detected = true;
    for (const ForcibleEncoding& forcible : ForcibleEncodings()) {
        if (forcible.Detected != detected) // the encodings detection never gives stand apart
            Menu->addSeparator();
        detected = forcible.Detected;
        add(QString::fromUtf8(forcible.Label), forcible.Encoding);
    }
}
