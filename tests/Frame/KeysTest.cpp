// The window's keys and wheel on Qt's offscreen platform, on the worked example's printer with
// fixed-pitch text: fifteen rows a page, a grid of four by two sheets.

#include "support/BoxFixture.h"
#include "support/ScriptedForm.h"
#include "support/ShowForm.h"

#include <QApplication>
#include <QScrollBar>
#include <QSpontaneKeyEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

namespace {

class Keys : public ::testing::Test, protected FixedPitchBoxTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ShowUntilStarted(form));
        QApplication::setActiveWindow(&form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        const QString path = dir.filePath(QStringLiteral("twenty.txt"));
        std::ofstream(path.toStdString(), std::ios::binary) << NumberedLines(20 * RowsPerPage);
        form.NextOpen = path;
        form.Button2Click();
        ASSERT_EQ(Box().PageCount(), 20);
        ASSERT_EQ(Box().ImageCount(), 8);
    }

    TPreviewBox& Box() { return *form.PreviewBox1; }

    // A wheel turn over the first picture as the window system delivers it: to the picture, then
    // up through its parents while none takes it.
    void Wheel(int delta, Qt::KeyboardModifiers modifiers)
    {
        QWidget* picture = Box().Images().front();
        const QPointF centre = QRectF(picture->rect()).center();
        QWheelEvent event(centre, picture->mapToGlobal(centre), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        QSpontaneKeyEvent::setSpontaneous(&event); // sendEvent would make it a direct call
        qApp->notify(picture, &event);
    }

    QTemporaryDir dir;
    ScriptedForm form;
};

} // namespace

TEST_F(Keys, GridAndZoomKeysWhereverTheFocusIsNotInASpinner)
{
    struct Case {
        const char* name;
        QKeyCombination key;
        int startBefore;
        int startAfter; // worked by hand: a right press moves one page while 8 + start <= 20
        int ratioAfter;
    };
    const Case cases[] = {
        {"PageDown", Qt::Key_PageDown, 1, 2, 20},
        {"PageDown at the end", Qt::Key_PageDown, 13, 13, 20},
        {"PageUp", Qt::Key_PageUp, 5, 4, 20},
        {"PageUp at the start", Qt::Key_PageUp, 1, 1, 20},
        {"End", Qt::Key_End, 2, 13, 20},
        {"Home", Qt::Key_Home, 9, 1, 20},
        {"Ctrl+Plus", Qt::ControlModifier | Qt::Key_Plus, 3, 3, 30},
        {"Ctrl+=", Qt::ControlModifier | Qt::Key_Equal, 3, 3, 30},
        {"Ctrl+Minus", Qt::ControlModifier | Qt::Key_Minus, 3, 3, 10},
    };
    for (QWidget* focus : std::initializer_list<QWidget*>{&Box(), form.Button2, form.Panel4}) {
        for (const Case& c : cases) {
            Box().SetRatio(20);
            Box().SetStartPage(c.startBefore);
            focus->setFocus();
            QTest::keyClick(QApplication::focusWidget(), c.key.key(), c.key.keyboardModifiers());
            EXPECT_EQ(Box().StartPage(), c.startAfter) << c.name << " on " << focus->metaObject()->className();
            EXPECT_EQ(Box().Ratio(), c.ratioAfter) << c.name << " on " << focus->metaObject()->className();
        }
    }
}

