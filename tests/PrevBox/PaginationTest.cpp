// The pagination pass: page tables, the order in which it builds the preview images, and what it
// leaves behind.  Fixed-pitch text on the worked example's printer: six rows a page.

#include "platform/Exception.h"
#include "support/BoxFixture.h"

#include <QDate>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace {

using Builds = std::vector<std::pair<int, int>>;

// The base class is constructed before the members, so its fake printer is in place when the box
// takes its snapshot, and it is destroyed after the box.
class Pagination : public ::testing::Test, protected FixedPitchBoxTest {
protected:
    WatchedBox box;
    PassLog log;
};

} // namespace

// At fifteen rows a page, page 1 takes nine lines of 3 bytes and six of 4, which is 51 bytes. Page
// 2 takes 15 × 4 = 60 and ends at 111, and the last five lines add 20 to reach 131. The final
// entries, 131 and 36, are the end of the text and the line after the last. PageSize is the
// largest page in bytes, here page 2.
TEST_F(Pagination, PageTablesCountRowsAndTileTheText)
{
    const std::string text = NumberedLines(35); // "1\r\n" .. "9\r\n" are 3 bytes, the rest 4
    box.SetText(text);
    EXPECT_EQ(box.PageCount(), 3);
    EXPECT_EQ(box.LineCount(), 35);
    EXPECT_EQ(box.Pages().PageStarts(), (std::vector<int>{0, 51, 111, 131}));
    EXPECT_EQ(box.Pages().PageFirstLines(), (std::vector<int>{1, 16, 31, 36}));
    EXPECT_EQ(box.PageSize(), 60);
    EXPECT_EQ(std::string(box.GetPageText(1)) + std::string(box.GetPageText(2)) + std::string(box.GetPageText(3)), text);
}

TEST_F(Pagination, OneRowWithoutLineEnd)
{
    box.SetText("hello");
    EXPECT_EQ(box.Pages().PageStarts(), (std::vector<int>{0, 5}));
    EXPECT_EQ(box.Pages().PageFirstLines(), (std::vector<int>{1, 2}));
    EXPECT_EQ(box.LineCount(), 1);
    EXPECT_EQ(box.PageSize(), 5);
}

// Each expected pair is the first page of a sheet and the image that shows it. The image count is
// the smaller of column × row and the number of sheets: three pages at two a sheet make two
// sheets, so only two of the four places are filled. With three pages a sheet, the sheets begin at
// pages 1, 4 and 7.
TEST_F(Pagination, BuildsTheImagesOfTheFirstSheetsAsPagesBegin)
{
    struct Case {
        const char* name;
        int partition, column, row, lines;
        Builds expected;
        int imageCount;
    };
    const Case cases[] = {
        {"one page a sheet, two images, five pages", 1, 2, 1, 5 * RowsPerPage, {{1, 1}, {2, 2}}, 2},
        {"two pages a sheet, four images, three pages", 2, 2, 2, 3 * RowsPerPage, {{1, 1}, {3, 2}}, 2},
        {"a one-sheet document is built at the end", 1, 2, 1, 4, {{1, 1}}, 1},
        {"more sheets than images: each image once", 1, 2, 1, 10 * RowsPerPage, {{1, 1}, {2, 2}}, 2},
        {"last visible sheet completed by the next page", 2, 1, 1, 5 * RowsPerPage, {{1, 1}}, 1},
        {"three columns, seven pages", 3, 4, 1, 7 * RowsPerPage, {{1, 1}, {4, 2}, {7, 3}}, 3},
    };
    for (const Case& c : cases) {
        box.SetPartition(c.partition);
        box.SetColumn(c.column);
        box.SetRow(c.row);
        // Drops what the previous case and the setters above recorded, so the list holds only the
        // builds of the SetText below.
        box.Builds.clear();
        box.SetText(NumberedLines(c.lines));
        EXPECT_EQ(box.Builds, c.expected) << c.name;
        EXPECT_EQ(box.ImageCount(), c.imageCount) << c.name;
        EXPECT_EQ(box.Images().size(), static_cast<size_t>(c.imageCount)) << c.name;
    }
}

// Five pages at two a sheet need three of the four grid places, and the last sheet holds page 5
// alone.
TEST_F(Pagination, ImagesShowTheirSheetsPages)
{
    box.SetPartition(2);
    box.SetColumn(2);
    box.SetRow(2);
    box.SetText(NumberedLines(5 * RowsPerPage)); // five pages on three sheets
    ASSERT_EQ(box.Images().size(), 3u);
    EXPECT_EQ(PageNumbersOf(*box.Images()[0]->Picture()), (std::vector<std::string>{"-1-", "-2-"}));
    EXPECT_EQ(PageNumbersOf(*box.Images()[1]->Picture()), (std::vector<std::string>{"-3-", "-4-"}));
    EXPECT_EQ(PageNumbersOf(*box.Images()[2]->Picture()), (std::vector<std::string>{"-5-"}));
}

