// The modes without a window (--print, --pdf, --report, --list-printers) run as a separate
// process against the private CUPS server.

#include "Frame/SavedSettings.h"
#include "app/CommandLine.h"
#include "platform/text/CodePage.h"
#include "support/Cups.h"
#include "support/NoFaceCharacters.h"
#include "support/Tools.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct Result {
    int Status;
    QString Out;
    QString Err;
};

Result RunKamiview(const QStringList& arguments, const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(KAMIVIEW_BINARY), arguments);
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        ADD_FAILURE() << "kamiview " << arguments.join(' ').toStdString() << " did not finish";
        return {-1, {}, {}};
    }
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

QString Fixture(const char* name)
{
    return QStringLiteral(KAMIVIEW_SOURCE_DIR "/tests/fixtures/") + QString::fromLatin1(name);
}

std::filesystem::path Path(const QString& path)
{
    return path.toStdString();
}

class WithoutWindow : public CupsServerTest {
protected:

    // `count` lines "Lnnn", ASCII (the same bytes in Shift-JIS).
    QString Lines(int count)
    {
        std::string text;
        for (int line = 1; line <= count; ++line)
            text += "L" + std::to_string(line) + "\n";
        const QString path = dir.filePath(QStringLiteral("lines-%1.txt").arg(count));
        std::ofstream(path.toStdString(), std::ios::binary) << text;
        return path;
    }

    // The PDF of `file` with the options; a failure to write it fails the test.
    std::filesystem::path Pdf(const QString& file, const QStringList& options = {})
    {
        const QString pdf = dir.filePath(QStringLiteral("out-%1.pdf").arg(++pdfs_));
        const Result result = RunKamiview(QStringList{QStringLiteral("--pdf"), pdf, file} + options);
        EXPECT_EQ(result.Status, 0) << result.Err.toStdString();
        return Path(pdf);
    }

    QTemporaryDir dir;

private:
    int pdfs_ = 0;
};

} // namespace

TEST_F(WithoutWindow, PdfOfAJapaneseFileReadsBack)
{
    const QString text = PdfText(Pdf(Fixture("japanese-sjis.txt"), {"--columns", "2", "--line-numbers", "3"}));
    EXPECT_TRUE(text.contains(QStringLiteral("この文書は、テキスト ファイルを印刷"))) << text.left(600).toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("表示、予定、能力")));
    EXPECT_TRUE(text.contains(QStringLiteral("  1: Kamiview 見本文書")));
    EXPECT_TRUE(text.contains(QStringLiteral("japanese-sjis.txt")));
    EXPECT_TRUE(text.contains(QStringLiteral("-1-")));
}

// Files in every encoding a Japanese user has print without an option, their file names in UTF-8
// whatever the text's encoding; --encoding forces one.
TEST_F(WithoutWindow, EveryEncodingPrintsWithoutAnOption)
{
    const std::string lines = "日本語のテキスト。\n二行目 ｶﾀｶﾅ ABC\n";
    struct Case {
        const char* encoding; // the converter that writes the file
        std::string prefix;
    };
    const Case cases[] = {
        {"windows-31j", ""}, {"UTF-8", ""}, {"UTF-8", "\xEF\xBB\xBF"}, {"EUC-JP", ""}, {"JIS7", ""}, {"UTF-16LE", "\xFF\xFE"},
    };
    int file = 0;
    for (const Case& c : cases) {
        // A name Shift-JIS cannot hold: 𠮷 and 한.
        const QString path = dir.filePath(QStringLiteral("𠮷野家-한-%1.txt").arg(++file));
        std::string bytes = c.prefix;
        if (std::string(c.encoding) == "UTF-16LE") {
            for (char16_t unit : QString::fromStdString(lines).toStdU16String())
                bytes += std::string{static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
        } else {
            bytes += CodePage::Named(c.encoding).FromUtf8(lines);
        }
        std::ofstream(path.toStdString(), std::ios::binary) << bytes;
        const QString text = PdfText(Pdf(path));
        EXPECT_TRUE(text.contains(QStringLiteral("日本語のテキスト。"))) << c.encoding << ": " << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("二行目 ｶﾀｶﾅ ABC"))) << c.encoding << ": " << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("𠮷野家-한-%1.txt").arg(file))) << c.encoding << ": " << text.toStdString();
    }
    // Forced: the UTF-8 file read as Shift-JIS shows what Shift-JIS makes of its bytes.
    const QString utf8 = dir.filePath(QStringLiteral("forced.txt"));
    std::ofstream(utf8.toStdString(), std::ios::binary) << "日本語\n";
    EXPECT_TRUE(PdfText(Pdf(utf8, {"--encoding", "sjis"})).contains(QStringLiteral("譌･譛ｬ隱")));
    EXPECT_TRUE(PdfText(Pdf(utf8, {"--encoding=UTF8"})).contains(QStringLiteral("日本語")));
    const Result unknown = RunKamiview({QStringLiteral("--pdf"), dir.filePath(QStringLiteral("x.pdf")), utf8,
                                        QStringLiteral("--encoding"), QStringLiteral("klingon")});
    EXPECT_EQ(unknown.Status, 2);
    EXPECT_TRUE(unknown.Err.contains(QStringLiteral("klingon"))) << unknown.Err.toStdString();
}

// Western, Chinese and Korean files print when their encoding is given, and are never guessed.
TEST_F(WithoutWindow, WesternAndOtherAsianEncodingsPrintWhenGiven)
{
    struct Case {
        const char* option;
        const char* converter; // that writes the file
        const char* text;
    };
    const Case cases[] = {
        {"latin1", "ISO-8859-1", "Jos\u00E9 Rinc\u00F3n \u00A9 2016"},
        {"cp1252", "windows-1252", "\u201Cquoted\u201D \u20AC5"},
        {"gb18030", "GB18030", "\u7B80\u4F53\u4E2D\u6587"},
        {"big5", "Big5", "\u7E41\u9AD4\u4E2D\u6587"},
        {"euc-kr", "EUC-KR", "\uD55C\uAD6D\uC5B4"},
    };
    for (const Case& c : cases) {
        const QString path = dir.filePath(QStringLiteral("%1.txt").arg(QString::fromLatin1(c.option)));
        std::ofstream(path.toStdString(), std::ios::binary) << CodePage::Named(c.converter).FromUtf8(std::string(c.text) + "\n");
        const QString text = PdfText(Pdf(path, {"--encoding", c.option}));
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.text))) << c.option << ": " << text.toStdString();
        EXPECT_FALSE(PdfText(Pdf(path)).contains(QString::fromUtf8(c.text))) << c.option << " is never guessed";
    }
}

// A character that neither the chosen face nor IPAGothic has comes from a face fontconfig picks:
// the PDF embeds that face and gives the character back.  One that no face has is the missing-
// glyph box, which gives nothing back.
TEST_F(WithoutWindow, CharactersTheFacesLackComeFromAFaceThatHasThem)
{
    const QString path = dir.filePath(QStringLiteral("hangul.txt"));
    std::ofstream(path.toStdString(), std::ios::binary) << "日本語と한국어\n";
    const auto pdf = Pdf(path);
    const QString fonts = RunTool(QStringLiteral("pdffonts"), {PathArgument(pdf)});
    EXPECT_TRUE(fonts.contains(QStringLiteral("IPAGothic"))) << fonts.toStdString();
    EXPECT_TRUE(fonts.contains(QStringLiteral("CJK"))) << fonts.toStdString(); // a Noto CJK face
    EXPECT_TRUE(PdfText(pdf).contains(QStringLiteral("日本語と한국어"))) << PdfText(pdf).toStdString();
}

