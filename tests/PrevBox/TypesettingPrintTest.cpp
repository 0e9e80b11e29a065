// Line breaking and the character grid as they reach paper: the job's PDF for real printers of the
// private CUPS server, read back with poppler (text positions) and Ghostscript (ink), and drawn
// as the preview draws the same sheet.

#include "PrevBox/PrevBox.h"
#include "platform/printer/PdfFileBackend.h"
#include "platform/printer/Printer.h"
#include "platform/printer/PrinterChoice.h"
#include "platform/text/CodePage.h"
#include "support/Cups.h"
#include "support/InkComparison.h"
#include "support/Tools.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace {

// Jobs go into out.pdf, laid out for the printer chosen on the private CUPS server.
class TypesettingPrint : public CupsServerTest {
protected:
    void SetUp() override
    {
        CupsServerTest::SetUp();
        if (IsSkipped())
            return;
        SetPrinterBackend(std::make_unique<PdfFilePrinterBackend>(Pdf()));
    }
    void TearDown() override { SetPrinterBackend(nullptr); }

    QString Pdf() const { return folder_.filePath(QStringLiteral("out.pdf")); }

    // Prints the box's first sheet and compares poppler's drawing of the PDF with the preview's
    // drawing of the sheet; the preview is kept as build/screenshots/NAME.png.
    void ExpectThePrintIsThePreview(TPreviewBox& box, const QString& name)
    {
        box.Print(1);
        const PrinterMetrics& m = box.Metrics();
        const QSize paper(m.PaperWidth, m.PaperHeight);
        const QImage preview = PreviewOnPaper(paper, m.UnprintableLeft, m.UnprintableTop, *box.RenderSheet(1));
        const QImage printed = Rasterised(Pdf(), folder_.path(), Reader::Poppler, m.LogPixelsX, paper);
        ASSERT_EQ(printed.size(), preview.size()) << name.toStdString();
        EXPECT_LT(UnmatchedInk(preview, printed), 0.01) << name.toStdString();
        EXPECT_LT(UnmatchedInk(printed, preview), 0.01) << name.toStdString();
        QDir().mkpath(QStringLiteral(KAMIVIEW_BUILD_DIR "/screenshots"));
        preview.save(QStringLiteral(KAMIVIEW_BUILD_DIR "/screenshots/") + name + QStringLiteral(".png"));
    }

    // A box on `choice` in `font`, 12 points, with nothing in the header or footer.
    std::unique_ptr<TPreviewBox> Box(const PrinterChoice& choice, const char* font)
    {
        Printer().Choose(choice);
        auto box = std::make_unique<TPreviewBox>();
        TFont body = *box->Font();
        body.Name = font;
        body.SetSize(12);
        box->SetFont(&body);
        box->SetPrintOption(0);
        return box;
    }

    QTemporaryDir folder_;
};

QString Text(const std::vector<PdfWord>& words)
{
    QStringList texts;
    for (const PdfWord& word : words)
        texts << word.Text;
    return texts.join(' ');
}

// The words of page 1, row by row (by their top, to a tenth of a point).
std::map<long, std::vector<PdfWord>> RowsOfFirstPage(const std::vector<PdfWord>& words)
{
    std::map<long, std::vector<PdfWord>> rows;
    for (const PdfWord& word : words) {
        if (word.Page == 1)
            rows[std::lround(word.YMin * 10)].push_back(word);
    }
    return rows;
}

struct GridPaper {
    const char* name;
    PrinterChoice choice;
    int dpi;
    double columnWidth;  // points: the paper's width less the 0.76-inch side margins
    double columnHeight; // points: less the 0.76-inch top and 0.92-inch bottom margins
};

// The test printers' PPDs give A4 as 595 x 842 points, US Letter as 612 x 792; the margins take
// 109.44 across and 120.96 down.
const GridPaper GridPapers[] = {
    {"A4 at 600 dpi", {"KV600", {}}, 600, 485.56, 721.04},
    {"Letter at 600 dpi", {"KV600", {{"media", "Letter"}}}, 600, 502.56, 671.04},
    {"Letter at 300 dpi", {"KV300", {}}, 300, 502.56, 671.04},
    {"A4 at 300 dpi", {"KV300", {{"media", "A4"}}}, 300, 485.56, 721.04},
};

