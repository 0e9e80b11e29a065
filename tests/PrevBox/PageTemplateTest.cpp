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
    // Bare, in the header's own form: the date and the time, which is shown unless it is midnight.
    const std::string modified = ExpandTemplate("%m", values);
    EXPECT_NE(modified.find("2026"), std::string::npos) << modified;
    EXPECT_NE(modified.find("3:04:05"), std::string::npos) << modified;
    const std::string now = ExpandTemplate("%d", values);
    EXPECT_NE(now.find("2026"), std::string::npos) << now;
    EXPECT_NE(now.find("6:00:00"), std::string::npos) << now;
    values.Modified = QDateTime(); // standard input has none
    EXPECT_EQ(ExpandTemplate("[%m]", values), "[]");
}

// A name from outside cannot split a line: its tab, line break or escape is a blank.
TEST(PageTemplate, ControlCharactersInValuesAreBlanks)
{
    TemplateValues values;
    values.FileName = "a\tb\nc\x1B[31m";
    values.FullPath = "/tmp/a\tb";
    values.Printer = "KV\r600";
    EXPECT_EQ(ExpandTemplate("%f|%F|%q", values), "a b c [31m|/tmp/a b|KV 600");
    const TemplateParts parts = SplitTemplate(ExpandTemplate("%f\t%p", values));
    EXPECT_EQ(parts.Left, "a b c [31m");
    EXPECT_EQ(parts.Centre, "0");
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

TEST(PageTemplate, TotalsAreShownByPercentCapitalPAndS)
{
    EXPECT_TRUE(TemplateShowsTotals("%p / %P"));
    EXPECT_TRUE(TemplateShowsTotals("sheet %s of %S"));
    EXPECT_FALSE(TemplateShowsTotals("%f %p %s %m %d"));
    EXPECT_FALSE(TemplateShowsTotals("100%%P"));
    EXPECT_FALSE(TemplateShowsTotals("%"));
}
