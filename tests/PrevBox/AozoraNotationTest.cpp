// The 青空文庫 notation read line by line: the pieces, marks and layout each line's notation gives,
// byte offsets counted by hand (three bytes a character in UTF-8, two in Shift-JIS).

#include "PrevBox/notation/AozoraText.h"

#include <gtest/gtest.h>

namespace {

AozoraLine Read(const char* utf8, AozoraBlock& block)
{
    return ReadAozoraLine(utf8, CodePage::Utf8(), block);
}

AozoraLine Read(const char* utf8)
{
    AozoraBlock block;
    return Read(utf8, block);
}

struct RubyCase {
    const char* line;
    int begin, baseBegin, baseEnd, end;
    const char* ruby;
};

} // namespace

TEST(AozoraNotation, RubyWithAndWithoutItsBar)
{
    const RubyCase cases[] = {
        {"下人《げにん》が", 0, 0, 6, 21, "げにん"},               // the kanji before 《
        {"その下人《げにん》", 6, 6, 12, 27, "げにん"},           // not the kana before them
        {"古びた｜手帳《てちょう》", 9, 12, 18, 36, "てちょう"}, // ｜ starts the base
        {"人々《ひとびと》", 0, 0, 6, 24, "ひとびと"},           // 々 is part of a base
        {"三ヶ月《さんかげつ》", 0, 0, 9, 30, "さんかげつ"},     // and ヶ
        {"｜ＡＢＣ《えーびーしー》", 0, 3, 12, 36, "えーびーしー"},
    };
    for (const RubyCase& c : cases) {
        const AozoraLine line = Read(c.line);
        ASSERT_EQ(line.Pieces.size(), 1u) << c.line;
        const AozoraPiece& piece = line.Pieces[0];
        EXPECT_EQ(piece.Kind, AozoraPieceKind::Ruby) << c.line;
        EXPECT_EQ((std::vector<int>{piece.Begin, piece.BaseBegin, piece.BaseEnd, piece.End}),
                  (std::vector<int>{c.begin, c.baseBegin, c.baseEnd, c.end}))
            << c.line;
        EXPECT_EQ(piece.Text, c.ruby) << c.line;
    }
    // Kana alone before 《 is no base: the marks stay text.
    EXPECT_TRUE(Read("ひらがな《かな》").Pieces.empty());
    // A code page that cannot hold the marks has none: the byte it writes for what it cannot hold
    // (SUB) is no mark.
    AozoraBlock block;
    EXPECT_TRUE(ReadAozoraLine("a\x1A" "b\x1A\x1A" "c\x1A\x1A" "d", CodePage::Named("ISO-8859-1"), block).Pieces.empty());
}

TEST(AozoraNotation, CharactersTheNotationNames)
{
    struct Case {
        const char* line;
        const char* shown;
    };
    const Case cases[] = {
        {"※［＃「てへん＋劣」、第3水準1-84-77］", "挘"},
        {"※［＃「りっしんべん＋夢」、第4水準2-12-81］", "懵"},
        {"※［＃「扌＋曷」、U+63ED、123-4］", "揭"},
        {"※［＃始め二重山括弧、1-1-52］", "《"},
        {"※［＃「か」に半濁点、1-4-87］", "か゚"}, // two code points
    };
    for (const Case& c : cases) {
        const AozoraLine line = Read(c.line);
        ASSERT_EQ(line.Pieces.size(), 1u) << c.line;
        EXPECT_EQ(line.Pieces[0].Kind, AozoraPieceKind::Replacement) << c.line;
        EXPECT_EQ(line.Pieces[0].Begin, 0) << c.line;
        EXPECT_EQ(line.Pieces[0].End, static_cast<int>(std::string(c.line).size())) << c.line;
        EXPECT_EQ(line.Pieces[0].Text, c.shown) << c.line;
    }
}

