#include "platform/text/CodePage.h"

#include <gtest/gtest.h>

TEST(CodePage, Windows31jLeadBytesAreTheShiftJisRanges)
{
    const CodePage& cp932 = CodePage::Ansi();
    EXPECT_TRUE(cp932.DbcsEnabled());
    for (int byte = 0; byte < 256; ++byte) {
        const bool expected = (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
        EXPECT_EQ(cp932.IsLeadByte(static_cast<unsigned char>(byte)), expected) << "byte " << byte;
    }
}

TEST(CodePage, ConvertsShiftJisBothWays)
{
    const CodePage& cp932 = CodePage::Ansi();
    EXPECT_EQ(cp932.ToUtf8("\x81\x7E"), "×");
    EXPECT_EQ(cp932.FromUtf8("漢字"), "\x8A\xBF\x8E\x9A");
    EXPECT_EQ(cp932.ToUtf8("\xB6\xC5"), "ｶﾅ"); // half-width katakana are single bytes
}

TEST(CodePage, InvalidBytesBecomeASubstituteInsteadOfFailing)
{
    const CodePage& cp932 = CodePage::Ansi();
    EXPECT_FALSE(cp932.ToUtf16("a\x81").empty()); // a lead byte without its trail byte
    EXPECT_EQ(cp932.ToUtf16("a\x81").front(), u'a');
}

TEST(CodePage, SingleByteCodePageHasNoLeadBytes)
{
    const CodePage latin("windows-1252");
    EXPECT_FALSE(latin.DbcsEnabled());
    for (int byte = 0; byte < 256; ++byte)
        EXPECT_FALSE(latin.IsLeadByte(static_cast<unsigned char>(byte)));
    EXPECT_EQ(latin.ToUtf8("\xE9"), "é");
}

TEST(CodePage, UnknownNameIsAnError)
{
    EXPECT_ANY_THROW(CodePage("no-such-code-page"));
}
