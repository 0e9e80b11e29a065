// Texts of several colours and faces in one row: the PDF writes them in one text object, one
// colour operator at each change, and draws each in its own colour as the preview does.

#include "platform/pdf/PdfPages.h"
#include "platform/text/CodePage.h"
#include "platform/text/QtTextMetrics.h"
#include "support/InkComparison.h"
#include "support/Tools.h"

#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A 3 x 2 inch card at 150 dpi with borders of 15 and 20 pixels.
PdfPaper Card()
{
    return {.DotsPerInchX = 150, .DotsPerInchY = 150, .Width = 450, .Height = 300, .PrintableLeft = 15, .PrintableTop = 20};
}

TFont FontOf(const char* name, TColor color, unsigned style = 0)
{
    TFont font;
    font.Name = name;
    font.PixelsPerInch = 150;
    font.Height = -30;
    font.Style = style;
    font.Color = color;
    return font;
}

// Colours whose channels are multiples of 0x33, fifths of 255 that the content writes exactly:
// 0xCC3300 is "0.8 0.2 0 rg".
constexpr TColor Red = 0xCC3300;
constexpr TColor Green = 0x339933;
constexpr TColor Blue = 0x3366FF;

struct Run {
    const char* Text;
    TFont Font;
};

// The runs side by side in one row, each starting where the one before ends; their left edges
// are written to `lefts`, with the row's end last.
TMetafile Row(const std::vector<Run>& runs, std::vector<int>& lefts)
{
    TMetafile page;
    int x = 10;
    lefts.assign(1, x);
    for (const Run& run : runs) {
        const std::string text = CodePage::Ansi().FromUtf8(run.Text);
        page.Ops.push_back(TextOp{x, 40, text, run.Font});
        x += QtTextMetrics::Instance().TextWidth(run.Font, CodePage::Ansi(), text);
        lefts.push_back(x);
    }
    return page;
}