TEST(AozoraNotation, WhatNotesAskOfTheirLine)
{
    EXPECT_TRUE(Read("［＃改ページ］").EndsPage);
    EXPECT_TRUE(Read("［＃改ページ］").NotesOnly);
    EXPECT_FALSE(Read("本文［＃改ページ］").NotesOnly);
    EXPECT_EQ(Read("［＃２字下げ］本文").Layout.Indent, 2);
    EXPECT_EQ(Read("［＃天から3字下げ］本文").Layout.Indent, 3);
    EXPECT_EQ(Read("本文［＃地付き］").Layout.FromEnd, 0);
    EXPECT_EQ(Read("本文［＃地から２字上げ］").Layout.FromEnd, 2);
    EXPECT_EQ(Read("第一章［＃「第一章」は大見出し］").Layout.Heading, 1);
    EXPECT_EQ(Read("［＃小見出し］雨［＃小見出し終わり］").Layout.Heading, 3);

    const AozoraLine dots = Read("猫である［＃「猫」に傍点］");
    ASSERT_EQ(dots.Marks.size(), 1u);
    EXPECT_EQ(dots.Marks[0].Span.Begin, 0);
    EXPECT_EQ(dots.Marks[0].Span.End, 3);
    EXPECT_EQ(dots.Marks[0].Kind, AozoraEmphasis::Sesame);
    const AozoraLine circles = Read("あ［＃白丸傍点］いう［＃白丸傍点終わり］え");
    ASSERT_EQ(circles.Marks.size(), 1u);
    EXPECT_EQ(circles.Marks[0].Span.Begin, 3 + 21); // after あ and its note
    EXPECT_EQ(circles.Marks[0].Span.End, 3 + 21 + 6);
    EXPECT_EQ(circles.Marks[0].Kind, AozoraEmphasis::WhiteCircle);
    EXPECT_EQ(Read("「猫」［＃「猫」は縦中横］").SideBySide.size(), 1u);

    const AozoraLine left = Read("漢字［＃「漢字」の左に「かんじ」のルビ］");
    ASSERT_EQ(left.Pieces.size(), 2u);
    EXPECT_EQ(left.Pieces[0].Kind, AozoraPieceKind::Ruby);
    EXPECT_TRUE(left.Pieces[0].Left);
    EXPECT_EQ(left.Pieces[0].Text, "かんじ");

    const AozoraLine kanbun = Read("学［＃一レ］読［＃（ム）］");
    ASSERT_EQ(kanbun.Annotations.size(), 2u);
    EXPECT_EQ(kanbun.Annotations[0].Character, 0);
    EXPECT_EQ(kanbun.Annotations[0].Text, "一レ");
    EXPECT_TRUE(kanbun.Annotations[0].Kaeriten);
    EXPECT_EQ(kanbun.Annotations[1].Character, 3 + 15); // after 学 and its note
    EXPECT_EQ(kanbun.Annotations[1].Text, "ム");
    EXPECT_FALSE(kanbun.Annotations[1].Kaeriten);

    const AozoraLine unknown = Read("本文［＃ふしぎな注記］");
    EXPECT_EQ(unknown.Unknown, (std::vector<std::string>{"［＃ふしぎな注記］"}));
}

// A block from ここから to ここで…終わり lasts over the lines between, the first row's indent
// and the rows after it each their own.
TEST(AozoraNotation, BlocksLastFromLineToLine)
{
    const std::string text = CodePage::Ansi().FromUtf8(
        "前\r\n［＃ここから３字下げ、折り返して１字下げ］\r\n中の行\r\n［＃ここで字下げ終わり］\r\n後\r\n［＃謎］");
    const AozoraText aozora(text, CodePage::Ansi());
    auto layoutOf = [&](const char* utf8) {
        const std::string bytes = CodePage::Ansi().FromUtf8(utf8);
        const size_t at = text.find(bytes);
        EXPECT_NE(at, std::string::npos) << utf8;
        return aozora.LineOf(text.data() + at).Line->Layout;
    };
    EXPECT_EQ(layoutOf("前").Indent, 0);
    EXPECT_EQ(layoutOf("中の行").Indent, 3);
    EXPECT_EQ(layoutOf("中の行").WrapIndent, 1);
    EXPECT_EQ(layoutOf("後").Indent, 0);
    // From any byte of the line, its start.
    const size_t middle = text.find(CodePage::Ansi().FromUtf8("の行"));
    EXPECT_EQ(aozora.LineOf(text.data() + middle).Start, text.data() + text.find(CodePage::Ansi().FromUtf8("中の行")));
    ASSERT_EQ(aozora.Unknown().size(), 1u);
    EXPECT_EQ(aozora.Unknown()[0].Line, 6);
    EXPECT_EQ(aozora.Unknown()[0].Note, "［＃謎］");
}

// The legend of the marks between its rules is not printed; the 底本 lines are set small.
TEST(AozoraNotation, TheFilesOwnParts)
{
    const std::string rule(40, '-');
    const std::string text = CodePage::Ansi().FromUtf8("題\r\n作者\r\n\r\n" + rule + "\r\n【テキスト中に現れる記号について】\r\n《》：ルビ\r\n" +
                                                       rule + "\r\n本文\r\n\r\n底本：「全集」\r\n入力：誰か\r\n");
    const AozoraText aozora(text, CodePage::Ansi());
    auto lineOf = [&](const std::string& utf8) {
        return aozora.LineOf(text.data() + text.find(CodePage::Ansi().FromUtf8(utf8))).Line;
    };
    EXPECT_TRUE(aozora.LooksLikeAozora());
    EXPECT_FALSE(lineOf("題")->Omitted);
    EXPECT_EQ(lineOf("題")->Layout.Heading, 1); // the title
    EXPECT_EQ(lineOf("作者")->Layout.Heading, 3);
    EXPECT_EQ(lineOf("本文")->Layout.Heading, 0);
    EXPECT_TRUE(lineOf(rule)->Omitted);
    EXPECT_TRUE(lineOf("《》：ルビ")->Omitted);
    EXPECT_FALSE(lineOf("本文")->Omitted);
    EXPECT_FALSE(lineOf("本文")->Small);
    EXPECT_TRUE(lineOf("底本：「全集」")->Small);
    EXPECT_TRUE(lineOf("入力：誰か")->Small);
}
