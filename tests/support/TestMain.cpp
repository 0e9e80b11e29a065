// The tests run inside a Qt application on the offscreen platform at 96 dpi with a Japanese
// locale, so fonts, screens and date formats are the same on every machine.

#include <QApplication>

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("QT_FONT_DPI", "96", 1);
    setenv("LC_ALL", "ja_JP.UTF-8", 0);
    setenv("LANG", "ja_JP.UTF-8", 0);
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