// Every page holds exactly its rows; a row of full-width characters fills the grid, centred in
// the column; a run of half-width characters and blanks takes whole cells, at least a half cell a
// character, so that the next full-width character starts on a cell, in a proportional face too.
TEST_F(TypesettingPrint, GridPagesOnEveryPaperAndResolution)
{
    for (const GridPaper& paper : GridPapers) {
        for (const GridSize grid : {GridSize{20, 20}, GridSize{40, 30}}) {
            const std::string name = std::string(paper.name) + " " + std::to_string(grid.Cells) + "x" + std::to_string(grid.Lines);
            // Row k (one line each) starts with k in full-width digits; row 2 is mixed.
            std::string text;
            for (int row = 1; row <= grid.Lines + 1; ++row) {
                std::string line;
                if (row == 2) {
                    line = "漢 i 漢 、 i";
                } else {
                    const std::string digits = std::to_string(row + 10).substr(0, 2);
                    for (char digit : digits)
                        line += std::string("\xEF\xBC") + static_cast<char>(0x90 + digit - '0'); // U+FF10 + digit
                    for (int i = 2; i < grid.Cells; ++i)
                        line += "漢";
                }
                text += line + "\r\n";
            }
            auto box = Box(paper.choice, "IPAPGothic");
            box->SetGrid(QSize(grid.Cells, grid.Lines));
            box->SetDocument(text, CodePage::Utf8());
            ASSERT_EQ(box->PageCount(), 2) << name;
            box->Print(1);

            const std::vector<PdfWord> words = PdfWords(Pdf().toStdString());
            const auto rows = RowsOfFirstPage(words);
            ASSERT_EQ(static_cast<int>(rows.size()), grid.Lines) << name;
            // The em: the smaller of the column's width over the columns and its height over the
            // rows, less at most a pixel.
            const double pixel = 72.0 / paper.dpi;
            const double em = std::min(paper.columnWidth / grid.Cells, paper.columnHeight / grid.Lines);
            const std::vector<PdfWord>& first = rows.begin()->second;
            const double left = first.front().XMin;
            const double right = first.back().XMax;
            EXPECT_NEAR((right - left) / grid.Cells, em - pixel / 2, pixel / 2 + 0.01) << name;
            // Centred: the slack on either side of the grid within a pixel of each other.
            const double columnLeft = 0.76 * 72;
            EXPECT_NEAR(left - columnLeft, columnLeft + paper.columnWidth - right, 1.5 * pixel) << name;
            // Rows a column's height over the rows apart.
            const double pitch = (rows.rbegin()->second.front().YMin - first.front().YMin) / (grid.Lines - 1);
            EXPECT_NEAR(pitch, paper.columnHeight / grid.Lines, pixel) << name;
            // 漢 at cell 0; " i " three half cells, so two cells: 漢 at cell 3; " " a cell: 、 at
            // cell 5; " i" a cell from cell 6.  Each i lies within its run's cells.
            const std::vector<PdfWord>& mixed = std::next(rows.begin())->second;
            ASSERT_EQ(Text(mixed), "漢 i 漢 、 i") << name;
            const double cell = (right - left) / grid.Cells;
            const std::pair<size_t, double> fullWidth[] = {{0, 0}, {2, 3}, {3, 5}}; // word, cell
            for (const auto& [word, at] : fullWidth)
                EXPECT_NEAR(mixed[word].XMin, left + at * cell, pixel) << name << " word " << word;
            EXPECT_GT(mixed[1].XMin, left + 1 * cell - pixel) << name;
            EXPECT_LT(mixed[1].XMax, left + 3 * cell + pixel) << name;
            EXPECT_GT(mixed[4].XMin, left + 6 * cell - pixel) << name;
            EXPECT_LT(mixed[4].XMax, left + 7 * cell + pixel) << name;
            // The row after the last goes to the next page.
            EXPECT_EQ(words.back().Page, 2) << name;
        }
    }
}