TEST_F(Keys, ASpinnerKeepsItsOwnKeys)
{
    struct Case {
        const char* name;
        Qt::Key key;
        int partitionAfter; // the spinner starts at 3 pages a sheet
    };
    const Case cases[] = {
        {"PageUp", Qt::Key_PageUp, 4}, {"PageDown", Qt::Key_PageDown, 2}, {"Up", Qt::Key_Up, 4},
        {"Down", Qt::Key_Down, 2},     {"Home", Qt::Key_Home, 3},         {"End", Qt::Key_End, 3},
    };
    for (const Case& c : cases) {
        Box().SetPartition(3);
        form.UpDown2->setValue(3);
        Box().SetStartPage(2); // a new layout (another partition) starts again at 1
        form.UpDown2->setFocus();
        QTest::keyClick(form.UpDown2, c.key);
        EXPECT_EQ(Box().Partition(), c.partitionAfter) << c.name;
        EXPECT_EQ(form.UpDown2->value(), c.partitionAfter) << c.name;
        EXPECT_EQ(Box().StartPage(), c.partitionAfter == 3 ? 2 : 1) << c.name;
    }
    // Zooming is not a spinner's key: it works there too.
    QTest::keyClick(form.UpDown2, Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(Box().Ratio(), 30);
}

TEST_F(Keys, ArrowsScrollThePreviewAndAClickGivesItTheFocus)
{
    Box().SetRatio(100);
    QScrollBar* down = Box().verticalScrollBar();
    QScrollBar* across = Box().horizontalScrollBar();
    ASSERT_GT(down->maximum(), 0);
    ASSERT_GT(across->maximum(), 0);

    // Where no control takes them (no control has the focus), the arrows reach the window.
    QTest::keyClick(&form, Qt::Key_Down);
    EXPECT_GT(down->value(), 0);
    QTest::keyClick(&form, Qt::Key_Right);
    EXPECT_GT(across->value(), 0);
    QTest::keyClick(&form, Qt::Key_Up);
    QTest::keyClick(&form, Qt::Key_Left);
    EXPECT_EQ(down->value(), 0);
    EXPECT_EQ(across->value(), 0);

    // In a spinner the arrows step it and leave the preview where it is.
    form.UpDown1->setFocus();
    QTest::keyClick(form.UpDown1, Qt::Key_Down);
    EXPECT_EQ(down->value(), 0);
    EXPECT_EQ(Box().LineNumber(), -1);

    QTest::mouseClick(Box().Images().front(), Qt::MiddleButton, {}, QPoint(2, 2));
    EXPECT_TRUE(Box().hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_GT(down->value(), 0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    EXPECT_GT(across->value(), 0);
}

TEST_F(Keys, CtrlWheelZoomsOneStepANotch)
{
    struct Case {
        const char* name;
        std::vector<int> deltas;
        Qt::KeyboardModifiers modifiers;
        int ratioAfter; // from 50
    };
    const Case cases[] = {
        {"one notch away", {120}, Qt::ControlModifier, 60},
        {"one notch towards", {-120}, Qt::ControlModifier, 40},
        {"three notches at once", {360}, Qt::ControlModifier, 80},
        {"a fine wheel's eighths of a notch", {15, 15, 15, 15, 15, 15, 15, 15}, Qt::ControlModifier, 60},
        {"less than a notch", {100}, Qt::ControlModifier, 50},
        {"a turn back starts again", {100, -30, 100}, Qt::ControlModifier, 50},
        {"without Ctrl it scrolls", {120, 240}, Qt::NoModifier, 50},
    };
    for (const Case& c : cases) {
        Box().SetRatio(50);
        for (const int delta : c.deltas)
            Wheel(delta, c.modifiers);
        EXPECT_EQ(Box().Ratio(), c.ratioAfter) << c.name;
        // What was left over goes with a notch the other way.
        Wheel(-120, Qt::ControlModifier);
        Wheel(120, Qt::ControlModifier);
    }

    // Without Ctrl the wheel scrolls as before.
    Box().SetRatio(100);
    Box().verticalScrollBar()->setValue(0);
    Wheel(-120, Qt::NoModifier);
    EXPECT_GT(Box().verticalScrollBar()->value(), 0);
    EXPECT_EQ(Box().Ratio(), 100);
}

TEST_F(Keys, CtrlWAndCtrlQCloseTheWindow)
{
    for (const Qt::Key key : {Qt::Key_W, Qt::Key_Q}) {
        form.show();
        QApplication::setActiveWindow(&form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        form.Button2->setFocus();
        QTest::keyClick(form.Button2, key, Qt::ControlModifier);
        EXPECT_FALSE(form.isVisible()) << char(key);
    }
}