class PdfTextObjectsTest : public ::testing::Test {
protected:
    QString Write(const TMetafile& page)
    {
        const QString path = folder.filePath(QStringLiteral("out.pdf"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
        PdfPages pdf(file, Card(), QStringLiteral("test"));
        pdf.AddPage(page);
        pdf.Finish();
        file.close();
        return path;
    }

    // The first page's content stream, uncompressed, as qpdf reads it from the file.
    QString Content(const QString& pdf)
    {
        const QString pages = RunTool(QStringLiteral("qpdf"), {QStringLiteral("--show-pages"), pdf});
        const QRegularExpressionMatch content = QRegularExpression(QStringLiteral("content:\\s+(\\d+) 0 R")).match(pages);
        EXPECT_TRUE(content.hasMatch()) << pages.toStdString();
        return RunTool(QStringLiteral("qpdf"), {QStringLiteral("--show-object=") + content.captured(1),
                                                QStringLiteral("--filtered-stream-data"), pdf});
    }

    QTemporaryDir folder;
};

QStringList Operators(const QString& content, const QString& pattern)
{
    QStringList found;
    auto matches = QRegularExpression(pattern).globalMatch(content);
    while (matches.hasNext())
        found.append(matches.next().captured(0));
    return found;
}

int Count(const QString& content, const char* op)
{
    return static_cast<int>(Operators(content, QStringLiteral("(?<![\\w/])") + QLatin1String(op) + QStringLiteral("(?!\\w)")).size());
}

// Every dark pixel between a run's edges (two pixels in, where a glyph may overhang its advance)
// is nearer to the run's colour than to the other runs', and there are plenty of them.
void ExpectEachRunInItsColour(const QImage& image, const std::vector<int>& lefts, const std::vector<TColor>& colors,
                              const char* name)
{
    const PdfPaper card = Card();
    auto distance = [](QRgb pixel, TColor color) {
        const int r = qRed(pixel) - static_cast<int>(color >> 16);
        const int g = qGreen(pixel) - static_cast<int>((color >> 8) & 0xFF);
        const int b = qBlue(pixel) - static_cast<int>(color & 0xFF);
        return r * r + g * g + b * b;
    };
    for (size_t run = 0; run < colors.size(); ++run) {
        int dark = 0;
        int strange = 0;
        for (int x = card.PrintableLeft + lefts[run] + 2; x < card.PrintableLeft + lefts[run + 1] - 2; ++x) {
            for (int y = 0; y < image.height(); ++y) {
                const QRgb pixel = image.pixel(x, y);
                if (qGray(pixel) >= 160)
                    continue;
                ++dark;
                for (const TColor other : colors)
                    strange += distance(pixel, other) < distance(pixel, colors[run]) ? 1 : 0;
            }
        }
        EXPECT_GT(dark, 100) << name << " run " << run;
        EXPECT_EQ(strange, 0) << name << " run " << run;
    }
}

} // namespace

TEST_F(PdfTextObjectsTest, ThreeColoursInARowAreOneTextObject)
{
    std::vector<int> lefts;
    const QString content =
        Content(Write(Row({{"Kami", FontOf("IPAGothic", Red)}, {"view", FontOf("IPAGothic", Green)},
                           {"印刷", FontOf("IPAGothic", Blue)}},
                          lefts)));
    EXPECT_EQ(Count(content, "BT"), 1) << content.toStdString();
    EXPECT_EQ(Count(content, "ET"), 1) << content.toStdString();
    // The colours in the order of the row, each once, and no stroke colour: nothing is stroked.
    EXPECT_EQ(Operators(content, QStringLiteral("[\\d. ]+ rg")),
              QStringList({QStringLiteral("0.8 0.2 0 rg"), QStringLiteral("0.2 0.6 0.2 rg"), QStringLiteral("0.2 0.4 1 rg")}))
        << content.toStdString();
    EXPECT_EQ(Count(content, "RG"), 0) << content.toStdString();
}

TEST_F(PdfTextObjectsTest, ThreeColoursInARowDrawAsThePreviewDraws)
{
    std::vector<int> lefts;
    const TMetafile page = Row({{"Kami", FontOf("IPAGothic", Red)}, {"view", FontOf("IPAGothic", Green)},
                                {"印刷", FontOf("IPAGothic", Blue)}},
                               lefts);
    const PdfPaper card = Card();
    const QImage expected = PreviewOnPaper(QSize(card.Width, card.Height), card.PrintableLeft, card.PrintableTop, page);
    const QImage actual = Rasterised(Write(page), folder.path(), Reader::Poppler, 150, QSize(card.Width, card.Height));
    ASSERT_EQ(actual.size(), expected.size());
    EXPECT_LT(UnmatchedInk(expected, actual), 0.01);
    EXPECT_LT(UnmatchedInk(actual, expected), 0.01);
    ExpectEachRunInItsColour(expected, lefts, {Red, Green, Blue}, "preview");
    ExpectEachRunInItsColour(actual, lefts, {Red, Green, Blue}, "poppler");
}

// IPAMincho has no bold: its glyphs are stroked as well as filled, in each run's colour.
TEST_F(PdfTextObjectsTest, MadeUpBoldStrokesInEachRunsColour)
{
    std::vector<int> lefts;
    const TMetafile page = Row({{"Kami", FontOf("IPAMincho", Red, fsBold)}, {"view", FontOf("IPAMincho", Green, fsBold)},
                                {"印刷", FontOf("IPAMincho", Blue, fsBold)}},
                               lefts);
    const QString pdf = Write(page);
    const QString content = Content(pdf);
    EXPECT_EQ(Count(content, "BT"), 1) << content.toStdString();
    EXPECT_EQ(Operators(content, QStringLiteral("[\\d. ]+ (rg|RG)")),
              QStringList({QStringLiteral("0.8 0.2 0 rg"), QStringLiteral("0.8 0.2 0 RG"), QStringLiteral("0.2 0.6 0.2 rg"),
                           QStringLiteral("0.2 0.6 0.2 RG"), QStringLiteral("0.2 0.4 1 rg"), QStringLiteral("0.2 0.4 1 RG")}))
        << content.toStdString();
    const PdfPaper card = Card();
    const QImage actual = Rasterised(pdf, folder.path(), Reader::Poppler, 150, QSize(card.Width, card.Height));
    ExpectEachRunInItsColour(actual, lefts, {Red, Green, Blue}, "poppler");
}

TEST_F(PdfTextObjectsTest, TwoFacesInARowAreOneTextObject)
{
    std::vector<int> lefts;
    const TMetafile page =
        Row({{"Kami", FontOf("DejaVu Sans", Red)}, {"view", FontOf("IPAGothic", Red)}, {"ab", FontOf("DejaVu Sans", Blue)}},
            lefts);
    const QString pdf = Write(page);
    const QString content = Content(pdf);
    EXPECT_EQ(Count(content, "BT"), 1) << content.toStdString();
    EXPECT_EQ(Count(content, "ET"), 1) << content.toStdString();
    // DejaVu Sans, IPAGothic, back to DejaVu Sans.
    const QStringList fonts = Operators(content, QStringLiteral("/\\w+ [\\d.]+ Tf"));
    ASSERT_EQ(fonts.size(), 3) << content.toStdString();
    EXPECT_NE(fonts[0], fonts[1]);
    EXPECT_EQ(fonts[2], fonts[0]);
    const PdfPaper card = Card();
    const QImage expected = PreviewOnPaper(QSize(card.Width, card.Height), card.PrintableLeft, card.PrintableTop, page);
    const QImage actual = Rasterised(pdf, folder.path(), Reader::Poppler, 150, QSize(card.Width, card.Height));
    EXPECT_LT(UnmatchedInk(expected, actual), 0.01);
    EXPECT_LT(UnmatchedInk(actual, expected), 0.01);
}