// Emoji: made fontconfig's first choice here, a colour bitmap face (scripts/setup installs Noto
// Color Emoji) cannot be drawn as outlines in a PDF; an installed outline face is used instead.
TEST_F(WithoutWindow, EmojiComeFromAnOutlineFace)
{
    const QString path = dir.filePath(QStringLiteral("emoji.txt"));
    std::ofstream(path.toStdString(), std::ios::binary) << "笑顔😀です\n";
    const QString config = dir.filePath(QStringLiteral("fonts.conf"));
    std::ofstream(config.toStdString()) << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
                                          "<fontconfig><include ignore_missing=\"yes\">/etc/fonts/fonts.conf</include>"
                                          "<alias binding=\"strong\"><family>sans-serif</family>"
                                          "<prefer><family>Noto Color Emoji</family></prefer></alias></fontconfig>\n";
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("FONTCONFIG_FILE"), config);
    const QString out = dir.filePath(QStringLiteral("emoji.pdf"));
    const Result result = RunKamiview({QStringLiteral("--pdf"), out, path}, environment);
    ASSERT_EQ(result.Status, 0) << result.Err.toStdString();
    const auto pdf = Path(out);
    const QString fonts = RunTool(QStringLiteral("pdffonts"), {PathArgument(pdf)});
    EXPECT_TRUE(fonts.contains(QStringLiteral("DejaVuSans"))) << fonts.toStdString();
    EXPECT_FALSE(fonts.contains(QStringLiteral("Emoji"))) << fonts.toStdString();
    EXPECT_TRUE(PdfText(pdf).contains(QStringLiteral("笑顔😀です"))) << PdfText(pdf).toStdString();
    EXPECT_TRUE(RunTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), PathArgument(pdf)}).contains(QStringLiteral("No syntax or stream encoding errors")));
}

// The default printer KV600 is A4 at 600 dpi: a margin of N hundredths of an inch is 0.72 N points.
TEST_F(WithoutWindow, CopiesAndColumnsMakeTheSheets)
{
    // 12-point IPAGothic rows are 108 pixels high (its ascent and descent make 1.08 em), so a
    // page column of 7017 - 456 - 552 = 6009 pixels holds 55 rows: 90 lines are two pages.
    const QString twoPages = Lines(90);
    EXPECT_EQ(PdfPageCount(Pdf(twoPages)), 2);
    EXPECT_EQ(PdfPageCount(Pdf(twoPages, {"--copies", "3"})), 6);
    const auto sideBySide = Pdf(twoPages, {"--columns", "2"});
    EXPECT_EQ(PdfPageCount(sideBySide), 1);
    // The second page's column: (4958 - 2 × 456 - 32) / 2 = 2007 pixels wide, so it starts at
    // 456 + 2007 + 32 = 2495 pixels, 299.4 points, level with the first.
    const std::vector<PdfWord> words = PdfWords(sideBySide);
    const PdfWord first = FindWord(words, QStringLiteral("L1"));
    const PdfWord second = FindWord(words, QStringLiteral("L56"));
    EXPECT_NEAR(first.XMin, 54.72, 0.5);
    EXPECT_NEAR(second.XMin, 299.4, 0.5);
    EXPECT_NEAR(second.YMin, first.YMin, 0.1);
}

TEST_F(WithoutWindow, MarginsMoveTheText)
{
    const std::vector<PdfWord> plain = PdfWords(Pdf(Lines(3)));
    const std::vector<PdfWord> moved = PdfWords(Pdf(Lines(3), {"--margins", "30,100,76,92"}));
    // 0.76 inch is 54.72 points, 0.30 inch 21.6 and 1 inch 72.
    EXPECT_NEAR(FindWord(plain, QStringLiteral("L1")).XMin, 54.72, 0.5);
    EXPECT_NEAR(FindWord(plain, QStringLiteral("L1")).YMin, 54.72, 0.5);
    EXPECT_NEAR(FindWord(moved, QStringLiteral("L1")).XMin, 21.6, 0.5);
    EXPECT_NEAR(FindWord(moved, QStringLiteral("L1")).YMin, 72.0, 0.5);
}

// The right and bottom margins move what lies against them: the page number is centred under
// the column (between the left and right margins) and in the band below the bottom margin.  A
// right margin 0.80 inch (57.6 points) wider moves its centre 28.8 points left; a bottom margin
// 0.50 inch (36 points) taller moves it 18 points up.
TEST_F(WithoutWindow, RightAndBottomMarginsMoveThePageNumber)
{
    const PdfWord plain = FindWord(PdfWords(Pdf(Lines(3), {"--margins", "30,100,20,50"})), QStringLiteral("-1-"));
    const PdfWord moved = FindWord(PdfWords(Pdf(Lines(3), {"--margins", "30,100,100,100"})), QStringLiteral("-1-"));
    EXPECT_NEAR((moved.XMin + moved.XMax) / 2 - (plain.XMin + plain.XMax) / 2, -28.8, 0.5);
    EXPECT_NEAR((moved.YMin + moved.YMax) / 2 - (plain.YMin + plain.YMax) / 2, -18.0, 0.5);
}

// A paper in the user's lpoptions that the printer lacks: the default paper (A4 on KV600), said
// once on stderr; given with -o, it is the error.
TEST_F(WithoutWindow, AStalePaperInLpoptionsGivesTheDefaultPaper)
{
    ScopedUserOptions stale("Dest KV600 media=Bogus\n");
    const QString notice = QStringLiteral("kamiview: プリンタ KV600 に用紙 Bogus はありません: iso_a4_210x297mm に印刷します\n");
    const Result report = RunKamiview({"--report"});
    EXPECT_EQ(report.Status, 0);
    EXPECT_EQ(report.Err, notice);
    EXPECT_TRUE(report.Out.contains(QStringLiteral("紙サイズ\n  4958×7017 pixel"))) << report.Out.toStdString();
    const QString pdf = dir.filePath(QStringLiteral("stale.pdf"));
    const Result written = RunKamiview({"--pdf", pdf, Lines(3)});
    EXPECT_EQ(written.Status, 0);
    EXPECT_EQ(written.Err, notice);
    EXPECT_TRUE(PdfInfo(Path(pdf), QStringLiteral("Page size")).endsWith(QStringLiteral("(A4)")));
    const Result given = RunKamiview({"--report", "-o", "media=Bogus"});
    EXPECT_EQ(given.Status, 1);
    EXPECT_EQ(given.Err, QStringLiteral("kamiview: プリンタ KV600 に用紙 Bogus はありません\n"));
}

// The PDF of a queue whose PPD lists Letter under two names beside a 17 x 11 in Ledger is Letter.
TEST_F(WithoutWindow, APdfForAPaperListedTwiceIsThatPaper)
{
    ScopedQueue ledger("KVLedgerPdf", "-v file://" + TestCupsDir() + "/out/KVLedgerPdf.ps -P " KAMIVIEW_SOURCE_DIR
                                      "/tests/cups/ppd/kamiview-letter-ledger.ppd");
    ASSERT_TRUE(ledger.Created());
    EXPECT_EQ(PdfInfo(Pdf(Lines(3), {"-P", "KVLedgerPdf", "-o", "media=oe_letter_8.5x11in"}), QStringLiteral("Page size")).toStdString(),
              "612 x 792 pts (letter)");
}

TEST_F(WithoutWindow, FontAndSizeReachThePdf)
{
    const auto plain = Pdf(Lines(3));
    EXPECT_TRUE(RunTool(QStringLiteral("pdffonts"), {PathArgument(plain)}).contains(QStringLiteral("IPAGothic")));
    const QString mincho = RunTool(QStringLiteral("pdffonts"), {PathArgument(Pdf(Lines(3), {"--font", "IPAMincho"}))});
    EXPECT_TRUE(mincho.contains(QStringLiteral("IPAMincho"))) << mincho.toStdString();
    EXPECT_FALSE(mincho.contains(QStringLiteral("IPAGothic"))) << mincho.toStdString();
    // IPAGothic rows are 1.08 em (its ascent and descent) apart: 12.96 points at 12 points, and
    // at 9 points 75 pixels an em at 600 dpi, rows of 81 pixels, 9.72 points.
    auto rowPitch = [](const std::vector<PdfWord>& words) {
        return FindWord(words, QStringLiteral("L2")).YMin - FindWord(words, QStringLiteral("L1")).YMin;
    };
    EXPECT_NEAR(rowPitch(PdfWords(plain)), 12.96, 0.01);
    EXPECT_NEAR(rowPitch(PdfWords(Pdf(Lines(3), {"--font-size", "9"}))), 9.72, 0.01);
}

