// Preview images: the grid, the picture of the paper, its size on the screen, and the images'
// events reaching the box.

#include "PrevBox/output/PreviewPicture.h"
#include "support/BoxFixture.h"

#include <QPixmapCache>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class Preview : public ::testing::Test, protected FixedPitchBoxTest {
protected:
    TPreviewBox box;
};

struct MouseCall {
    QObject* Sender;
    TMouseButton Button;
    int X;
    int Y;
};

} // namespace

TEST(PreviewPicture, PaperShadowPrintableAreaAndSheetInThisOrder)
{
    const PrinterMetrics m = MetricsOf(WorkedExamplePrinter());
    auto sheet = std::make_shared<TMetafile>();
    const auto picture = ComposePreviewPicture(m, sheet);
    EXPECT_EQ(picture->Width, 5110);
    EXPECT_EQ(picture->Height, 7164);
    ASSERT_EQ(picture->Ops.size(), 4u);
    const auto& shadow = std::get<FillRectOp>(picture->Ops[0]);
    EXPECT_EQ(shadow.Rect, (TRect{100, 100, 5060, 7114}));
    EXPECT_EQ(shadow.Color, 0x808080u);
    const auto& paper = std::get<RectangleOp>(picture->Ops[1]);
    EXPECT_EQ(paper.Rect, (TRect{50, 50, 5010, 7064}));
    EXPECT_EQ(paper.BrushColor, clWhite);
    EXPECT_EQ(paper.PenStyle, TPenStyle::psSolid);
    const auto& printable = std::get<RectangleOp>(picture->Ops[2]);
    EXPECT_EQ(printable.Rect, (TRect{150, 150, 4910, 6964}));
    EXPECT_EQ(printable.PenStyle, TPenStyle::psDot);
    const auto& placed = std::get<DrawOp>(picture->Ops[3]);
    EXPECT_EQ(placed.X, 150);
    EXPECT_EQ(placed.Y, 150);
    EXPECT_EQ(placed.Picture, sheet);
}

TEST(PreviewPicture, DisplaySizeOfTheWorkedExample)
{
    const PrinterMetrics m = MetricsOf(WorkedExamplePrinter());
    EXPECT_EQ(PreviewDisplaySize(m, WorkedExamplePrinter(), 96, 20), (DisplaySize{164, 228}));
    EXPECT_EQ(PreviewDisplaySize(m, WorkedExamplePrinter(), 96, 100), (DisplaySize{820, 1144}));
    EXPECT_EQ(PreviewDisplaySize(m, WorkedExamplePrinter(), 96, 10), (DisplaySize{82, 114}));
}

TEST(PreviewPicture, DisplaySizeTakesEachAxisFromItsOwnFigures)
{
    // Across: 5110 pixels × 20200 / 4760 = 21685 hundredths of a millimetre, 820 pixels at 96 dpi.
    // Down: 3657 pixels × 28800 / 3402 = 30959 hundredths, 1170 pixels.
    const PrinterMetrics m = MetricsOf(Printer600x300());
    EXPECT_EQ(PreviewDisplaySize(m, Printer600x300(), 96, 100), (DisplaySize{820, 1170}));
}

TEST_F(Preview, GridFromTheSheetOfStartPage)
{
    box.SetPartition(2);
    box.SetColumn(2);
    box.SetText(NumberedLines(9 * RowsPerPage)); // nine pages
    ASSERT_EQ(box.PageCount(), 9);

    box.SetStartPage(5);
    EXPECT_EQ(box.ImageCount(), 2);
    EXPECT_EQ(PageNumbersOf(*box.Images()[0]->Picture()), (std::vector<std::string>{"-5-", "-6-"}));
    EXPECT_EQ(PageNumbersOf(*box.Images()[1]->Picture()), (std::vector<std::string>{"-7-", "-8-"}));

    box.SetStartPage(6); // image 1 from page 6 itself, its left column empty
    EXPECT_EQ(box.ImageCount(), 2);
    EXPECT_EQ(PageNumbersOf(*box.Images()[0]->Picture()), (std::vector<std::string>{"-6-"}));
    EXPECT_EQ(PageNumbersOf(*box.Images()[1]->Picture()), (std::vector<std::string>{"-7-", "-8-"}));
    EXPECT_EQ(box.StartPage(), 6);
}

