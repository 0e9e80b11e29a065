#include "platform/text/TextFile.h"

#include <gtest/gtest.h>

// A zero byte ends the text; where it stands and what it leaves out are told.
TEST(TextFile, AZeroByteCutSaysItsLineAndWhatIsLeftOut)
{
    struct Case {
        const char* what;
        std::string bytes;
        int line;
        int linesLeftOut;
        std::int64_t bytesLeftOut;
    };
    const Case cases[] = {
        {"no zero byte", "a\nb\n", 0, 0, 0},
        {"in line 2 of 4, LF", std::string("one\ntw\0o\nthree\nfour\n", 20), 2, 2, 1},
        {"in line 2 of 4, no end on the last", std::string("one\ntw\0o\nthree\nfour", 19), 2, 2, 1},
        {"first of a line, CR LF", std::string("one\r\n\0two\r\nthree\r\n", 18), 2, 1, 3},
        {"lone CRs", std::string("one\r\0\rtwo\r", 10), 2, 1, 0},
        {"the last byte", std::string("one\ntwo\0", 8), 2, 0, 0},
        {"in the last line", std::string("one\nt\0wo\n", 9), 2, 0, 2},
        {"first byte of the file", std::string("\0a\nb\n", 5), 1, 1, 1},
    };
    for (const Case& c : cases) {
        const ZeroByteCut cut = ZeroByteCutOf(c.bytes);
        EXPECT_EQ(cut.Line, c.line) << c.what;
        EXPECT_EQ(cut.LinesLeftOut, c.linesLeftOut) << c.what;
        EXPECT_EQ(cut.BytesLeftOut, c.bytesLeftOut) << c.what;
    }
    EXPECT_EQ(ZeroByteCutMessage({2, 100, 500}), "2 行目の NUL で切れています (後の 100 行は読み込まれていません)");
    EXPECT_EQ(ZeroByteCutMessage({7, 0, 3}), "7 行目の NUL で切れています (その行の残り 3 バイトは読み込まれていません)");
    EXPECT_EQ(ZeroByteCutMessage({7, 0, 0}), "7 行目の NUL で切れています");
    EXPECT_EQ(ZeroByteCutMessage({}), "");
}
