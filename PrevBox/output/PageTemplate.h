#pragma once
// Header and footer templates (--header, --footer): a line of text with escapes, in three parts
// set left, centred and right.  Without one, the header and footer are the print options' items.

#include <QDateTime>

#include <string>
#include <string_view>

struct TemplateValues {
    std::string FileName; // %f: as the header shows it
    std::string FullPath; // %F
    int Page = 0;         // %p
    int Pages = 0;        // %P: in the file
    int Sheet = 0;        // %s
    int Sheets = 0;       // %S
    QDateTime Modified;   // %m: the file's modification time; invalid for none (standard input)
    QDateTime Now;        // %d: when the sheets were laid out
    std::string Printer;  // %q
};

// `format` (UTF-8) with its escapes replaced: %f %F %p %P %s %S %q, %% a percent sign, %m and %d
// as the header's date and time, or as strftime writes FORM when {FORM} follows (%m{%Y-%m-%d}).
// Anything else after a percent sign stays as it is written.
std::string ExpandTemplate(std::string_view format, const TemplateValues& values);

// Whether the template shows the document's pages or sheets (%P, %S), which a sheet drawn before
// the pagination pass has ended cannot know yet.
bool TemplateShowsTotals(std::string_view format);

// A line's three parts: before its first tab (set left), between the first and the second (centred)
// and after the second (set right); more tabs are part of the right one.
struct TemplateParts {
    std::string Left;
    std::string Centre;
    std::string Right;
};
TemplateParts SplitTemplate(std::string_view line);
// The line that splits into `parts`, with as few tabs as it needs; a tab inside the left or the
// centred part, which would move the parts after it, is a space.
std::string JoinTemplate(const TemplateParts& parts);

// The header's and the footer's templates; an empty one is the print options' own.
struct PageTemplates {
    std::string Header;
    std::string Footer;

    bool operator==(const PageTemplates&) const = default;
};