TEST_F(Preview, ImagesStandInColumnsOfImageOnesSize)
{
    box.SetColumn(3);
    box.SetRow(2);
    box.SetText(NumberedLines(4 * RowsPerPage));
    ASSERT_EQ(box.ImageCount(), 4);
    const QSize cell = box.Images()[0]->size();
    EXPECT_EQ(cell, QSize(164, 228));
    EXPECT_EQ(box.Images()[0]->pos(), QPoint(0, 0));
    EXPECT_EQ(box.Images()[2]->pos(), QPoint(2 * 164, 0));
    EXPECT_EQ(box.Images()[3]->pos(), QPoint(0, 228));
    EXPECT_EQ(box.PreviewWidth(), 3 * box.ImageWidth());
    EXPECT_EQ(box.PreviewHeight(), 2 * box.ImageHeight());
    EXPECT_EQ(box.widget()->size(), QSize(3 * 164, 2 * 228)); // the content scrolls over all images

    box.SetColumn(4);
    box.SetText(NumberedLines(2 * RowsPerPage));
    EXPECT_EQ(box.PreviewWidth(), 2 * box.ImageWidth());
    EXPECT_EQ(box.PreviewHeight(), box.ImageHeight());
}

TEST_F(Preview, ZoomScalesThePicturesByTheRatio)
{
    box.SetText("x");
    box.SetRatio(10);
    const QSize small = box.Images()[0]->size();
    box.SetRatio(100);
    const QSize large = box.Images()[0]->size();
    // The worked example's display sizes at 100 % and 10 % (DisplaySizeOfTheWorkedExample).
    EXPECT_EQ(large, QSize(820, 1144));
    EXPECT_EQ(small, QSize(82, 114));
}

TEST_F(Preview, EmptyDocumentHasNoImages)
{
    PassLog log;
    log.Attach(box);
    box.UpdatePreview();
    EXPECT_EQ(log.Pairs(), std::make_pair(1, 1));
    EXPECT_EQ(box.StartPage(), 1);
    EXPECT_EQ(box.ImageCount(), 0);
    EXPECT_EQ(box.PreviewWidth(), 0);
    EXPECT_EQ(box.PreviewHeight(), 0);
}

TEST_F(Preview, BuildImageOutsideItsRangesChangesNothing)
{
    box.SetText(NumberedLines(2 * RowsPerPage));
    const auto picture = box.Images()[0]->Picture();
    box.BuildImage(1, box.ImageCount() + 1);
    box.BuildImage(box.PageCount() + 1, 1);
    box.BuildImage(0, 1);
    EXPECT_EQ(box.Images().size(), 2u);
    EXPECT_EQ(box.Images()[0]->Picture(), picture);
}

TEST_F(Preview, MousePressOnAnImageReachesTheBoxInItsClientArea)
{
    box.resize(600, 400);
    box.show();
    box.SetText(NumberedLines(2 * RowsPerPage));
    std::vector<MouseCall> downs;
    int doubleClicks = 0;
    box.OnMouseDown = [&](QObject* sender, TMouseButton button, TShiftState, int x, int y) {
        downs.push_back({sender, button, x, y});
    };
    box.OnDblClick = [&](QObject*) { ++doubleClicks; };
    TImage* second = box.Images()[1];
    ASSERT_EQ(second->pos(), QPoint(164, 0));

    QTest::mousePress(second, Qt::LeftButton, {}, QPoint(10, 20));
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(downs[0].Sender, &box);
    EXPECT_EQ(downs[0].Button, TMouseButton::mbLeft);
    EXPECT_EQ(downs[0].X, 174);
    EXPECT_EQ(downs[0].Y, 20);
    QTest::mouseRelease(second, Qt::LeftButton, {}, QPoint(10, 20));

    // Qt hands a widget the second press of a double click as a double-click event alone (as
    // QTest::mouseDClick does): it is a press too, so a double click is two presses.
    downs.clear();
    QTest::mouseClick(second, Qt::RightButton, {}, QPoint(3, 4));
    QTest::mouseDClick(second, Qt::RightButton, {}, QPoint(3, 4));
    EXPECT_EQ(downs.size(), 2u);
    EXPECT_EQ(doubleClicks, 0); // only the left button double-clicks
    QTest::mouseDClick(second, Qt::LeftButton, {}, QPoint(3, 4));
    EXPECT_EQ(doubleClicks, 1);

    // The box's own background, right of the images.
    downs.clear();
    QTest::mousePress(box.viewport(), Qt::MiddleButton, {}, QPoint(500, 30));
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(downs[0].Button, TMouseButton::mbMiddle);
    EXPECT_EQ(downs[0].X, 500);
    EXPECT_EQ(downs[0].Y, 30);
}