// The 4 × 5 grid limits 25 pages to 20 images. Three pages then need three, so images 20 down to 4
// are destroyed.
TEST_F(Pagination, ANewPassRebuildsTheFirstImagesAndDestroysTheRestLastFirst)
{
    box.SetColumn(4);
    box.SetRow(5);
    box.SetText(NumberedLines(25 * RowsPerPage));
    ASSERT_EQ(box.Images().size(), 20u);
    std::vector<int> destroyed;
    QObject watching; // the connections end with the test, before the box destroys the rest
    for (size_t i = 0; i < box.Images().size(); ++i)
        QObject::connect(box.Images()[i], &QObject::destroyed, &watching, [&destroyed, i] { destroyed.push_back(static_cast<int>(i) + 1); });
    // A copy of the pointers, to tell reused images from new ones. Those past the third dangle
    // after the next pass and must not be dereferenced.
    const std::vector<TImage*> before = box.Images();

    box.Builds.clear();
    box.SetText(NumberedLines(3 * RowsPerPage));
    EXPECT_EQ(box.Builds, (Builds{{1, 1}, {2, 2}, {3, 3}}));
    ASSERT_EQ(box.Images().size(), 3u);
    EXPECT_EQ(std::vector<TImage*>(before.begin(), before.begin() + 3), box.Images()); // reused
    std::vector<int> expected;
    for (int image = 20; image >= 4; --image)
        expected.push_back(image);
    EXPECT_EQ(destroyed, expected);
}

// An empty text is still a full pass: the log pair (1, 1) shows it both begun and finished. The
// page size goes back to 0 as well, unlike in the test below, where a size measured in the same
// pass remains.
TEST_F(Pagination, EmptyTextLeavesTheEmptyDocument)
{
    box.SetText(NumberedLines(20));
    log.Attach(box);
    box.SetText("");
    EXPECT_EQ(log.Pairs(), std::make_pair(1, 1));
    EXPECT_EQ(box.PageCount(), 0);
    EXPECT_EQ(box.ImageCount(), 0);
    EXPECT_EQ(box.PageSize(), 0);
    EXPECT_TRUE(box.Images().empty());
    EXPECT_EQ(box.Pages().PageStarts(), (std::vector<int>{0, 0}));
    EXPECT_EQ(box.Pages().PageFirstLines(), (std::vector<int>{1, 1}));
}

TEST_F(Pagination, APageThatTakesNothingDropsThePagesBeforeIt)
{
    // The NUL is built as a string of length one, because inside a literal it would end the
    // conversion to std::string and lose "after".
    box.SetText(NumberedLines(20) + std::string(1, '\0') + "after");
    EXPECT_EQ(box.PageCount(), 0);
    EXPECT_EQ(box.LineCount(), 0);
    EXPECT_EQ(box.ImageCount(), 0);
    EXPECT_TRUE(box.Images().empty());
    EXPECT_EQ(box.PageSize(), 51); // the largest page measured before
}

// The box is small and shown at full ratio so that the scroll bars have somewhere to go; the
// assertion makes sure the vertical one moved before the pass. SetLineNumber then triggers that
// pass without touching the text.
TEST_F(Pagination, EveryPassStartsAtTheFirstPageAndScrollsHome)
{
    box.resize(200, 150);
    box.show();
    box.SetRatio(100);
    box.SetText(NumberedLines(4 * RowsPerPage));
    box.SetStartPage(5);
    box.verticalScrollBar()->setValue(box.verticalScrollBar()->maximum());
    box.horizontalScrollBar()->setValue(box.horizontalScrollBar()->maximum());
    ASSERT_GT(box.verticalScrollBar()->value(), 0);
    box.SetLineNumber(3);
    EXPECT_EQ(box.StartPage(), 1);
    EXPECT_EQ(box.verticalScrollBar()->value(), 0);
    EXPECT_EQ(box.horizontalScrollBar()->value(), 0);
}

// Without a default printer the pass throws while taking its snapshot, before the tables and
// images are touched: the two pages of the 20 lines stay, although the new text is already stored.
// The pair (1, 0) shows a pass begun but not finished, and the wait cursor it set is still there.
TEST_F(Pagination, AFailedSnapshotLeavesTheLastPassAsItWas)
{
    box.SetText(NumberedLines(20));
    log.Attach(box);
    const std::vector<TImage*> images = box.Images();
    printer.state->HasDefault = false;
    EXPECT_THROW(box.SetText("other"), Exception);
    EXPECT_EQ(box.Text(), "other"); // stored before the pass
    EXPECT_EQ(box.PageCount(), 2);
    EXPECT_EQ(box.Images(), images);
    EXPECT_EQ(log.Pairs(), std::make_pair(1, 0));
    EXPECT_EQ(box.cursor().shape(), Qt::WaitCursor);
}

