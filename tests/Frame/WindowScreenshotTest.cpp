// The real window on a real X server (Xvfb), with a Japanese file open: its picture is saved
// under the build folder for people to look at, and checked for what must be on it.

#include "Frame/Frame.h"
#include "PrevBox/output/PreviewImage.h"
#include "support/Cups.h"

#include <QDir>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

TEST(WindowScreenshot, JapaneseFileOnAnXServer)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X server (ctest runs this under xvfb-run)";
    if (!TestCupsServerRunning())
        GTEST_SKIP() << "the private CUPS server is not running (scripts/test starts it)";
    TForm1 form;
    form.OpenAfterStart(QStringLiteral(KAMIVIEW_SOURCE_DIR "/tests/fixtures/japanese-sjis.txt"));
    QSignalSpy started(&form, &TForm1::Started);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    ASSERT_TRUE(!started.isEmpty() || started.wait(10000));
    EXPECT_TRUE(form.windowTitle().startsWith(QStringLiteral("japanese-sjis.txt - "))) << form.windowTitle().toStdString();

    // The first picture's paper is white in its left margin, halfway down, once the X server
    // shows the window as painted.
    const QRect frame = form.frameGeometry();
    const QWidget* picture = form.PreviewBox1->Images().front();
    const double scale = static_cast<double>(picture->width()) / (form.PreviewBox1->Metrics().PaperWidth + 150);
    const QPoint inPicture(static_cast<int>((50 + 250) * scale), picture->height() / 2);
    const QPoint paper = picture->mapTo(&form, inPicture) + (form.geometry().topLeft() - frame.topLeft());
    QImage shot;
    auto grab = [&] {
        shot = QGuiApplication::primaryScreen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height()).toImage();
        return shot.pixelColor(paper) == QColor(Qt::white);
    };
    EXPECT_TRUE(QTest::qWaitFor(grab, 5000)) << "the paper is not white on screen";
    QDir().mkpath(QStringLiteral(KAMIVIEW_BUILD_DIR "/screenshots"));
    EXPECT_TRUE(shot.save(QStringLiteral(KAMIVIEW_BUILD_DIR "/screenshots/window.png")));

    // The menu bar sits above the client area, and its printer menu opens filled on the X server.
    EXPECT_TRUE(form.MenuBar->isVisible());
    EXPECT_EQ(form.Client->y(), form.MenuBar->height());
    form.PrinterMenus->PrinterMenu->popup(form.mapToGlobal(QPoint(0, form.MenuBar->height())));
    EXPECT_TRUE(QTest::qWaitForWindowExposed(form.PrinterMenus->PrinterMenu));
    ASSERT_FALSE(form.PrinterMenus->PrinterMenu->actions().isEmpty());
    EXPECT_EQ(form.PrinterMenus->PrinterMenu->actions().front()->text(), QStringLiteral("KV600 (既定のプリンタ)"));
    form.PrinterMenus->PrinterMenu->hide();
}