// "a\tb": b starts at the tab's stop.  A 12-point half-width column is 50 pixels at 600 dpi, 6
// points: a stop of 4 columns (a .c file's) puts b 24 points right of a, one of 8 48 points, one
// of 2 (given for a .txt file, whose extension says 8) 12 points.
TEST_F(WithoutWindow, TheTabSizeGivenIsEveryFilesAndTheExtensionsWithoutIt)
{
    struct Case {
        const char* file;
        QStringList options;
        double apart;
    };
    const Case cases[] = {
        {"tabs.c", {}, 24},
        {"tabs.c", {"--tab-size", "8"}, 48},
        {"tabs.txt", {}, 48},
        {"tabs.txt", {"--tab-size=2"}, 12},
    };
    for (const Case& c : cases) {
        const QString file = dir.filePath(QString::fromLatin1(c.file));
        std::ofstream(file.toStdString(), std::ios::binary) << "a\tb\n";
        const std::vector<PdfWord> words = PdfWords(Pdf(file, c.options));
        EXPECT_NEAR(FindWord(words, QStringLiteral("b")).XMin - FindWord(words, QStringLiteral("a")).XMin, c.apart, 0.5)
            << c.file << " " << c.options.join(' ').toStdString();
    }
    // --count lays out with it too: 39 tabs of 4 and an x are 157 columns, two rows of 80; of 16,
    // 625 columns (five tabs a row), eight rows; 35 such lines are 70 rows or 280, at 55 rows a
    // page two pages or six.
    const QString wide = dir.filePath(QStringLiteral("wide.c"));
    std::ofstream stream(wide.toStdString(), std::ios::binary);
    for (int line = 0; line < 35; ++line)
        stream << std::string(39, '\t') << "x\n";
    stream.close();
    EXPECT_EQ(RunKamiview({"--count", wide}).Out, QStringLiteral("2 2 %1\n").arg(wide));
    EXPECT_EQ(RunKamiview({"--count", wide, "--tab-size", "16"}).Out, QStringLiteral("6 6 %1\n").arg(wide));
}

// The right end of each text line of page 1 below the header, top to bottom: the largest xMax
// of the words that share a top.
std::vector<double> LineEnds(const std::vector<PdfWord>& words)
{
    std::map<long, double> ends;
    for (const PdfWord& word : words) {
        if (word.Page == 1 && word.YMin > 40 && word.YMin < 700) {
            double& end = ends[std::lround(word.YMin)];
            end = std::max(end, word.XMax);
        }
    }
    std::vector<double> lines;
    for (const auto& [top, end] : ends)
        lines.push_back(end);
    return lines;
}

// A paragraph of six times 31 full-width characters (12 pt each, 40 to the 485.6 pt measure of A4
// at the default margins) and a short one: with 和文組版 the paragraph's four full lines end at
// the measure, 5.6 pt past where 40 characters end without it; its last line, and the short
// paragraph, where their characters end.
TEST_F(WithoutWindow, TypesetLinesEndFlushAtTheMeasureButAParagraphsLast)
{
    const QString file = dir.filePath(QStringLiteral("prose.txt"));
    std::string prose;
    for (int i = 0; i < 6; ++i)
        prose += "日本語の文章を読みやすく組むために、行の長さを揃えて印刷する。";
    std::ofstream(file.toStdString(), std::ios::binary) << prose << "\n短い段落。\n";
    for (const char* face : {"IPAGothic", "IPAMincho", "Noto Sans CJK JP"}) {
        const std::vector<double> off = LineEnds(PdfWords(Pdf(file, {"--font", face})));
        const std::vector<double> on = LineEnds(PdfWords(Pdf(file, {"--font", face, "--typeset"})));
        ASSERT_EQ(on.size(), 6u) << face;
        ASSERT_GE(off.size(), 4u) << face;
        for (size_t line = 1; line < 4; ++line)
            EXPECT_NEAR(on[line], on[0], 0.3) << face << " line " << line;
        EXPECT_NEAR(on[0] - off[0], 5.6, 0.5) << face;
        EXPECT_LT(on[4], on[0] - 100) << face; // 26 characters
        EXPECT_LT(on[5], on[0] - 300) << face; // 短い段落。
    }
}

// The bottom end of each vertical line of page 1 below the header, right to left: the largest
// yMax of the words that share a left edge.
std::vector<double> ColumnEnds(const std::vector<PdfWord>& words)
{
    std::map<long, double, std::greater<>> ends;
    for (const PdfWord& word : words) {
        if (word.Page == 1 && word.YMin > 40 && word.YMax < 790) {
            double& end = ends[std::lround(word.XMin)];
            end = std::max(end, word.YMax);
        }
    }
    std::vector<double> lines;
    for (const auto& [left, end] : ends)
        lines.push_back(end);
    return lines;
}

// Down the page as across it, and with Latin words and digits among the Japanese (proportional,
// 和欧間 beside them): every full line of the paragraph ends at one place, its last line short of
// it; in each face.
TEST_F(WithoutWindow, TypesetLinesEndFlushDownThePageAndAmongLatinWords)
{
    const QString mixed = dir.filePath(QStringLiteral("mixed.txt"));
    std::string latin;
    for (int i = 0; i < 6; ++i)
        latin += "東京のTokyo Stationには2016年に広場ができ、毎朝1,000人が集まる。";
    std::ofstream(mixed.toStdString(), std::ios::binary) << latin << "\n短い段落。\n";
    for (const char* face : {"IPAGothic", "IPAMincho", "Noto Sans CJK JP"}) {
        const std::vector<double> down = ColumnEnds(PdfWords(Pdf(mixed, {"--font", face, "--typeset", "--vertical"})));
        ASSERT_GE(down.size(), 5u) << face;
        for (size_t line = 1; line < 3; ++line)
            EXPECT_NEAR(down[line], down[0], 0.3) << face << " column " << line;
        EXPECT_LT(down[3], down[0] - 100) << face;
        const std::vector<double> across = LineEnds(PdfWords(Pdf(mixed, {"--font", face, "--typeset"})));
        ASSERT_GE(across.size(), 4u) << face;
        for (size_t line = 1; line + 2 < across.size(); ++line)
            EXPECT_NEAR(across[line], across[0], 0.3) << face << " line " << line;
        EXPECT_LT(across.back(), across[0] - 300) << face; // 短い段落。
    }
}

// A short work in the 青空文庫 notation (Shift-JIS, CR LF, with the legend of the marks and the
// 底本 lines) read as the notation, across and down: none of its marks in the PDF's text, nor
// the legend; the characters it names there; the ruby half the body's size beside its base
// (12 pt: 6 pt across a row, 6 pt wide down the page); the 大見出し larger (18 pt); the block of
// ２字下げ two ems (24 pt) in on every page it reaches; 改ページ putting the next chapter on a page
// of its own; the headings the PDF's outline; and --check naming the note it does not know.
TEST_F(WithoutWindow, AWorkInTheNotationPrintsAsABook)
{
    const QString work = Fixture("aozora-work.txt");
    for (const bool vertical : {false, true}) {
        QStringList options{"--aozora"};
        if (vertical)
            options << "--vertical";
        const std::filesystem::path pdf = Pdf(work, options);
        const QString text = PdfText(pdf);
        for (const QString& mark : {QStringLiteral("《"), QStringLiteral("》"), QStringLiteral("｜"), QStringLiteral("［＃"),
                                    QStringLiteral("テキスト中に現れる記号について")})
            EXPECT_FALSE(text.contains(mark)) << vertical << " " << mark.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("挘")) && text.contains(QStringLiteral("懵"))) << vertical;
        const std::vector<PdfWord> words = PdfWords(pdf);
        auto find = [&](const QString& start) {
            const auto found = std::find_if(words.begin(), words.end(), [&](const PdfWord& w) { return w.Text.startsWith(start); });
            EXPECT_NE(found, words.end()) << start.toStdString();
            return found == words.end() ? PdfWord{} : *found;
        };
        // Across a row a word's height is its size; down the page, its width.
        auto size = [&](const PdfWord& w) { return vertical ? w.XMax - w.XMin : w.YMax - w.YMin; };
        auto start = [&](const PdfWord& w) { return vertical ? w.YMin : w.XMin; };
        EXPECT_NEAR(size(find(QStringLiteral("げにん"))), 6, 0.5) << vertical;
        EXPECT_NEAR(size(find(QStringLiteral("ある日"))), 12, 0.5) << vertical;
        EXPECT_NEAR(size(find(QStringLiteral("第一章"))), 18, 0.5) << vertical;
        const double body = start(find(QStringLiteral("本文に戻る")));
        std::set<int> blockPages;
        for (const PdfWord& w : words) {
            if (w.Text.startsWith(QStringLiteral("引用の段落の"))) {
                EXPECT_NEAR(start(w), body + 24, 0.5) << vertical << " page " << w.Page;
                blockPages.insert(w.Page);
            }
        }
        EXPECT_GE(blockPages.size(), 2u) << vertical;
        EXPECT_GT(find(QStringLiteral("第二章")).Page, find(QStringLiteral("本文に戻る")).Page) << vertical;
        EXPECT_LT(find(QStringLiteral("第二章")).Page, find(QStringLiteral("底本")).Page + 1) << vertical;
        // The headings are the PDF's outline, the 中見出し under the 大見出し.
        const QString outline = RunTool(QStringLiteral("pdftohtml"), {QStringLiteral("-xml"), QStringLiteral("-i"), QStringLiteral("-stdout"),
                                                                       PathArgument(pdf)});
        const QString second = QStringLiteral("<item page=\"%1\">第二章　晴れ</item>").arg(find(QStringLiteral("第二章")).Page);
        EXPECT_TRUE(outline.contains(QStringLiteral("<outline>\n<item page=\"1\">第一章　雨の日</item>\n<outline>\n") + second))
            << outline.toStdString();
    }
    const Result check = RunKamiview({"--check", work, "--aozora"});
    EXPECT_EQ(check.Status, 3);
    EXPECT_EQ(check.Out, work + QStringLiteral(":21: 注記 ［＃未知の注記］ は使われていません\n"));
}

