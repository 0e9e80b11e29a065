// The word-at-a-time scans: every position of a byte in and across the eight-byte words, and
// bytes above 0x80 whose low seven bits look like what is looked for.

#include "platform/text/Ascii.h"

#include <gtest/gtest.h>

#include <string>

// A byte that ends the run at each place of a 20-byte text: in the first word, the second, and
// the tail that is read byte by byte.
TEST(Ascii, RunsEndAtTheFirstByteWhereverItIs)
{
    for (size_t place = 0; place < 20; ++place) {
        std::string text(20, 'a');
        text[place] = '\x81';
        EXPECT_EQ(AsciiRunEnd(text, 0), place) << place;
        text[place] = '\r';
        EXPECT_EQ(FirstAtOrBelow(text, 0, '\r'), place) << place;
        if (place > 0) {
            EXPECT_EQ(FirstAtOrBelow(text, place - 1, '\r'), place) << place;
        }
    }
    EXPECT_EQ(AsciiRunEnd("", 0), 0U);
    EXPECT_EQ(AsciiRunEnd("plain ascii text, longer than a word", 3), 36U);
    EXPECT_EQ(FirstAtOrBelow("no line end in this text at all", 0, '\r'), 31U);
}

// Bytes from 0x80 up are never below the limit, whatever their low bits (0x8D is CR's), and the
// limit itself counts as below.
TEST(Ascii, HighBytesAreNeverControlCharacters)
{
    struct Case {
        std::string text;
        unsigned char limit;
        size_t expected;
    };
    const Case cases[] = {
        {"\x8D\x8A\x80\x8C\xFF\xFE\x8D\x8A\x8D\x81 \r\n", '\r', 11},
        {"abcdefg\x8Dxyz\r\n", '\r', 11},
        {"abcdefgh\x0E\x0E\x0E\x0E\x0E\x0E\x0E\x0E\x0D", '\r', 16},
        {"abcdefgh\x0C", '\r', 8},
        {"abcdefghijklmnop\t", '\t', 16},
        {"abcdefgh\x0A\x0B", '\t', 10},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FirstAtOrBelow(c.text, 0, c.limit), c.expected) << c.text;
}