// A run of half-width characters takes its own width rounded up to whole cells: after three
// letters (a cell and a half) the next kanji starts a cell later, on the grid; in a proportional
// face, capitals wider than half a cell take the cells they need and never overlap what follows.
TEST_F(TypesettingPrint, ALatinRunTakesWholeCellsOfItsOwnWidth)
{
    for (const char* face : {"ＭＳ ゴシック", "IPAPGothic"}) {
        auto box = Box({"KV600", {}}, face);
        box->SetGrid(QSize(20, 20));
        box->SetDocument("漢漢漢漢漢漢漢漢漢漢漢漢漢漢漢漢漢漢漢漢\r\n漢abc漢\r\n漢MERCHANTABILITY漢\r\n", CodePage::Utf8());
        box->Print(1);
        const auto rows = RowsOfFirstPage(PdfWords(Pdf().toStdString()));
        ASSERT_GE(rows.size(), 3u) << face;
        auto row = rows.begin();
        const double left = row->second.front().XMin;
        const double cell = (row->second.back().XMax - left) / 20;
        const double pixel = 72.0 / 600;
        // pdftotext takes the letters as a word with the kanji before them; the last kanji, after
        // the run's empty room, is a word of its own.
        const std::vector<PdfWord>& odd = (++row)->second;
        ASSERT_EQ(Text(odd).remove(QLatin1Char(' ')), QStringLiteral("漢abc漢")) << face;
        ASSERT_EQ(odd.back().Text, QStringLiteral("漢")) << face;
        const std::vector<PdfWord>& capitals = (++row)->second;
        ASSERT_EQ(Text(capitals).remove(QLatin1Char(' ')), QStringLiteral("漢MERCHANTABILITY漢")) << face;
        ASSERT_EQ(capitals.back().Text, QStringLiteral("漢")) << face;
        // The letters end before the kanji after them begins.
        EXPECT_LE(capitals[capitals.size() - 2].XMax, capitals.back().XMin + pixel) << face;
        // The last kanji of each row: its right edge is on a cell's, its left on the cell before.
        auto onACell = [&](double x) { return std::fabs((x - left) / cell - std::round((x - left) / cell)) * cell < 2 * pixel; };
        EXPECT_TRUE(onACell(odd.back().XMax)) << face << " " << (odd.back().XMax - left) / cell;
        EXPECT_NEAR(odd.back().XMax - left, 4 * cell, 2 * pixel) << face; // 漢, two cells of abc, 漢
        EXPECT_TRUE(onACell(capitals.back().XMax)) << face << " " << (capitals.back().XMax - left) / cell;
    }
}

// "、" of a proportional face has half an em of advance; in the grid its em frame sits in the
// cell, so its ink lies in the cell's left half.  A4 (4958 pixels) at 600 dpi, 20 x 20: the
// column is 4958 - 912 + 1 = 4047 pixels wide, the em 202 (8094 / 40), the grid (4047 - 4040) / 2
// = 3 pixels in from the column's left edge at 456: from 459 to 661 pixels, 55.08 to 79.32
// points, its left half to 67.2.
TEST_F(TypesettingPrint, AProportionalCommaKeepsItsInkInTheLeftHalfOfItsCell)
{
    auto box = Box({"KV600", {}}, "IPAPGothic");
    box->SetGrid(QSize(20, 20));
    box->SetDocument("、", CodePage::Utf8());
    box->Print(1);
    const InkBox ink = FirstPageInk(Pdf().toStdString());
    EXPECT_GE(ink.X0, 55.08);
    EXPECT_LE(ink.X1, 67.2);
}

// The PDF of a sheet with hung marks, moved characters and word wrap, and of a grid with its
// lines, draws what the preview draws.
TEST_F(TypesettingPrint, ThePrintIsThePreview)
{
    std::string paragraph;
    for (int i = 0; i < 8; ++i)
        paragraph += "吾輩は猫である。名前はまだ無い。「どこで生れたか」とんと見当がつかぬ。ニャーニャー泣いていた事だけは記憶している。"
                     "Latin words wrap whole: the quick brown fox jumps over 3.14 and 1,000 lazy dogs. ";
    for (const bool grid : {false, true}) {
        auto box = Box({"KV300", {}}, "ＭＳ ゴシック");
        box->SetKinsoku(true);
        if (grid) {
            box->SetGrid(QSize(40, 30));
            box->SetGridLines(true);
        }
        box->SetDocument(paragraph, CodePage::Utf8());
        ExpectThePrintIsThePreview(*box, grid ? QStringLiteral("typesetting-grid") : QStringLiteral("typesetting-kinsoku"));
    }
}

