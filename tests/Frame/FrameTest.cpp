// The main window on Qt's offscreen platform: start-up, the handlers of its controls, the open
// flow and its errors, and the caption.

#include "Frame/ErrorDisplay.h"
#include "Frame/Frame.h"
#include "support/BoxFixture.h"
#include "support/MessageBoxes.h"
#include "support/NoFaceCharacters.h"
#include "support/ScriptedForm.h"
#include "support/ShowForm.h"

#include <QApplication>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

namespace {

class Frame : public ::testing::Test, protected FixedPitchBoxTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ShowUntilStarted(form));
    }

    QString WriteFile(const QString& name, const std::string& bytes)
    {
        const QString path = dir.filePath(name);
        std::ofstream(path.toStdString(), std::ios::binary) << bytes;
        return path;
    }

    void Open(const QString& path)
    {
        form.NextOpen = path;
        form.Button2Click();
    }

    void Press(TPanel* panel, Qt::MouseButton button) { QTest::mousePress(panel, button); }

    TPreviewBox& Box() { return *form.PreviewBox1; }

    QTemporaryDir dir;
    ScriptedForm form;
};

} // namespace

TEST_F(Frame, StartsWithTheReportInAFourByTwoGrid)
{
    EXPECT_EQ(form.windowTitle(), "紙情報");
    EXPECT_EQ(Box().Column(), 4);
    EXPECT_EQ(Box().Row(), 2);
    EXPECT_EQ(Box().PrintOption(), 7);
    EXPECT_EQ(CodePage::Ansi().ToUtf8(Box().FileName()), "紙情報");
    EXPECT_EQ(CodePage::Ansi().ToUtf8(Box().Text()).substr(0, 30), "印刷可能領域のサイズ");
    EXPECT_GT(Box().PageCount(), 0);
    // The client area, below the menu bar.
    EXPECT_EQ(form.Client->size(), QSize(4 * Box().ImageWidth() + 5, 2 * Box().ImageHeight() + 59));
    EXPECT_EQ(form.Client->geometry(), QRect(0, form.MenuBar->height(), form.width(), form.height() - form.MenuBar->height()));
    EXPECT_GT(form.MenuBar->height(), 0);
    EXPECT_EQ(Box().geometry(), QRect(0, 54, form.Client->width(), form.Client->height() - 54));
    EXPECT_EQ(Box().Font()->Height, -16);
    EXPECT_EQ(Box().OptionFont()->Charset, SHIFTJIS_CHARSET);
    EXPECT_EQ(form.Panel5->toolTip(), "ﾏｳｽの右ｸﾘｯｸで + 左ｸﾘｯｸで -");
    EXPECT_EQ(form.Button2->geometry(), QRect(8, 6, 57, 19));
    EXPECT_EQ(form.UpDown6->geometry(), QRect(504, 32, 48, 20));
}