TEST_F(Preview, ScrollingMovesTheImagesPlaceInTheClientArea)
{
    box.resize(300, 200);
    box.show();
    box.SetColumn(1);
    box.SetRow(3);
    box.SetText(NumberedLines(3 * RowsPerPage));
    int y = -1;
    box.OnMouseUp = [&](QObject*, TMouseButton, TShiftState, int, int at) { y = at; };
    QScrollBar* scroll = box.verticalScrollBar();
    scroll->setValue(100);
    ASSERT_EQ(scroll->value(), 100);
    QTest::mouseRelease(box.Images()[1], Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(y, 228 - 100 + 5);
}

TEST_F(Preview, DragAndDockEventsArePassedOnWithTheBoxAsSender)
{
    box.SetColumn(2);
    box.SetText(NumberedLines(2 * RowsPerPage));
    TImage* second = box.Images()[1];
    const int left = second->x();

    std::vector<std::tuple<std::string, QObject*, int, int>> calls;
    TDragObject handedOut;
    box.OnStartDrag = [&](QObject* sender, TDragObject*& object) {
        calls.emplace_back("StartDrag", sender, 0, 0);
        object = &handedOut;
    };
    box.OnEndDrag = [&](QObject* sender, QObject*, int x, int y) { calls.emplace_back("EndDrag", sender, x, y); };
    box.OnStartDock = [&](QObject* sender, TDragObject*&) { calls.emplace_back("StartDock", sender, 0, 0); };
    box.OnEndDock = [&](QObject* sender, QObject*, int x, int y) { calls.emplace_back("EndDock", sender, x, y); };

    TDragObject* object = nullptr;
    second->StartDrag(object);
    EXPECT_EQ(object, &handedOut); // the same variable, both ways
    second->EndDrag(nullptr, 7, 8);
    second->StartDock(object);
    second->EndDock(nullptr, 1, 2);
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[1], std::make_tuple(std::string("EndDrag"), static_cast<QObject*>(&box), left + 7, 8));
    EXPECT_EQ(calls[3], std::make_tuple(std::string("EndDock"), static_cast<QObject*>(&box), left + 1, 2));
    for (const auto& call : calls)
        EXPECT_EQ(std::get<1>(call), &box);
}

TEST_F(Preview, DragOverIsRefusedUnlessTheBoxHasAHandler)
{
    box.SetText("x");
    TImage* image = box.Images()[0];
    bool accept = true;
    image->OnDragOver(image, nullptr, 1, 1, TDragState::dsDragMove, accept);
    EXPECT_FALSE(accept);
    bool sawAccept = false;
    box.OnDragOver = [&](QObject*, QObject*, int, int, TDragState, bool& a) { sawAccept = a; };
    image->OnDragOver(image, nullptr, 1, 1, TDragState::dsDragMove, accept);
    EXPECT_TRUE(sawAccept);
    EXPECT_TRUE(accept);
    box.OnDragOver = [&](QObject*, QObject*, int, int, TDragState, bool& a) { a = false; };
    image->OnDragOver(image, nullptr, 1, 1, TDragState::dsDragMove, accept);
    EXPECT_FALSE(accept);
}

TEST_F(Preview, APicturesRasterLeavesTheCacheWithThePicture)
{
    box.resize(400, 400);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    box.SetColumn(2);
    box.SetText(NumberedLines(4 * RowsPerPage));
    ASSERT_EQ(box.ImageCount(), 2);
    auto paintedKey = [&](int index) {
        box.Images()[index]->repaint();
        return box.Images()[index]->RasterKey();
    };
    auto cached = [](const QPixmapCache::Key& key) {
        QPixmap raster;
        return QPixmapCache::find(key, &raster);
    };
    const QPixmapCache::Key first = paintedKey(0);
    const QPixmapCache::Key second = paintedKey(1);
    ASSERT_TRUE(cached(first));
    ASSERT_TRUE(cached(second));
    // Painted again, the same picture keeps its raster.
    EXPECT_EQ(paintedKey(0), first);

    box.SetStartPage(2); // new pictures in both images
    EXPECT_FALSE(cached(first));
    EXPECT_FALSE(cached(second));
    const QPixmapCache::Key again = paintedKey(1);
    ASSERT_TRUE(cached(again));
    box.SetColumn(1); // the second image goes
    ASSERT_EQ(box.ImageCount(), 1);
    EXPECT_FALSE(cached(again));
}

// A template that shows the totals: the sheets drawn while the pass went on are drawn again once
// it knows them, so that no sheet on screen says "1 / 2" of a document of 17 pages.
TEST_F(Preview, TotalsInATemplateAreTheWholeDocumentsOnEverySheetShown)
{
    box.SetColumn(4);
    box.SetRow(2);
    box.SetFooterFormat("%p / %P");
    box.SetText(NumberedLines(17 * RowsPerPage));
    ASSERT_EQ(box.PageCount(), 17);
    ASSERT_EQ(box.Images().size(), 8u);
    for (size_t k = 0; k < box.Images().size(); ++k) {
        std::vector<std::string> footers;
        for (const PlacedText& text : TextsOf(*box.Images()[k]->Picture())) {
            if (text.Text.find(" / ") != std::string::npos)
                footers.push_back(text.Text);
        }
        EXPECT_EQ(footers, std::vector<std::string>{std::to_string(k + 1) + " / 17"}) << "sheet " << k + 1;
    }
}