// A hundred short lines at 12 points on A4 at 600 dpi, a page 6,007 pixels high and 4,050 wide:
// rows of 漢字 (108 pixels) are 55 a page; 1.5 em (150) are 40, 2 em (200) 30; vertical lines
// 37 or, 2 em apart, 20 a page; a grid keeps its 20 lines whatever the pitch.
TEST_F(WithoutWindow, TheLinePitchSetsLinesApartButOnAGrid)
{
    const QString file = dir.filePath(QStringLiteral("short.txt"));
    std::string text;
    for (int i = 0; i < 100; ++i)
        text += "漢字\n";
    std::ofstream(file.toStdString(), std::ios::binary) << text;
    struct Case {
        QStringList options;
        int pages;
    };
    const Case cases[] = {
        {{}, 2},
        {{"--line-pitch", "1.5"}, 3},
        {{"--line-pitch", "2"}, 4},
        {{"--typeset"}, 3},
        {{"--typeset", "--line-pitch", "1"}, 2},
        {{"--vertical"}, 3},
        {{"--vertical", "--line-pitch", "2"}, 5},
        {{"--grid", "20x20", "--line-pitch", "3"}, 5},
    };
    for (const Case& c : cases) {
        const Result result = RunKamiview(QStringList{"--count", file} + c.options);
        EXPECT_EQ(result.Out, QStringLiteral("%1 %1 %2\n").arg(c.pages).arg(file)) << c.options.join(' ').toStdString();
    }
}

TEST_F(WithoutWindow, PrintGoesToTheDefaultPrinterWithItsCopies)
{
    const int before = LastJobId();
    const Result result = RunKamiview({"--print", Lines(3), "--copies", "2"});
    ASSERT_EQ(result.Status, 0) << result.Err.toStdString();
    const PrintedJob job = WaitForJobAfter(before, "KV600");
    ASSERT_EQ(job.State, IPP_JSTATE_COMPLETED) << "job " << job.Id;
    EXPECT_EQ(PdfPageCount(job.Output), 2);
    EXPECT_TRUE(PdfText(job.Output).contains(QStringLiteral("L3")));
}

TEST_F(WithoutWindow, ReportOnStandardOutput)
{
    const Result result = RunKamiview({"--report"});
    ASSERT_EQ(result.Status, 0) << result.Err.toStdString();
    const QStringList lines = result.Out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 36);
    EXPECT_EQ(lines[0], QStringLiteral("印刷可能領域のサイズ"));
    EXPECT_EQ(lines[1], QStringLiteral("  4758×6817 pixel"));
    EXPECT_FALSE(result.Out.contains('\r'));
}

TEST_F(WithoutWindow, FailuresExitWithTheWindowsMessage)
{
    const QString missing = dir.filePath(QStringLiteral("missing.txt"));
    const Result unreadable = RunKamiview({"--print", missing});
    EXPECT_EQ(unreadable.Status, 1);
    EXPECT_TRUE(unreadable.Err.contains(QStringLiteral("ファイル %1 は開けません").arg(missing))) << unreadable.Err.toStdString();

    const Result bad = RunKamiview({"--copies", "many", "--print", missing});
    EXPECT_EQ(bad.Status, 2);
    EXPECT_EQ(bad.Err.count('\n'), 1) << bad.Err.toStdString();

    EXPECT_EQ(RunKamiview({"--help"}).Status, 0);
    const Result withQtOptions = RunKamiview({"-platform", "offscreen", "--report", "-style", "fusion"});
    EXPECT_EQ(withQtOptions.Status, 0) << withQtOptions.Err.toStdString();
    EXPECT_TRUE(withQtOptions.Out.startsWith(QStringLiteral("印刷可能領域のサイズ")));
    EXPECT_TRUE(RunKamiview({"--version"}).Out.startsWith(QStringLiteral("kamiview ")));
}

TEST_F(WithoutWindow, AFileWithoutReadPermissionIsAMessage)
{
    // Root reads every file: as root, the program runs as nobody for this, from a copy in a
    // folder that nobody may enter (the build folder may lie in one that it may not).
    const bool root = geteuid() == 0;
    const passwd* nobody = getpwnam("nobody");
    if (root && (!QFile::exists(QStringLiteral("/usr/sbin/runuser")) || !nobody))
        GTEST_SKIP() << "runuser or the user nobody is missing";
    QTemporaryDir shared(QStringLiteral("/tmp/kamiview-unreadable-XXXXXX"));
    const QFileDevice::Permissions everyoneEnters = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                                    QFileDevice::ReadOther | QFileDevice::ExeOther;
    QFile::setPermissions(shared.path(), everyoneEnters);
    const QString program = shared.filePath(QStringLiteral("kamiview"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(KAMIVIEW_BINARY), program));
    QFile::setPermissions(program, everyoneEnters);
    const QString runtime = shared.filePath(QStringLiteral("runtime"));
    ASSERT_TRUE(QDir().mkdir(runtime));
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner); // as Qt wants it
    if (root) {
        ASSERT_EQ(chown(runtime.toLocal8Bit().constData(), nobody->pw_uid, nobody->pw_gid), 0);
    }
    const QString locked = shared.filePath(QStringLiteral("locked.txt"));
    {
        QFile file(locked);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("secret\n");
    }
    QFile::setPermissions(locked, QFileDevice::Permissions());
    const QString readable = shared.filePath(QStringLiteral("readable.txt"));
    {
        QFile file(readable);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("public\n");
    }
    QFile::setPermissions(readable, everyoneEnters);
    auto run = [&](const QStringList& files) {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        process.setProcessEnvironment(environment);
        // The PDF goes where the program's user may write.
        const QStringList arguments = QStringList{QStringLiteral("--pdf"), QDir(runtime).filePath(QStringLiteral("out.pdf"))} + files;
        if (root)
            process.start(QStringLiteral("/usr/sbin/runuser"), QStringList{QStringLiteral("-u"), QStringLiteral("nobody"), QStringLiteral("--"), program} + arguments);
        else
            process.start(program, arguments);
        EXPECT_TRUE(process.waitForFinished(60000));
        return std::make_pair(process.exitCode(), QString::fromUtf8(process.readAllStandardError()));
    };
    const auto [status, err] = run({locked});
    EXPECT_EQ(status, 1) << err.toStdString();
    // The system's reason follows, in the locale's language ("Permission denied", "許可がありません").
    const QString cannot = QStringLiteral("ファイル %1 は開けません: ").arg(locked);
    EXPECT_TRUE(err.contains(cannot) && !err.section(cannot, 1).trimmed().isEmpty()) << err.toStdString();
    // In a job of several files, the one that cannot be read is left out and the others print.
    const auto [jobStatus, jobErr] = run({locked, readable});
    EXPECT_EQ(jobStatus, 1) << jobErr.toStdString();
    EXPECT_TRUE(jobErr.contains(cannot)) << jobErr.toStdString();
    EXPECT_TRUE(PdfText(Path(QDir(runtime).filePath(QStringLiteral("out.pdf")))).contains(QStringLiteral("public")));
}

TEST_F(WithoutWindow, ADeviceIsRefusedAtOnce)
{
    for (const char* device : {"/dev/zero", "/dev/urandom", "/dev/null"}) {
        const Result result = RunKamiview({"--pdf", dir.filePath(QStringLiteral("device.pdf")), device});
        EXPECT_EQ(result.Status, 1) << device;
        EXPECT_TRUE(result.Err.contains(QStringLiteral("ファイル %1 は開けません").arg(QString::fromLatin1(device)))) << result.Err.toStdString();
    }
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("device.pdf"))));
}