TEST_F(Frame, TabOrderRunsThroughTheToolBarToThePreview)
{
    const QList<QWidget*> expected = {form.Panel4, form.Panel5, form.Panel6, form.Button2, form.Button1, form.Button3,
                                      form.Button4, form.Button5, form.UpDown1, form.UpDown2, form.UpDown3, form.UpDown4,
                                      form.UpDown5, form.UpDown6, form.PreviewBox1};
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    form.Panel4->setFocus();
    QList<QWidget*> visited;
    for (qsizetype i = 0; i < expected.size(); ++i) {
        // A spinner's focus sits in its number field: name the control that holds it.
        QWidget* focus = QApplication::focusWidget();
        while (focus && !expected.contains(focus))
            focus = focus->parentWidget();
        visited.append(focus);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    EXPECT_EQ(visited, expected);
}

TEST_F(Frame, ColumnsAndRowsStepWithinOneToSixteen)
{
    Box().SetColumn(16);
    Press(form.Panel5, Qt::RightButton);
    EXPECT_EQ(Box().Column(), 16);
    Box().SetColumn(1);
    Press(form.Panel5, Qt::LeftButton);
    EXPECT_EQ(Box().Column(), 1);
    Press(form.Panel5, Qt::MiddleButton);
    EXPECT_EQ(Box().Column(), 1);
    // A double click is two presses.
    QTest::mouseClick(form.Panel5, Qt::RightButton);
    QTest::mouseDClick(form.Panel5, Qt::RightButton);
    EXPECT_EQ(Box().Column(), 3);

    Box().SetRow(16);
    Press(form.Panel6, Qt::RightButton);
    EXPECT_EQ(Box().Row(), 16);
    Press(form.Panel6, Qt::LeftButton);
    EXPECT_EQ(Box().Row(), 15);
}

TEST_F(Frame, ZoomStepsByTenOnThePreview)
{
    std::vector<int> ratios;
    for (int press = 0; press < 10; ++press) {
        QTest::mousePress(Box().viewport(), Qt::RightButton, {}, QPoint(2, 2));
        ratios.push_back(Box().Ratio());
    }
    EXPECT_EQ(ratios, (std::vector<int>{30, 40, 50, 60, 70, 80, 90, 100, 100, 100}));
    QTest::mousePress(Box().Images().front(), Qt::LeftButton, {}, QPoint(2, 2)); // on a picture too
    EXPECT_EQ(Box().Ratio(), 90);
    QTest::mousePress(Box().viewport(), Qt::MiddleButton, {}, QPoint(2, 2));
    EXPECT_EQ(Box().Ratio(), 90);
    Box().SetRatio(10);
    QTest::mousePress(Box().viewport(), Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(Box().Ratio(), 10);
}

TEST_F(Frame, FirstPageStepsUntilTheLastPageIsShown)
{
    Open(WriteFile("ten.txt", NumberedLines(10 * RowsPerPage)));
    ASSERT_EQ(Box().PageCount(), 10);
    std::vector<int> starts;
    for (int press = 0; press < 3; ++press) {
        Press(form.Panel4, Qt::RightButton);
        starts.push_back(Box().StartPage());
    }
    EXPECT_EQ(starts, (std::vector<int>{2, 3, 3}));

    form.UpDown2->stepBy(1); // two pages a sheet
    ASSERT_EQ(Box().Partition(), 2);
    Box().SetStartPage(3);
    Press(form.Panel4, Qt::LeftButton);
    EXPECT_EQ(Box().StartPage(), 1);
    Press(form.Panel4, Qt::LeftButton);
    EXPECT_EQ(Box().StartPage(), 1);

    form.Button3Click();
    Open(WriteFile("empty.txt", ""));
    Press(form.Panel4, Qt::RightButton);
    EXPECT_EQ(Box().StartPage(), 1);
}

TEST_F(Frame, OpenedBytesBecomeLinesEndedByCrLf)
{
    struct Case {
        std::string file, text;
    };
    const Case cases[] = {
        {"", ""},
        {"a\nb", "a\r\nb\r\n"},
        {"a\r\nb\r\n", "a\r\nb\r\n"},
        {"a\rb", "a\r\nb\r\n"},
        {"a\n\rb", "a\r\n\r\nb\r\n"},
        {"a\r\r\n", "a\r\n\r\n"},
        {std::string("a\0b\r\n", 5), "a\r\n"},
        {std::string("\0a", 2), ""},
    };
    int n = 0;
    for (const Case& c : cases) {
        Open(WriteFile(QStringLiteral("case%1.txt").arg(++n), c.file));
        EXPECT_EQ(Box().Text(), c.text) << n;
    }
}

// The caption says how many characters no installed face has: they would print as boxes.
TEST_F(Frame, TheCaptionCountsTheCharactersNoFaceHas)
{
    const std::vector<char32_t> none = CodePointsNoFaceHas(3);
    Open(WriteFile("boxes.txt", "タイ語 " + Utf8Of(none[0]) + Utf8Of(none[1]) + Utf8Of(none[2]) + "\r\n"));
    EXPECT_TRUE(form.windowTitle().endsWith(QStringLiteral(" 枚 ) - 3 文字はどのフォントにもありません"))) << form.windowTitle().toStdString();
    Open(WriteFile("japanese.txt", "日本語\r\n"));
    EXPECT_TRUE(form.windowTitle().endsWith(QStringLiteral(" 枚 )"))) << form.windowTitle().toStdString();
}

TEST_F(Frame, AFileThatCannotBeOpenedShowsWhyAndChangesNothing)
{
    Open(WriteFile("first.txt", "one\r\n"));
    const QString caption = form.windowTitle();
    const std::string text = Box().Text();
    const std::string fileName = Box().FileName();

    const QString missing = dir.filePath(QStringLiteral("missing.txt"));
    const ShownMessage shown = MessageShownBy([&] { Guarded(&form, [&] { Open(missing); }); });
    EXPECT_EQ(shown.Text, QStringLiteral("ファイル %1 は開けません。").arg(missing));
    EXPECT_EQ(shown.Icon, QMessageBox::Critical);
    const QString folder = dir.path();
    EXPECT_EQ(MessageShownBy([&] { Guarded(&form, [&] { Open(folder); }); }).Text,
              QStringLiteral("ファイル %1 は開けません。").arg(folder));
    EXPECT_EQ(form.windowTitle(), caption);
    EXPECT_EQ(Box().Text(), text);
    EXPECT_EQ(Box().FileName(), fileName);

    // The caption keeps the name of the document shown, not of the file that failed.
    form.UpDown3->stepBy(1);
    EXPECT_TRUE(form.windowTitle().startsWith(QStringLiteral("first.txt - ")));
}

TEST_F(Frame, CancelledDialogsChangeNothing)
{
    const std::string report = Box().Text();
    form.NextOpen.clear();
    form.Button2Click();
    form.NextFont.reset();
    form.Button4Click();
    EXPECT_EQ(Box().Text(), report);
    EXPECT_EQ(form.windowTitle(), "紙情報");
}

TEST_F(Frame, AnEmptyFileHasNoPagesAndNoSheets)
{
    Open(WriteFile("memo.txt", ""));
    EXPECT_EQ(form.windowTitle(), "memo.txt - 0 Pages  ( 0 枚 )");
}

TEST_F(Frame, CaptionShowsPagesAndSheets)
{
    Open(WriteFile("long.txt", NumberedLines(5 * RowsPerPage)));
    EXPECT_EQ(form.windowTitle(), "long.txt - 5 Pages  ( 5 枚 )");
    form.UpDown2->stepBy(1);
    EXPECT_EQ(form.windowTitle(), "long.txt - 5 Pages  ( 3 枚 )");
    form.Button3Click();
    EXPECT_EQ(form.windowTitle(), "紙情報");
}

TEST_F(Frame, ReportModeKeepsItsCaptionThroughChanges)
{
    form.UpDown3->stepBy(-1);
    form.UpDown1->stepBy(1);
    TFont chosen = *Box().Font();
    chosen.SetSize(10);
    form.NextFont = chosen;
    form.Button4Click();
    EXPECT_EQ(form.windowTitle(), "紙情報");
    EXPECT_EQ(Box().Font()->Size(), 10);
    EXPECT_EQ(Box().LineNumber(), 1);
}

TEST_F(Frame, APascalFileAfterATextFileLaysOutTwice)
{
    Open(WriteFile("a.txt", "x\r\n"));
    PassLog log;
    log.Attach(Box());
    Open(WriteFile("b.pas", "y\r\n"));
    EXPECT_EQ(log.Pairs(), std::make_pair(2, 2));
    EXPECT_EQ(Box().TabSize(), 2);
}

TEST_F(Frame, LaterPaintsLeaveTheDocumentAlone)
{
    Open(WriteFile("kept.txt", "kept\r\n"));
    const QString caption = form.windowTitle();
    form.resize(form.width() + 40, form.height() + 30);
    form.repaint();
    form.hide();
    form.show();
    QApplication::processEvents();
    EXPECT_EQ(Box().Text(), "kept\r\n");
    EXPECT_EQ(form.windowTitle(), caption);
}

// A number typed into a spinner is applied when it is entered, with Enter or by leaving the
// field, through the setter the arrows use; the arrows then go on from it.
TEST_F(Frame, ATypedValueIsAppliedOnEnterAndWhenTheFieldIsLeft)
{
    Open(WriteFile("lines.txt", NumberedLines(3 * RowsPerPage)));
    auto type = [&](TUpDown* spinner, const char* digits, Qt::Key end) {
        spinner->setFocus();
        spinner->selectAll();
        QTest::keyClicks(spinner, QString::fromLatin1(digits));
        if (end == Qt::Key_Tab)
            form.Button1->setFocus(); // the field loses the focus, as a Tab or a click elsewhere takes it
        else
            QTest::keyClick(spinner, end);
    };
    type(form.UpDown1, "3", Qt::Key_Return);
    EXPECT_EQ(Box().LineNumber(), 3);
    // The preview shows the digits: the first row of the first sheet starts with its number.
    const std::vector<PlacedText> texts = TextsOf(*Box().Images().front()->Picture());
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.front().Text.substr(0, 3), "  1") << texts.front().Text;
    form.UpDown1->stepBy(1);
    EXPECT_EQ(Box().LineNumber(), 4);

    type(form.UpDown2, "2", Qt::Key_Tab);
    EXPECT_EQ(Box().Partition(), 2);
    EXPECT_EQ(Box().PaperCount(), 2);
    type(form.UpDown5, "90", Qt::Key_Enter);
    EXPECT_EQ(Box().PILeftMargin(), 90);
    EXPECT_EQ(form.UpDown5->value(), 90);
    EXPECT_TRUE(form.windowTitle().startsWith(QStringLiteral("lines.txt - 3 Pages  ( 2 枚 )"))) << form.windowTitle().toStdString();

    form.UpDown1->setValue(8);
    Box().SetLineNumber(8);
    form.UpDown1->stepBy(1); // at the end of its range: no change, no handler
    EXPECT_EQ(Box().LineNumber(), 8);
}

TEST_F(Frame, EachSpinnerSetsItsOwnProperty)
{
    // line numbers, pages a sheet, then the top, bottom, left and right margins
    auto properties = [&] {
        return std::vector<int>{Box().LineNumber(), Box().Partition(), Box().PITopMargin(), Box().PIBottomMargin(),
                                Box().PILeftMargin(), Box().PIRightMargin()};
    };
    ASSERT_EQ(properties(), (std::vector<int>{0, 1, 76, 92, 76, 76}));
    struct Case {
        const char* name;
        TUpDown* spinner;
        std::vector<int> after;
    };
    const Case cases[] = {
        {"UpDown1", form.UpDown1, {1, 1, 76, 92, 76, 76}}, {"UpDown2", form.UpDown2, {1, 2, 76, 92, 76, 76}},
        {"UpDown3", form.UpDown3, {1, 2, 77, 92, 76, 76}}, {"UpDown4", form.UpDown4, {1, 2, 77, 93, 76, 76}},
        {"UpDown5", form.UpDown5, {1, 2, 77, 93, 77, 76}}, {"UpDown6", form.UpDown6, {1, 2, 77, 93, 77, 77}},
    };
    for (const Case& c : cases) {
        c.spinner->stepBy(1);
        EXPECT_EQ(properties(), c.after) << c.name;
    }
}

TEST_F(Frame, EveryKeyAndWheelStepsASpinnerByOne)
{
    struct Case {
        const char* name;
        std::function<void(QWidget*)> send;
        int step;
    };
    auto key = [](Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        return [=](QWidget* spinner) { QTest::keyClick(spinner, k, modifiers); };
    };
    auto wheel = [](int delta, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        return [=](QWidget* spinner) {
            const QPointF centre = QRectF(spinner->rect()).center();
            QWheelEvent event(centre, spinner->mapToGlobal(centre), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(spinner, &event);
        };
    };
    const Case cases[] = {
        {"Up", key(Qt::Key_Up), 1},
        {"PageUp", key(Qt::Key_PageUp), 1},
        {"Ctrl+Up", key(Qt::Key_Up, Qt::ControlModifier), 1},
        {"wheel", wheel(120), 1},
        {"Ctrl+wheel", wheel(120, Qt::ControlModifier), 1},
        {"three notches at once", wheel(360), 1},
        {"Down", key(Qt::Key_Down), -1},
        {"PageDown", key(Qt::Key_PageDown), -1},
        {"Ctrl+wheel down", wheel(-120, Qt::ControlModifier), -1},
    };
    form.UpDown2->setFocus();
    Box().SetPartition(20);
    form.UpDown2->setValue(20);
    for (const Case& c : cases) {
        const int before = form.UpDown2->value();
        c.send(form.UpDown2);
        EXPECT_EQ(form.UpDown2->value(), before + c.step) << c.name;
        EXPECT_EQ(Box().Partition(), form.UpDown2->value()) << c.name;
    }
}

TEST_F(Frame, AMarginBelowTheMinimumIsRaisedInTheBoxOnly)
{
    form.UpDown5->setValue(10);
    form.UpDown5->stepBy(-1); // 9, below the printer's 17
    EXPECT_EQ(form.UpDown5->value(), 9);
    EXPECT_EQ(Box().PILeftMargin(), 17);
}

TEST_F(Frame, RefreshUsesTheFontTheDialogKeeps)
{
    const TFont start = *Box().Font();
    PassLog log;
    log.Attach(Box());
    form.Button5Click();
    EXPECT_EQ(log.Pairs(), std::make_pair(1, 1)); // a pass even with nothing changed
    EXPECT_EQ(*Box().Font(), start);

    TFont chosen = start;
    chosen.Name = "IPAMincho";
    form.NextFont = chosen;
    form.Button4Click();
    Box().Font()->Name = "changed elsewhere";
    form.Button5Click();
    EXPECT_EQ(Box().Font()->Name, "IPAMincho");
}

TEST_F(Frame, PrintsOneCopyOfTheWholeDocument)
{
    Open(WriteFile("two.txt", NumberedLines(2 * RowsPerPage)));
    Box().SetStartPage(2);
    Qt::CursorShape whilePrinting = Qt::ArrowCursor;
    printer.state->WhilePrinting = [&] { whilePrinting = form.cursor().shape(); };
    form.Button1Click();
    EXPECT_EQ(printer.state->Pages.size(), 2u);
    EXPECT_EQ(printer.state->Journal.front(), "StartJob two.txt");
    EXPECT_EQ(whilePrinting, Qt::WaitCursor);
    EXPECT_EQ(form.cursor().shape(), Qt::ArrowCursor);
    printer.state->FailOnPage = 3;
    EXPECT_ANY_THROW(form.Button1Click());
    EXPECT_EQ(form.cursor().shape(), Qt::ArrowCursor); // given back after a failure too
}

TEST(ErrorDisplay, FullStopAfterALastCharacterThatSortsAfterIt)
{
    EXPECT_EQ(ErrorDisplayText(QStringLiteral("印刷中")), QStringLiteral("印刷中。"));
    EXPECT_EQ(ErrorDisplayText(QStringLiteral("ファイル a.txt は開けません")), QStringLiteral("ファイル a.txt は開けません。"));
    EXPECT_EQ(ErrorDisplayText(QStringLiteral("ジョブを受け付けていません。")), QStringLiteral("ジョブを受け付けていません。"));
    EXPECT_EQ(ErrorDisplayText(QStringLiteral("done.")), QStringLiteral("done."));
    EXPECT_EQ(ErrorDisplayText(QStringLiteral("not found")), QStringLiteral("not found."));
    EXPECT_EQ(ErrorDisplayText(QStringLiteral("what?")), QStringLiteral("what?"));
    EXPECT_EQ(ErrorDisplayText(QStringLiteral("(1)")), QStringLiteral("(1)"));
    EXPECT_EQ(ErrorDisplayText(QString()), QString());
}
