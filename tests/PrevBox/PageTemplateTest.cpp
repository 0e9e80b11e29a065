// Header and footer templates: escapes and the three parts of a line.

#include "PrevBox/output/PageTemplate.h"

#include <gtest/gtest.h>

TEST(PageTemplate, EscapesBecomeTheirValues)
{
    TemplateValues values;
    values.FileName = "memo.txt";
    values.FullPath = "/home/kami/memo.txt";
    values.Page = 2;
    values.Pages = 5;
    values.Sheet = 1;
    values.Sheets = 3;
    values.Modified = QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5));
    values.Now = QDateTime(QDate(2026, 12, 15), QTime(6, 0, 0));
    values.Printer = "KV600";
    const std::pair<const char*, const char*> cases[] = {
        {"%f", "memo.txt"},
        {"%F", "/home/kami/memo.txt"},
        {"page %p of %P", "page 2 of 5"},
        {"sheet %s/%S", "sheet 1/3"},
        {"%m{%Y-%m-%d %H:%M}", "2026-01-02 03:04"},
        {"%d{%Y年%m月%d日}", "2026年12月15日"},
        {"on %q", "on KV600"},
        {"100%%", "100%"},
        {"%x and %", "%x and %"},
        {"%m{%Y", "%m{%Y"}, // no closing brace: the default form, then the rest as written
        {"漢字 %p", "漢字 2"},
    };
    for (const auto& [format, expected] : cases) {
        if (std::string(format) == "%m{%Y")
            EXPECT_EQ(ExpandTemplate(format, values), ExpandTemplate("%m", values) + "{%Y") << format;
        else
            EXPECT_EQ(ExpandTemplate(format, values), expected) << format;
    }
    values.Modified = QDateTime(); // standard input has none
    EXPECT_EQ(ExpandTemplate("[%m]", values), "[]");
}

// Each line is the shortest that gives its parts, so joining the parts gives it back.
TEST(PageTemplate, TabsSplitALineIntoLeftCentreAndRight)
{
    struct Case {
        const char* line;
        const char* left;
        const char* centre;
        const char* right;
    };
    const Case cases[] = {
        {"a", "a", "", ""},
        {"a\tb", "a", "b", ""},
        {"a\tb\tc", "a", "b", "c"},
        {"\t\tc", "", "", "c"},
        {"\tb", "", "b", ""},
        {"", "", "", ""},
        {"a\tb\tc\td", "a", "b", "c\td"},
    };
    for (const Case& c : cases) {
        const TemplateParts parts = SplitTemplate(c.line);
        EXPECT_EQ(parts.Left, c.left) << c.line;
        EXPECT_EQ(parts.Centre, c.centre) << c.line;
        EXPECT_EQ(parts.Right, c.right) << c.line;
        EXPECT_EQ(JoinTemplate(parts), c.line);
    }
    // A tab typed into the left or the centred part would move the parts after it.
    EXPECT_EQ(JoinTemplate({"a\tb", "c\td", ""}), "a b\tc d");
}