TEST_F(WithoutWindow, APipeIsReadToItsEnd)
{
    // A FIFO: the program waits for its writer, then reads to the end.
    const QString fifo = dir.filePath(QStringLiteral("fifo"));
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QProcess writer;
    writer.start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("printf 'L1\\nL2\\n' > \"$0\""), fifo});
    EXPECT_TRUE(PdfText(Pdf(fifo)).contains(QStringLiteral("L2")));
    EXPECT_TRUE(writer.waitForFinished(10000));

    // Standard input from a pipe, named as /dev/stdin.
    QProcess program;
    program.start(QStringLiteral(KAMIVIEW_BINARY), {QStringLiteral("--pdf"), dir.filePath(QStringLiteral("stdin.pdf")), QStringLiteral("/dev/stdin")});
    program.write("from a pipe\n");
    program.closeWriteChannel();
    ASSERT_TRUE(program.waitForFinished(60000));
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    EXPECT_TRUE(PdfText(Path(dir.filePath(QStringLiteral("stdin.pdf")))).contains(QStringLiteral("from a pipe")));
}

TEST_F(WithoutWindow, APdfOntoItsOwnInputIsRefusedAndTheInputKept)
{
    const QString input = Lines(3);
    const QString symbolic = dir.filePath(QStringLiteral("symbolic.pdf"));
    const QString hard = dir.filePath(QStringLiteral("hard.pdf"));
    ASSERT_TRUE(QFile::link(input, symbolic));
    ASSERT_EQ(link(QFile::encodeName(input).constData(), QFile::encodeName(hard).constData()), 0);
    for (const QString& output : {input, symbolic, hard}) {
        const Result result = RunKamiview({"--pdf", output, input});
        EXPECT_EQ(result.Status, 1) << output.toStdString();
        EXPECT_TRUE(result.Err.contains(QStringLiteral("PDF ファイル %1 は印刷するファイルと同じです").arg(output))) << result.Err.toStdString();
        QFile file(input);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), "L1\nL2\nL3\n") << output.toStdString();
    }
    // Standard input redirected from the output file.
    QProcess process;
    process.setStandardInputFile(input);
    process.start(QStringLiteral(KAMIVIEW_BINARY), {"--pdf", input, "-"});
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 1);
    EXPECT_TRUE(process.readAllStandardError().contains("は印刷するファイルと同じです"));
    QFile file(input);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "L1\nL2\nL3\n");
}

TEST_F(WithoutWindow, WithoutADefaultPrinterPrintingSaysSo)
{
    ScopedCupsServer server("cli-nodefault", "--no-default");
    ASSERT_TRUE(server.Started());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("CUPS_SERVER"), QString::fromStdString(server.Socket()));
    environment.insert(QStringLiteral("CUPS_SERVERROOT"), QString::fromStdString(server.ClientRoot()));
    const Result result = RunKamiview({"--print", Fixture("japanese-sjis.txt")}, environment);
    EXPECT_EQ(result.Status, 1);
    EXPECT_TRUE(result.Err.contains(QStringLiteral("デフォルト プリンタが存在しません"))) << result.Err.toStdString();
}

// A server that is down, or that takes the connection and does not answer (stopped), is said as
// what it is, within the one answer limit, and every mode fails.
TEST_F(WithoutWindow, CupsThatCannotBeReachedIsSaid)
{
    ScopedCupsServer server("cli-unreachable");
    ASSERT_TRUE(server.Started());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("CUPS_SERVER"), QString::fromStdString(server.Socket()));
    environment.insert(QStringLiteral("CUPS_SERVERROOT"), QString::fromStdString(server.ClientRoot()));
    const QString file = Lines(3);
    const QList<QStringList> modes = {{"--list-printers"}, {"--count", file}, {"--print", file}, {"--report"}};
    std::ifstream pidFile(TestCupsDir() + "-cli-unreachable/cupsd.pid");
    pid_t pid = 0;
    pidFile >> pid;
    ASSERT_GT(pid, 0);
    ASSERT_EQ(kill(pid, SIGSTOP), 0);
    for (const QStringList& mode : modes) {
        const Result result = RunKamiview(mode, environment);
        EXPECT_EQ(result.Status, 1) << mode.front().toStdString();
        EXPECT_EQ(result.Err, QStringLiteral("kamiview: CUPS に接続できません (%1): 5 秒のうちに応答がありません\n")
                                  .arg(QString::fromStdString(server.Socket())))
            << mode.front().toStdString();
    }
    kill(pid, SIGCONT);
    server.Stop();
    for (const QStringList& mode : modes) {
        const Result result = RunKamiview(mode, environment);
        EXPECT_EQ(result.Status, 1) << mode.front().toStdString();
        EXPECT_EQ(result.Err, QStringLiteral("kamiview: CUPS に接続できません (%1)\n").arg(QString::fromStdString(server.Socket())))
            << mode.front().toStdString();
    }
}

// -P picks the queue, and --print says which job it made, as lp does.
TEST_F(WithoutWindow, PrintOnTheChosenPrinterNamesItsJob)
{
    const int before = LastJobId();
    const Result result = RunKamiview({"--print", Lines(3), "-P", "KV300"});
    ASSERT_EQ(result.Status, 0) << result.Err.toStdString();
    const PrintedJob job = WaitForJobAfter(before, "KV300");
    ASSERT_EQ(job.State, IPP_JSTATE_COMPLETED) << "job " << job.Id;
    EXPECT_EQ(result.Out, QStringLiteral("request id is KV300-%1 (1 file(s))\n").arg(job.Id));
    // US Letter, 612 x 792 points.
    EXPECT_TRUE(PdfInfo(job.Output, QStringLiteral("Page size")).startsWith(QStringLiteral("612 x 792 pts"))) << job.Output;

    const Result unknown = RunKamiview({"--print", Lines(3), "-P", "NoSuchQueue"});
    EXPECT_EQ(unknown.Status, 1);
    EXPECT_EQ(unknown.Err, QStringLiteral("kamiview: プリンタ NoSuchQueue はありません\n"));
    EXPECT_EQ(LastJobId(), job.Id);
}

// --title names the files in the header (and a template's %f) and names the job, as enscript's
// -t does; the file's own name is nowhere.
TEST_F(WithoutWindow, TitleNamesTheHeaderAndTheJob)
{
    const QString file = Lines(3);
    const std::filesystem::path pdf = Pdf(file, {"--title", "週報 2027"});
    EXPECT_TRUE(PdfText(pdf).contains(QStringLiteral("週報 2027"))) << PdfText(pdf).toStdString();
    EXPECT_FALSE(PdfText(pdf).contains(QStringLiteral("lines-3"))) << PdfText(pdf).toStdString();
    EXPECT_EQ(PdfInfo(pdf, QStringLiteral("Title")), QStringLiteral("週報 2027"));
    EXPECT_TRUE(PdfText(Pdf(file, {"--title=memo", "--header", "[%f]"})).contains(QStringLiteral("[memo]")));

    const int before = LastJobId();
    const Result printed = RunKamiview({"--print", file, Lines(4), "--title", "週報"});
    ASSERT_EQ(printed.Status, 0) << printed.Err.toStdString();
    const PrintedJob job = WaitForJobAfter(before, "KV600");
    EXPECT_EQ(JobAttribute(job.Id, "job-name"), "週報");
}

// The report of the chosen printer with the chosen options: KV300 is Letter at 300 dpi, 2550 x
// 3300 pixels; turned, 3300 x 2550.
TEST_F(WithoutWindow, ReportOfTheChosenPrinterAndPaper)
{
    const Result letter = RunKamiview({"--report", "-P", "KV300"});
    ASSERT_EQ(letter.Status, 0) << letter.Err.toStdString();
    EXPECT_TRUE(letter.Out.contains(QStringLiteral("紙サイズ\n  2550×3300 pixel"))) << letter.Out.toStdString();
    const Result turned = RunKamiview({"--report", "-P", "KV300", "--landscape"});
    EXPECT_TRUE(turned.Out.contains(QStringLiteral("紙サイズ\n  3300×2550 pixel"))) << turned.Out.toStdString();
}

