#pragma once
// The 体裁 dialog (the ファイル menu): the header's and the footer's templates, each typed in three
// fields set left, centred and right, with the escapes they take listed below them.  Fields left
// empty give the print options' own header and page numbers.

#include "PrevBox/output/PageTemplate.h"

#include <QDialog>

#include <array>
#include <optional>

class QLineEdit;

class TPageTemplateDialog : public QDialog {
    Q_OBJECT
public:
    TPageTemplateDialog(QWidget* parent, const PageTemplates& shown);

    // The templates the fields make.
    PageTemplates Chosen() const;

    // The header's fields, then the footer's; each left, centred, right.
    std::array<std::array<QLineEdit*, 3>, 2> Fields;
};

// Shows the dialog over `parent`; the templates accepted, or none when it was cancelled.
std::optional<PageTemplates> AskPageTemplates(QWidget* parent, const PageTemplates& shown);
