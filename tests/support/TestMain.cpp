// The tests run inside a Qt application on the offscreen platform at 96 dpi with a Japanese
// locale, so fonts, screens and date formats are the same on every machine whatever the caller's
// environment says.

#include "support/ModalWatchdog.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    // The window's screenshot test asks for a real X server through KAMIVIEW_TEST_QPA.
    const char* platform = std::getenv("KAMIVIEW_TEST_QPA");
    setenv("QT_QPA_PLATFORM", platform && *platform ? platform : "offscreen", 1);
    setenv("QT_FONT_DPI", "96", 1);
    setenv("LC_ALL", "ja_JP.UTF-8", 1);
    setenv("LANG", "ja_JP.UTF-8", 1);
    unsetenv("LANGUAGE");
    // Settings and runtime files of the run (the programs the tests start included) stay in a
    // folder of its own that goes with it.
    const QTemporaryDir home(QDir::tempPath() + QStringLiteral("/kamiview-test-XXXXXX"));
    if (!home.isValid() || !QDir(home.path()).mkpath(QStringLiteral("config")) || !QDir(home.path()).mkpath(QStringLiteral("runtime")))
        return 1;
    setenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toLocal8Bit().constData(), 1);
    QFile::setPermissions(home.filePath(QStringLiteral("runtime")), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    setenv("XDG_RUNTIME_DIR", home.filePath(QStringLiteral("runtime")).toLocal8Bit().constData(), 1);
    QApplication application(argc, argv);
    const ModalWatchdog watchdog;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
