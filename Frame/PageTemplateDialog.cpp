/*
 * Lets the user edit two template strings as six fields. The constructor splits each line into its
 * three parts, and Chosen joins the fields' present texts again, so SplitTemplate and JoinTemplate
 * have to agree on the order left, centre, right. AskPageTemplates runs the dialog and reads the
 * fields only after OK.
 */
#include "Frame/PageTemplateDialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const char* const EscapesHelp =
    "%f ファイル名　%F フルパス　%p ページ　%P ページ数　%s シート　%S シート数\n"
    "%m ファイルの更新日時　%d 今日の日付 (%d{%Y-%m-%d} のように書式も書けます)\n"
    "%q プリンター　%% %\n"
    "空欄のままなら、ヘッダーとフッターは印刷オプションのとおりです。";

} // namespace

TPageTemplateDialog::TPageTemplateDialog(QWidget* parent, const PageTemplates& shown) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("体裁"));
    auto* grid = new QGridLayout;
    const QString partNames[] = {QStringLiteral("左"), QStringLiteral("中央"), QStringLiteral("右")};
    // Column 0 is kept for the line names and row 0 for these titles, so part 0 stands in column 1
    // and the footer's right field at row 2, column 3.
    for (int part = 0; part < 3; ++part)
        grid->addWidget(new QLabel(partNames[part]), 0, part + 1, Qt::AlignHCenter);
    const QString lineNames[] = {QStringLiteral("ヘッダー"), QStringLiteral("フッター")};
    // The same order as the first index of Fields: 0 is the header, 1 the footer. Chosen relies on
    // it.
    const std::string* lines[] = {&shown.Header, &shown.Footer};
    for (int line = 0; line < 2; ++line) {
        grid->addWidget(new QLabel(lineNames[line]), line + 1, 0);
        const TemplateParts parts = SplitTemplate(*lines[line]);
        const std::string* texts[] = {&parts.Left, &parts.Centre, &parts.Right};
        for (int part = 0; part < 3; ++part) {
            auto* field = new QLineEdit(QString::fromStdString(*texts[part]));
            field->setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('M')) * 14);
            grid->addWidget(field, line + 1, part + 1);
            Fields[line][part] = field;
        }
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::RestoreDefaults);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // This button neither accepts nor rejects: it empties the six fields and leaves the dialog
    // open, so the cleared templates count only once OK is pressed, and Cancel still drops them.
    connect(buttons->button(QDialogButtonBox::RestoreDefaults), &QPushButton::clicked, this, [this] {
        for (const auto& line : Fields)
            for (QLineEdit* field : line)
                field->clear();
    });
    // The labels and fields were made without a parent; adding the grid to the dialog's own layout
    // hands them to the dialog, which deletes them.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(new QLabel(QString::fromUtf8(EscapesHelp)));
    layout->addWidget(buttons);
}

PageTemplates TPageTemplateDialog::Chosen() const
{
    std::string lines[2];
    for (int line = 0; line < 2; ++line)
        lines[line] = JoinTemplate({Fields[line][0]->text().toStdString(), Fields[line][1]->text().toStdString(),
                                    Fields[line][2]->text().toStdString()});
    return {lines[0], lines[1]};
}

std::optional<PageTemplates> AskPageTemplates(QWidget* parent, const PageTemplates& shown)
{
    TPageTemplateDialog dialog(parent, shown);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Chosen();
}