// FILE - is standard input, --pdf - standard output.
TEST_F(WithoutWindow, StandardInputToStandardOutput)
{
    QProcess program;
    program.setStandardInputFile(Lines(3));
    program.start(QStringLiteral(KAMIVIEW_BINARY), {QStringLiteral("--pdf"), QStringLiteral("-"), QStringLiteral("-")});
    ASSERT_TRUE(program.waitForFinished(60000));
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    const QByteArray pdf = program.readAllStandardOutput();
    EXPECT_TRUE(pdf.startsWith("%PDF-")) << pdf.left(40).toStdString();
    const QString path = dir.filePath(QStringLiteral("from-stdout.pdf"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(pdf);
    file.close();
    const QString text = PdfText(Path(path));
    EXPECT_TRUE(text.contains(QStringLiteral("L3"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("標準入力"))) << text.toStdString();
}

// Output that cannot be written (a full disk behind standard output) is a failure with its
// reason, never a success; the report, the counts, the printer list and a PDF alike.
TEST_F(WithoutWindow, StandardOutputThatCannotBeWrittenIsAFailure)
{
    const QString page = Lines(3);
    const struct {
        QStringList Arguments;
        QString Message;
    } cases[] = {
        {{"--report"}, QStringLiteral("kamiview: 標準出力に書き込めません: ")},
        {{"--count", page}, QStringLiteral("kamiview: 標準出力に書き込めません: ")},
        {{"--list-printers"}, QStringLiteral("kamiview: 標準出力に書き込めません: ")},
        {{"--pdf", "-", page}, QStringLiteral("kamiview: 印刷用の PDF ファイルに書き込めません: 標準出力 (")},
    };
    for (const auto& [arguments, message] : cases) {
        QProcess program;
        program.setStandardOutputFile(QStringLiteral("/dev/full"));
        program.start(QStringLiteral(KAMIVIEW_BINARY), arguments);
        ASSERT_TRUE(program.waitForFinished(60000));
        const QString errors = QString::fromUtf8(program.readAllStandardError());
        EXPECT_EQ(program.exitCode(), 1) << arguments.join(' ').toStdString();
        // Said once: the PDF's own failure is not followed by standard output's.
        EXPECT_EQ(errors.count(QStringLiteral("書き込めません")), 1) << errors.toStdString();
        EXPECT_TRUE(errors.contains(message)) << errors.toStdString();
    }
}

// A socket address that takes no connection: a listener whose backlog is full, so that a
// connection attempt waits until its own time limit.
class SilentAddress {
public:
    SilentAddress()
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        socklen_t length = sizeof address;
        if (bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 || listen(listener_, 0) != 0 ||
            getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        port_ = ntohs(address.sin_port);
        for (int& client : clients_) {
            client = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            connect(client, reinterpret_cast<sockaddr*>(&address), length);
        }
    }
    ~SilentAddress()
    {
        for (int client : clients_)
            close(client);
        close(listener_);
    }
    SilentAddress(const SilentAddress&) = delete;
    SilentAddress& operator=(const SilentAddress&) = delete;
    int Port() const { return port_; }

private:
    int listener_ = -1;
    int clients_[3] = {-1, -1, -1};
    int port_ = 0;
};

// Every queue with its paper, printable area and resolution, the default first and marked; a
// printer that does not answer within a few seconds (a queue without a driver, its figures only
// the printer knows, in front of an address that takes no connection) is listed as such, and
// one that cannot be reached says so.
TEST_F(WithoutWindow, ListPrintersWithTheirPaper)
{
    SilentAddress address;
    ASSERT_GT(address.Port(), 0);
    ScopedQueue silent("KVSilent", "-v socket://127.0.0.1:" + std::to_string(address.Port()));
    ScopedQueue unreachable("KVUnreachable", "-v socket://127.0.0.1:1");
    ASSERT_TRUE(silent.Created() && unreachable.Created());
    const Result result = RunKamiview({"--list-printers"});
    ASSERT_EQ(result.Status, 0) << result.Err.toStdString();
    const QStringList lines = result.Out.split('\n', Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 4) << result.Out.toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("KV600 (既定のプリンタ)"));
    // A4 at 600 dpi is 4958 x 7017 pixels, 209.89 x 297.05 mm; 12-point borders are 100 pixels,
    // 4.23 mm, leaving 4758 x 6817 pixels, 201.42 x 288.59 mm.
    EXPECT_EQ(lines[1].toStdString(), "  用紙 iso_a4_210x297mm 209.89×297.05 mm, 印刷可能領域 201.42×288.59 mm "
                                      "(余白 左 4.23, 上 4.23, 右 4.23, 下 4.23 mm), 600×600 dpi");
    const qsizetype letter = lines.indexOf(QStringLiteral("KV300"));
    ASSERT_GE(letter, 0) << result.Out.toStdString();
    EXPECT_TRUE(lines[letter + 1].startsWith(QStringLiteral("  用紙 na_letter_8.5x11in 215.90×279.40 mm"))) << lines[letter + 1].toStdString();
    EXPECT_TRUE(lines[letter + 1].endsWith(QStringLiteral("300×300 dpi"))) << lines[letter + 1].toStdString();
    const qsizetype silentAt = lines.indexOf(QStringLiteral("KVSilent"));
    ASSERT_GE(silentAt, 0) << result.Out.toStdString();
    EXPECT_EQ(lines[silentAt + 1].toStdString(), "  応答がありません");
    const qsizetype unreachableAt = lines.indexOf(QStringLiteral("KVUnreachable"));
    ASSERT_GE(unreachableAt, 0) << result.Out.toStdString();
    EXPECT_EQ(lines[unreachableAt + 1].toStdString(), "  プリンタ KVUnreachable に接続できません");
}

// The window's saved settings are the window's: printing, the PDF and the report never read them.
TEST_F(WithoutWindow, SavedSettingsAreNeverRead)
{
    const QString text = Lines(200);
    const std::filesystem::path before = Pdf(text);
    const Result reportBefore = RunKamiview({QStringLiteral("--report")});
    SavedSettings saved;
    saved.Layout[PartitionChoice] = 4;
    saved.Printer = "KV300";
    saved.Landscape = true;
    saved.Layout[ZoomChoice] = 50;
    WriteSavedSettings(saved);
    ASSERT_TRUE(QFileInfo::exists(SavedSettingsPath()));

    const std::filesystem::path after = Pdf(text);
    const Result reportAfter = RunKamiview({QStringLiteral("--report")});
    DeleteSavedSettings();
    EXPECT_EQ(PdfPageCount(after), PdfPageCount(before));
    EXPECT_EQ(PdfInfo(after, QStringLiteral("Page size")), PdfInfo(before, QStringLiteral("Page size")));
    EXPECT_EQ(reportAfter.Out, reportBefore.Out);
}

namespace {

// What pdftotext reads on one page, its lines joined by spaces.
QString PageText(const std::filesystem::path& pdf, int page)
{
    const QString number = QString::number(page);
    return RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-f"), number, QStringLiteral("-l"), number,
                                                 QString::fromStdString(pdf.string()), QStringLiteral("-")})
        .simplified();
}

} // namespace