TEST_F(Pagination, TheStampIsTheDateAndTimeOfThePass)
{
    // A pass that runs across midnight may take either day.
    const QString before = QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd"));
    box.SetText("x");
    const QString after = QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd"));
    // The stamp is held in the ANSI code page, so it is converted before its first ten characters,
    // the date, are compared.
    const QString day = QString::fromStdString(CodePage::Ansi().ToUtf8(box.DateTimeStamp())).left(10);
    EXPECT_TRUE(day == before || day == after) << day.toStdString();
}

// A text read again that only grew at its end is laid out on from the last page: the tables are
// those of a whole pass over the new text, and the grid stays where it was.  Rows hold 4048 bytes,
// so long lines run over rows and pages.
TEST_F(Pagination, AGrownTextIsLaidOutOnAsAWholePassWouldLayItOut)
{
    // Fifteen rows of 4048 bytes hold 60720, so this line alone runs onto a second page.
    const std::string longLine(70000, 'x'); // over a page of fifteen rows
    struct Case {
        const char* what;
        std::string before;
        std::string after;
    };
    // In each case the later text begins with the whole earlier one, which is the condition for
    // going on from the last page.
    const Case cases[] = {
        {"lines appended", NumberedLines(40), NumberedLines(40) + NumberedLines(100)},
        {"a whole page before", NumberedLines(RowsPerPage), NumberedLines(RowsPerPage) + "more\r\n"},
        {"a long line without its end goes on", NumberedLines(3) + longLine, NumberedLines(3) + longLine + longLine + "\r\nend\r\n"},
        {"a long line appended", NumberedLines(30), NumberedLines(30) + longLine + "\r\n"},
        {"a page that takes nothing", NumberedLines(20), NumberedLines(20) + std::string(1, '\0') + "after"},
    };
    for (const Case& c : cases) {
        // A fresh box lays out the later text in one whole pass and serves as the reference for
        // the box that grows.
        TPreviewBox whole;
        whole.SetText(c.after);
        box.SetText(c.before);
        box.RefreshDocument(c.after, CodePage::Ansi());
        EXPECT_EQ(box.Text(), c.after) << c.what;
        EXPECT_EQ(box.Pages().PageStarts(), whole.Pages().PageStarts()) << c.what;
        EXPECT_EQ(box.Pages().PageFirstLines(), whole.Pages().PageFirstLines()) << c.what;
        EXPECT_EQ(box.LineCount(), whole.LineCount()) << c.what;
        EXPECT_EQ(box.PageSize(), whole.PageSize()) << c.what;
    }

    box.SetText(NumberedLines(10 * RowsPerPage));
    box.SetStartPage(5);
    log = PassLog();
    // Attached only after the setup, so the log counts the refresh alone.
    log.Attach(box);
    box.RefreshDocument(NumberedLines(12 * RowsPerPage), CodePage::Ansi());
    EXPECT_EQ(box.PageCount(), 12);
    EXPECT_EQ(box.StartPage(), 5) << "a whole pass starts at the first page";
    EXPECT_EQ(log.Pairs(), std::make_pair(1, 1));
    // Anything else is a whole pass: a text changed before its old end, another code page.
    box.RefreshDocument("changed\r\n" + NumberedLines(12 * RowsPerPage), CodePage::Ansi());
    EXPECT_EQ(box.StartPage(), 1);
    // Moved off page 1 again, since the refresh above went back there and the next check would
    // otherwise prove nothing.
    box.SetStartPage(5);
    box.RefreshDocument(NumberedLines(13 * RowsPerPage), CodePage::Utf8());
    EXPECT_EQ(box.StartPage(), 1);
    EXPECT_EQ(&box.TextCodePage(), &CodePage::Utf8());
}

// The printer is read again before a grown text is laid out on: a printer whose page has become
// shorter (half the paper and its printable height) makes a whole
// pass, as a text opened anew would have.
TEST_F(Pagination, AGrownTextOnAChangedPrinterIsAWholePass)
{
    box.SetText(NumberedLines(3 * RowsPerPage));
    ASSERT_EQ(box.PageCount(), 3);
    printer.state->Context.VertRes /= 2;
    printer.state->Context.PhysicalHeight /= 2;
    box.RefreshDocument(NumberedLines(3 * RowsPerPage + 1), CodePage::Ansi());
    TPreviewBox whole;
    whole.SetText(NumberedLines(3 * RowsPerPage + 1));
    EXPECT_GT(whole.PageCount(), 4);
    EXPECT_EQ(box.Pages().PageStarts(), whole.Pages().PageStarts());
}
