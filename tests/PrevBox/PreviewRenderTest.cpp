// One preview picture through the real path: the test CUPS queue's geometry, the IPA fonts, the
// recording replayed onto the screen.  The picture is saved under the build folder to look at.

#include "PrevBox/PrevBox.h"
#include "PrevBox/PreviewImage.h"
#include "support/Cups.h"

#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

namespace {

std::string JapaneseText()
{
    std::string utf8;
    for (int line = 1; line <= 20; ++line)
        utf8 += "第" + std::to_string(line) + "行　印刷プレビューの見本です。ABC abc 123\r\n";
    return CodePage::Ansi().FromUtf8(utf8);
}

// Dark pixels of the image inside a rectangle given in printer pixels of the paper.
int DarkPixels(const QImage& image, double scale, int left, int top, int right, int bottom)
{
    int count = 0;
    for (int y = static_cast<int>(top * scale); y < static_cast<int>(bottom * scale); ++y) {
        for (int x = static_cast<int>(left * scale); x < static_cast<int>(right * scale); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qAlpha(pixel) > 200 && qGray(pixel) < 100)
                ++count;
        }
    }
    return count;
}

} // namespace

// The preview on the private CUPS server's default printer.
class PreviewRender : public CupsServerTest {};

TEST_F(PreviewRender, SheetOnPaperFromTheRealPrinterPath)
{
    TPreviewBox box;
    box.resize(900, 1200);
    box.show();
    box.SetPrintOption(0);
    box.SetPartition(2);
    box.SetRatio(100);
    box.SetText(JapaneseText()); // all on page 1, the left column
    ASSERT_EQ(box.PageCount(), 1);
    TImage* image = box.Images().at(0);
    const QImage picture = image->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    QDir().mkpath(QStringLiteral(KAMIVIEW_BUILD_DIR "/screenshots"));
    picture.save(QStringLiteral(KAMIVIEW_BUILD_DIR "/screenshots/preview-sheet.png"));

    // KV600: A4 at 600 dpi is 4958 x 7017 pixels, drawn 50 pixels in from the picture's corner.
    // Margins of 456 left and top and 552 at the bottom; two columns of (4958 - 912 - 32) / 2 = 2007.
    const double scale = static_cast<double>(picture.width()) / (4958 + 150);
    auto at = [&](int x, int y) { return picture.pixel(static_cast<int>(x * scale), static_cast<int>(y * scale)); };

    EXPECT_EQ(qAlpha(at(10, 10)), 0); // the border around the paper stays transparent
    const QRgb shadow = at(4958 + 75, 7017 / 2);
    EXPECT_NEAR(qRed(shadow), 128, 2);
    EXPECT_NEAR(qGreen(shadow), 128, 2);
    EXPECT_EQ(at(50 + 300, 50 + 7017 / 2), qRgb(255, 255, 255)); // paper, outside the margins

    const int columnTop = 50 + 456;
    const int columnBottom = 50 + 7017 - 552;
    const int firstLeft = 50 + 456;
    const int secondLeft = firstLeft + 2007 + 32;
    EXPECT_GT(DarkPixels(picture, scale, firstLeft, columnTop, firstLeft + 2007, columnBottom), 1000);
    EXPECT_EQ(DarkPixels(picture, scale, secondLeft, columnTop, secondLeft + 2007, columnBottom), 0);
}