// Three files in three encodings are one PDF: each from a new sheet with its own header, read in
// its own encoding, and an outline entry each; the copies are of the whole job, and on both sides
// each file starts on a front.
TEST_F(WithoutWindow, SeveralFilesAreOneJob)
{
    auto write = [&](const char* name, const char* utf8, const char* encoding) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        const QByteArray bytes = encoding ? QByteArray::fromStdString(CodePage::Named(encoding).FromUtf8(utf8)) : QByteArray(utf8);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    };
    const QString a = write("a.txt", "いろはにほへと、ちりぬるを。\r\n", "Shift_JIS");
    const QString b = write("b.txt", "わかよたれそ、つねならむ。うゐのおくやま。\n", "EUC-JP");
    const QString c = write("c.txt", "けふこえて、あさきゆめみし。\n", nullptr);
    const QString pdf = dir.filePath(QStringLiteral("files.pdf"));
    const Result result = RunKamiview({"--pdf", pdf, a, b, c});
    ASSERT_EQ(result.Status, 0) << result.Err.toStdString();
    ASSERT_EQ(PdfPageCount(Path(pdf)), 3);
    const QStringList names = {a, b, c};
    const QStringList texts = {QStringLiteral("いろはにほへと、ちりぬるを。"), QStringLiteral("わかよたれそ、つねならむ。うゐのおくやま。"),
                               QStringLiteral("けふこえて、あさきゆめみし。")};
    for (int i = 0; i < 3; ++i) {
        const QString page = PageText(Path(pdf), i + 1);
        EXPECT_TRUE(page.contains(QFileInfo(names[i]).fileName())) << page.toStdString();
        EXPECT_TRUE(page.contains(texts[i])) << page.toStdString();
        EXPECT_TRUE(page.contains(QStringLiteral("-1-"))) << page.toStdString(); // each file's own page numbers
    }
    const QString outline = RunTool(QStringLiteral("qpdf"), {QStringLiteral("--json"), QStringLiteral("--json-key=outlines"), pdf});
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(outline.contains(QStringLiteral("\"title\": \"%1\"").arg(names[i]))) << outline.toStdString();
        EXPECT_TRUE(outline.contains(QStringLiteral("\"destpageposfrom1\": %1").arg(i + 1))) << outline.toStdString();
    }

    // Two copies of a one-sheet file and a two-sheet file, collated: a b b a b b.  On both sides
    // the second file starts on a front, after a blank back: a - b b a - b b.
    const QString twoSheets = Lines(90);
    const QString copies = dir.filePath(QStringLiteral("copies.pdf"));
    ASSERT_EQ(RunKamiview({"--pdf", copies, a, twoSheets, "--copies", "2"}).Status, 0);
    EXPECT_EQ(PdfPageCount(Path(copies)), 6);
    // A bookmark a file, not a file and a copy.
    const QString copiesOutline = RunTool(QStringLiteral("qpdf"), {QStringLiteral("--json"), QStringLiteral("--json-key=outlines"), copies});
    EXPECT_EQ(copiesOutline.count(QStringLiteral("\"title\":")), 2) << copiesOutline.toStdString();
    EXPECT_TRUE(PageText(Path(copies), 4).contains(texts[0]));
    EXPECT_TRUE(PageText(Path(copies), 6).contains(QStringLiteral("L90")));
    const QString sides = dir.filePath(QStringLiteral("sides.pdf"));
    ASSERT_EQ(RunKamiview({"--pdf", sides, a, twoSheets, "--copies", "2", "-o", "sides=two-sided-long-edge"}).Status, 0);
    EXPECT_EQ(PdfPageCount(Path(sides)), 8);
    EXPECT_TRUE(PageText(Path(sides), 2).isEmpty());
    EXPECT_TRUE(PageText(Path(sides), 3).contains(QStringLiteral("L1 ")));
    EXPECT_TRUE(PageText(Path(sides), 5).contains(texts[0]));
    EXPECT_TRUE(PageText(Path(sides), 6).isEmpty());
}

// --count writes PAGES SHEETS FILE for each file and a total, and prints nothing.
TEST_F(WithoutWindow, CountSaysThePagesAndSheetsOfEachFile)
{
    const QString twoPages = Lines(90);
    const QString onePage = Lines(3);
    const Result result = RunKamiview({"--count", twoPages, onePage});
    ASSERT_EQ(result.Status, 0) << result.Err.toStdString();
    EXPECT_EQ(result.Out, QStringLiteral("2 2 %1\n1 1 %2\n3 3 total\n").arg(twoPages, onePage));
    EXPECT_EQ(RunKamiview({"--count", twoPages, "--columns", "2"}).Out, QStringLiteral("2 1 %1\n").arg(twoPages));
    // A form feed ends the page only with --form-feed.
    const QString listing = dir.filePath(QStringLiteral("listing.txt"));
    std::ofstream(listing.toStdString(), std::ios::binary) << "first page\n\fsecond page\n";
    EXPECT_EQ(RunKamiview({"--count", listing}).Out, QStringLiteral("1 1 %1\n").arg(listing));
    EXPECT_EQ(RunKamiview({"--count", listing, "--form-feed"}).Out, QStringLiteral("2 2 %1\n").arg(listing));
}

// A zero byte cuts the text, and every mode that reads the file says where and what is left out.
TEST_F(WithoutWindow, AZeroByteCutIsSaid)
{
    std::string text = "line 1\nline";
    text += '\0';
    text += " 2\n";
    for (int line = 3; line <= 102; ++line)
        text += "line " + std::to_string(line) + "\n";
    const QString cut = dir.filePath(QStringLiteral("cut.txt"));
    std::ofstream(cut.toStdString(), std::ios::binary) << text;
    const QString said = QStringLiteral("kamiview: %1: 2 行目の NUL で切れています (後の 100 行は読み込まれていません)\n").arg(cut);
    const Result counted = RunKamiview({"--count", cut});
    EXPECT_EQ(counted.Status, 0);
    EXPECT_EQ(counted.Out, QStringLiteral("1 1 %1\n").arg(cut));
    EXPECT_EQ(counted.Err, said);
    const Result printed = RunKamiview({"--pdf", dir.filePath(QStringLiteral("cut.pdf")), cut});
    EXPECT_EQ(printed.Status, 0);
    EXPECT_EQ(printed.Err, said);
    EXPECT_EQ(RunKamiview({"--count", Lines(3)}).Err, QString());
}

// A resolution or scaling outside what printers have is a message and a failure, never a crash or
// figures that overflow.
TEST_F(WithoutWindow, FiguresOutsideWhatPrintersHaveAreSaid)
{
    const QString file = Lines(3);
    struct Case {
        const char* option;
        const char* said;
    };
    const Case cases[] = {
        {"printer-resolution=1000000dpi", "の解像度は扱えません (10 から 10000 dpi まで)"},
        {"printer-resolution=2147483647dpi", "の解像度は扱えません"},
        {"printer-resolution=99999999999999999999dpi", "の解像度は扱えません"},
        {"Resolution=5dpi", "の解像度は扱えません"},
        {"printer-resolution=-5dpi", "を読めません"},
        {"scaling=99999", "の拡大率 (scaling) 99999 は扱えません (1 から 800 % まで)"},
        {"scaling=0", "は扱えません"},
    };
    for (const Case& c : cases) {
        for (const QStringList& mode : {QStringList{"--count", file}, QStringList{"--report"}}) {
            const Result result = RunKamiview(mode + QStringList{"-o", c.option});
            EXPECT_EQ(result.Status, 1) << mode.front().toStdString() << " " << c.option;
            EXPECT_TRUE(result.Err.contains(QString::fromUtf8(c.said))) << c.option << ": " << result.Err.toStdString();
        }
    }
    EXPECT_EQ(RunKamiview({"--count", file, "-o", "printer-resolution=10000dpi"}).Status, 0);
}

