// The real window on a real X server (Xvfb), with a Japanese file open: its picture is saved
// under the build folder for people to look at, and checked for what must be on it.

#include "Frame/Frame.h"
#include "PrevBox/PreviewImage.h"
#include "platform/drawing/Replay.h"
#include "support/Cups.h"
#include "support/ShowForm.h"

#include <QDir>
#include <QGuiApplication>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

// The window on the X server with the Japanese fixture open, after its start.
class WindowScreenshot : public CupsServerTest {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs an X server (ctest runs this under xvfb-run)";
        CupsServerTest::SetUp();
        if (IsSkipped())
            return;
        window_ = std::make_unique<TForm1>();
        window_->OpenAfterStart(QStringLiteral(KAMIVIEW_SOURCE_DIR "/tests/fixtures/japanese-sjis.txt"));
        ASSERT_TRUE(ShowUntilStarted(*window_));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    }

    std::unique_ptr<TForm1> window_;
};

} // namespace

TEST_F(WindowScreenshot, JapaneseFileOnAnXServer)
{
    TForm1& form = *window_;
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

namespace {

// How wide the edges of strokes are: over every row and column of the image, the grey pixels
// between a paper pixel and an ink pixel next to it, on average.  A picture drawn at the screen's
// own pixels has edges of a pixel or less; one drawn at half the pixels and enlarged has them
// twice as wide (or blocky: a grey pixel doubled).
double MeanEdgeWidth(const QImage& image)
{
    constexpr int Paper = 230;
    constexpr int Ink = 90;
    long edges = 0;
    long greys = 0;
    auto scan = [&](int count, const std::function<int(int)>& grey) {
        int lastClear = -1; // where the last paper or ink pixel was, and which
        bool lastWasPaper = false;
        for (int i = 0; i < count; ++i) {
            const int g = grey(i);
            if (g < Paper && g > Ink)
                continue;
            const bool paper = g >= Paper;
            if (lastClear >= 0 && paper != lastWasPaper) {
                ++edges;
                greys += i - lastClear - 1;
            }
            lastClear = i;
            lastWasPaper = paper;
        }
    };
    for (int y = 0; y < image.height(); ++y)
        scan(image.width(), [&](int x) { return qGray(image.pixel(x, y)); });
    for (int x = 0; x < image.width(); ++x)
        scan(image.height(), [&](int y) { return qGray(image.pixel(x, y)); });
    return edges == 0 ? 0.0 : static_cast<double>(greys) / static_cast<double>(edges);
}

// The share of dark pixels: tells whether the screen shows the picture yet.
double InkShare(const QImage& image)
{
    long ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ink += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
    return static_cast<double>(ink) / std::max(1, image.width() * image.height());
}

} // namespace

// Run by ctest at QT_SCALE_FACTOR=2 as well: at any device pixel ratio the text of a picture on
// the screen has edges as sharp, in the screen's pixels, as the same picture drawn at ratio 1.
TEST_F(WindowScreenshot, TextIsAsSharpAsAtRatioOne)
{
    TForm1& form = *window_;
    form.PreviewBox1->SetRatio(100);
    const TImage* picture = form.PreviewBox1->Images().front();

    // A block of text lines near the top of the first page (paper pixels at 600 dpi: the
    // picture's paper starts 50 in, the text at the margin of 0.76 inch).
    const double scale = static_cast<double>(picture->width()) / (form.PreviewBox1->Metrics().PaperWidth + 150);
    const QRect text(QPoint(static_cast<int>((50 + 500) * scale), static_cast<int>((50 + 700) * scale)),
                     QPoint(static_cast<int>((50 + 2500) * scale), static_cast<int>((50 + 1500) * scale)));
    ASSERT_TRUE(form.PreviewBox1->viewport()->rect().contains(QRect(picture->mapTo(form.PreviewBox1->viewport(), text.topLeft()), text.size())));

    // The same picture drawn at ratio 1, as a screen of ordinary density shows it.
    QImage ordinary(picture->size(), QImage::Format_ARGB32);
    ordinary.fill(Qt::white);
    {
        QPainter painter(&ordinary);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.scale(static_cast<double>(picture->width()) / picture->Picture()->Width,
                      static_cast<double>(picture->height()) / picture->Picture()->Height);
        Replay(*picture->Picture(), painter);
    }
    const double ordinaryWidth = MeanEdgeWidth(ordinary.copy(text));
    const double ordinaryInk = InkShare(ordinary.copy(text));
    ASSERT_GT(ordinaryInk, 0.01);

    const qreal ratio = form.devicePixelRatioF();
    const QPoint onScreen = picture->mapToGlobal(text.topLeft());
    QImage shot;
    auto grab = [&] {
        shot = QGuiApplication::primaryScreen()->grabWindow(0, onScreen.x(), onScreen.y(), text.width(), text.height()).toImage();
        return shot.size() == (QSizeF(text.size()) * ratio).toSize() && std::abs(InkShare(shot) / ordinaryInk - 1) < 0.3;
    };
    ASSERT_TRUE(QTest::qWaitFor(grab, 5000)) << "no text on screen";
    QDir().mkpath(QStringLiteral(KAMIVIEW_BUILD_DIR "/screenshots"));
    shot.save(QStringLiteral(KAMIVIEW_BUILD_DIR "/screenshots/text-at-ratio-%1.png").arg(ratio));
    const double screenWidth = MeanEdgeWidth(shot);
    std::printf("device pixel ratio %.1f: edges %.2f pixels wide on screen, %.2f at ratio 1\n", ratio, screenWidth, ordinaryWidth);
    EXPECT_LT(screenWidth, ordinaryWidth * 1.3 + 0.1);
}

// The keys on the real window of an X server (delivered as QTest delivers them): the window's
// shortcuts and a spinner's own keys.
TEST_F(WindowScreenshot, KeysOnAnXServer)
{
    TForm1& form = *window_;
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    TPreviewBox& box = *form.PreviewBox1;
    box.SetColumn(1);
    box.SetRow(1);
    ASSERT_GT(box.PageCount(), 1);

    box.setFocus();
    QTest::keyClick(&box, Qt::Key_PageDown);
    EXPECT_EQ(box.StartPage(), 2);
    QTest::keyClick(&box, Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(box.Ratio(), 30);
    form.UpDown2->setFocus();
    QTest::keyClick(form.UpDown2, Qt::Key_PageUp);
    EXPECT_EQ(box.Partition(), 2);
    EXPECT_EQ(form.UpDown2->value(), 2);
}