// A vertical page: kanji and kana upright, "、。「」ー" in the face's vertical forms, a Latin word
// and a number turned, in IPAGothic and Noto Sans CJK JP.
TEST_F(TypesettingPrint, AVerticalPagePrintsAsThePreviewShowsIt)
{
    const std::string text = "「吾輩は猫である。」名前はまだ無い、ニャーニャー泣いていた。Kamiview 3.14 ｶｰﾄﾞ\r\n"
                             "どこで生れたかとんと見当がつかぬ。\r\n";
    for (const char* face : {"IPAGothic", "Noto Sans CJK JP"}) {
        auto box = Box({"KV300", {}}, face);
        box->SetVertical(true);
        box->SetKinsoku(true);
        box->SetPrintOption(7);
        box->SetDocument(text, CodePage::Utf8());
        ExpectThePrintIsThePreview(*box, QStringLiteral("vertical-") + QString::fromUtf8(face).replace(' ', '-'));
    }
    // On a 20 x 20 grid with its cells drawn.
    auto box = Box({"KV300", {}}, "IPAGothic");
    box->SetVertical(true);
    box->SetKinsoku(true);
    box->SetGrid(QSize(20, 20));
    box->SetGridLines(true);
    box->SetDocument(text + text + text, CodePage::Utf8());
    ExpectThePrintIsThePreview(*box, QStringLiteral("vertical-grid"));
}

// 和文組版: lines spread flush to the measure and set 1.75 em apart print as the preview shows
// them, across and down.
TEST_F(TypesettingPrint, ATypesetPagePrintsAsThePreviewShowsIt)
{
    std::string paragraph;
    for (int i = 0; i < 6; ++i)
        paragraph += "吾輩は猫である。名前はまだ無い。「どこで生れたか」とんと見当がつかぬ。Kamiview 3.14 で組む。";
    for (const bool vertical : {false, true}) {
        auto box = Box({"KV300", {}}, "IPAGothic");
        box->SetVertical(vertical);
        box->SetTypeset(true);
        box->SetDocument(paragraph + "\r\n短い段落。\r\n", CodePage::Utf8());
        ExpectThePrintIsThePreview(*box, vertical ? QStringLiteral("typeset-vertical") : QStringLiteral("typeset-across"));
    }
}

// Read as the 青空文庫 notation: ruby, emphasis dots, a heading and a named character print as the
// preview shows them, across and down.
TEST_F(TypesettingPrint, AWorkInTheNotationPrintsAsThePreviewShowsIt)
{
    const std::string work = CodePage::Ansi().FromUtf8(
        "［＃３字下げ］第一章［＃「第一章」は大見出し］\r\n"
        "　一人の下人《げにん》が、羅生門《らしょうもん》の下で古びた｜手帳《てちょう》を開いた。大事なこと［＃「大事なこと」に傍点］"
        "が書いてある。※［＃「てへん＋劣」、第3水準1-84-77］の字。\r\n");
    for (const bool vertical : {false, true}) {
        auto box = Box({"KV300", {}}, "IPAMincho");
        box->SetVertical(vertical);
        box->SetAozora(true);
        box->SetDocument(work, CodePage::Ansi());
        ExpectThePrintIsThePreview(*box, vertical ? QStringLiteral("aozora-vertical") : QStringLiteral("aozora-across"));
    }
}

// Readers take a vertical page's columns as lines, right to left, with the turned words and the
// digits side by side (縦中横) in their places: poppler reads four columns as four lines, in either
// of its layouts, in both faces.
TEST_F(TypesettingPrint, AVerticalPageReadsAsItsColumnsInOrder)
{
    const QStringList lines = {QStringLiteral("一行目の文章です。"), QStringLiteral("二行目はABCです。"),
                               QStringLiteral("三行目は第12章です。"), QStringLiteral("2016年5月12日")};
    for (const char* face : {"IPAGothic", "Noto Sans CJK JP"}) {
        auto box = Box({"KV300", {}}, face);
        box->SetVertical(true);
        box->SetDocument((lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toStdString(), CodePage::Utf8());
        box->Print(1);
        for (const QString& read : {PdfReadingText(Pdf().toStdString()), PdfText(Pdf().toStdString())}) {
            QStringList columns;
            for (const QString& line : read.split('\n')) {
                if (!line.trimmed().isEmpty() && !line.startsWith('\f'))
                    columns.push_back(line.trimmed());
            }
            EXPECT_EQ(columns, lines) << face << ":\n" << read.toStdString();
        }
    }
}

} // namespace