// -o page-ranges is done by the layout: the PDF and the print have those sheets alone, counted
// across the job's files, and CUPS is not asked to cut them again.  Options with which CUPS
// would change the sheets after the layout are refused, naming what to use.
TEST_F(WithoutWindow, SheetOptionsAreDoneByTheLayoutOrRefused)
{
    const QString four = Lines(200); // four sheets of 55 lines
    const std::filesystem::path two = Pdf(four, {"-o", "page-ranges=2-3"});
    EXPECT_EQ(PdfInfo(two, QStringLiteral("Pages")), QStringLiteral("2"));
    EXPECT_TRUE(PageText(two, 1).contains(QStringLiteral("-2-"))) << PageText(two, 1).toStdString();
    EXPECT_TRUE(PageText(two, 2).contains(QStringLiteral("-3-"))) << PageText(two, 2).toStdString();
    // The ranges are of each copy, as lp applies them.
    const std::filesystem::path copies = Pdf(four, {"-o", "page-ranges=2-3", "--copies", "2"});
    EXPECT_EQ(PdfInfo(copies, QStringLiteral("Pages")), QStringLiteral("4"));
    for (int page = 1; page <= 4; ++page)
        EXPECT_TRUE(PageText(copies, page).contains(page % 2 == 1 ? QStringLiteral("-2-") : QStringLiteral("-3-"))) << page;
    const std::filesystem::path twoFilesTwice = Path(dir.filePath(QStringLiteral("twice.pdf")));
    ASSERT_EQ(RunKamiview({"--pdf", QString::fromStdString(twoFilesTwice.string()), Lines(90), four, "-o", "page-ranges=2-3",
                           "--copies", "2"}).Status, 0);
    EXPECT_EQ(PdfInfo(twoFilesTwice, QStringLiteral("Pages")), QStringLiteral("4"));
    // Two files of two sheets each: the job's sheets 2 and 3 are the first file's second and the
    // second file's first.
    const std::filesystem::path across = Path(dir.filePath(QStringLiteral("across.pdf")));
    const QString second = dir.filePath(QStringLiteral("second.txt"));
    ASSERT_TRUE(QFile::copy(Lines(90), second));
    ASSERT_EQ(RunKamiview({"--pdf", QString::fromStdString(across.string()), Lines(90), second, "-o", "page-ranges=2-3"}).Status, 0);
    EXPECT_EQ(PdfInfo(across, QStringLiteral("Pages")), QStringLiteral("2"));
    EXPECT_TRUE(PageText(across, 1).contains(QStringLiteral("lines-90.txt")));
    EXPECT_TRUE(PageText(across, 1).contains(QStringLiteral("-2-")));
    EXPECT_TRUE(PageText(across, 2).contains(QStringLiteral("second.txt")));
    EXPECT_TRUE(PageText(across, 2).contains(QStringLiteral("-1-")));

    const Result none = RunKamiview({"--pdf", dir.filePath(QStringLiteral("none.pdf")), four, "-o", "page-ranges=9-"});
    EXPECT_EQ(none.Status, 1);
    EXPECT_TRUE(none.Err.contains(QStringLiteral("page-ranges=9- に当たるシートがありません (4 枚のジョブです)"))) << none.Err.toStdString();
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("none.pdf"))));

    const int before = LastJobId();
    ASSERT_EQ(RunKamiview({"--print", four, "-o", "page-ranges=2-3"}).Status, 0);
    const PrintedJob job = WaitForJobAfter(before, "KV600");
    EXPECT_EQ(PdfInfo(job.Output, QStringLiteral("Pages")), QStringLiteral("2"));
    EXPECT_EQ(JobAttribute(job.Id, "page-ranges"), "");

    for (const char* option : {"number-up=2", "number-up-layout=btlr", "page-border=single", "fit-to-page", "print-scaling=fit",
                               "natural-scaling=50", "position=center", "mirror", "page-set=odd", "page-ranges=3-1"}) {
        const Result refused = RunKamiview({"--pdf", dir.filePath(QStringLiteral("refused.pdf")), four, "-o", option});
        EXPECT_EQ(refused.Status, 2) << option;
        const QString name = QString::fromLatin1(option).section(QLatin1Char('='), 0, 0);
        EXPECT_TRUE(refused.Err.startsWith(QStringLiteral("kamiview: -o %1: ").arg(name))) << refused.Err.toStdString();
    }
}

// A file name with a terminal's escape sequences and a line break is written escaped, as ls writes
// it, on standard output and standard error alike, so that --count's lines stay lines; the PDF's
// title and bookmarks show blanks for them.
TEST_F(WithoutWindow, ControlCharactersInNamesAreEscaped)
{
    const QString name = dir.filePath(QStringLiteral("a\x1B]0;owned\x07" "b\nc\x1B[31m.txt"));
    std::ofstream(name.toStdString(), std::ios::binary) << "L1\n";
    const QString escaped = dir.filePath(QStringLiteral("a\\033]0;owned\\ab\\nc\\033[31m.txt"));
    const Result counted = RunKamiview({"--count", name});
    EXPECT_EQ(counted.Out, QStringLiteral("1 1 %1\n").arg(escaped));
    const QString empty = dir.filePath(QStringLiteral("\x1B[2Jempty.txt"));
    std::ofstream(empty.toStdString(), std::ios::binary) << "";
    const Result printed = RunKamiview({"--pdf", dir.filePath(QStringLiteral("names.pdf")), name, empty});
    EXPECT_EQ(printed.Err, QStringLiteral("kamiview: %1 has nothing to print\n").arg(dir.filePath(QStringLiteral("\\033[2Jempty.txt"))));
    const QString title = PdfInfo(Path(dir.filePath(QStringLiteral("names.pdf"))), QStringLiteral("Title"));
    EXPECT_EQ(title, QStringLiteral("a ]0;owned b c [31m.txt"));
}

// A page too small for one character is said as such, by every mode, and fails.
TEST_F(WithoutWindow, APageTooSmallForOneCharacterIsSaid)
{
    const QString japanese = dir.filePath(QStringLiteral("narrow.txt"));
    std::ofstream(japanese.toStdString(), std::ios::binary) << "漢字の行\n";
    for (const QStringList& mode : {QStringList{"--count"}, QStringList{"--pdf", dir.filePath(QStringLiteral("narrow.pdf"))}}) {
        const Result result = RunKamiview(mode + QStringList{japanese, "--columns", "32", "--line-numbers", "5"});
        EXPECT_EQ(result.Status, 1) << mode.front().toStdString();
        EXPECT_TRUE(result.Err.contains(QStringLiteral("が小さすぎて 1 文字も入りません"))) << result.Err.toStdString();
    }
}

// --check lists what no face has, with its place, and exits with 3; Japanese alone exits with 0.
// Printing such a file says how many there are.
TEST_F(WithoutWindow, CheckListsTheCharactersNoFaceHas)
{
    const QString thai = dir.filePath(QStringLiteral("thai.txt"));
    const QString japanese = dir.filePath(QStringLiteral("japanese.txt"));
    const std::vector<char32_t> none = CodePointsNoFaceHas(3);
    std::ofstream(thai.toStdString(), std::ios::binary)
        << "タイ語\nは " + Utf8Of(none[0]) + Utf8Of(none[1]) + Utf8Of(none[2]) + " です 😀\n";
    std::ofstream(japanese.toStdString(), std::ios::binary) << "日本語だけ 😀\n";
    const Result listed = RunKamiview({"--check", japanese, thai});
    EXPECT_EQ(listed.Status, 3) << listed.Err.toStdString();
    QString expected;
    for (int i = 0; i < 3; ++i)
        expected += QStringLiteral("%1:2:%2: U+%3 %4\n")
                        .arg(thai)
                        .arg(i + 3)
                        .arg(QString::number(static_cast<unsigned>(none[i]), 16).toUpper().rightJustified(4, QLatin1Char('0')))
                        .arg(QString::fromStdString(Utf8Of(none[i])));
    EXPECT_EQ(listed.Out, expected);
    EXPECT_EQ(RunKamiview({"--check", japanese}).Status, 0);
    const Result printed = RunKamiview({"--pdf", dir.filePath(QStringLiteral("thai.pdf")), thai});
    EXPECT_EQ(printed.Status, 0);
    EXPECT_TRUE(printed.Err.contains(QStringLiteral("thai.txt: 3 character(s)"))) << printed.Err.toStdString();
}

// A header template read back from the PDF: the file's name on the left margin, "page N of M"
// centred on the paper, the file's modification time (set here) ending at the right margin; a
// footer template under each page.
TEST_F(WithoutWindow, HeaderAndFooterTemplates)
{
    const QString file = Lines(90); // two pages
    QFile touched(file);
    ASSERT_TRUE(touched.open(QIODevice::ReadWrite));
    ASSERT_TRUE(touched.setFileTime(QDateTime(QDate(2025, 3, 4), QTime(5, 6, 7)), QFileDevice::FileModificationTime));
    touched.close();
    const auto pdf = Pdf(file, {"--header", "%f\tpage %p of %P\t%m{%Y-%m-%d}", "--footer", "%p/%P"});
    const std::vector<PdfWord> words = PdfWords(pdf);
    auto onPage = [&](int page, const QString& text) {
        for (const PdfWord& word : words) {
            if (word.Page == page && word.Text == text)
                return word;
        }
        ADD_FAILURE() << text.toStdString() << " is not on page " << page;
        return PdfWord{};
    };
    EXPECT_NEAR(onPage(1, QFileInfo(file).fileName()).XMin, 54.72, 0.5); // the left margin, 0.76 inch
    EXPECT_NEAR(onPage(2, QStringLiteral("2025-03-04")).XMax, 595.28 - 54.72, 0.5);
    const PdfWord page = onPage(2, QStringLiteral("page"));
    const PdfWord of = onPage(2, QStringLiteral("of"));
    EXPECT_NEAR((page.XMin + onPage(2, QStringLiteral("2")).XMax) / 2, 595.28 / 2, 20.0);
    EXPECT_LT(page.XMax, of.XMin);
    EXPECT_EQ(onPage(1, QStringLiteral("1/2")).Page, 1);
    EXPECT_EQ(onPage(2, QStringLiteral("2/2")).Page, 2);
    // Without templates the header and the page numbers are as before.
    const std::vector<PdfWord> plain = PdfWords(Pdf(file));
    EXPECT_TRUE(std::any_of(plain.begin(), plain.end(), [](const PdfWord& w) { return w.Text == QStringLiteral("-2-"); }));
}
