// The PDF writer: what poppler draws from the file is what the preview draws from the same
// recording, text reads back, TrueType faces are embedded as subsets, and write failures are
// reported.

#include "platform/Exception.h"
#include "platform/drawing/Replay.h"
#include "platform/pdf/PdfPages.h"
#include "platform/pdf/FontSubset.h"
#include "platform/text/CodePage.h"
#include "support/Tools.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A 3 x 2 inch card at 150 dpi with borders of 15 and 20 pixels.
PdfPaper Card()
{
    return {.DotsPerInchX = 150, .DotsPerInchY = 150, .Width = 450, .Height = 300, .PrintableLeft = 15, .PrintableTop = 20};
}

TFont FontOf(const char* name, int pixels, unsigned style = 0)
{
    TFont font;
    font.Name = name;
    font.PixelsPerInch = 150;
    font.Height = -pixels;
    font.Style = style;
    return font;
}

std::string Sjis(const char* utf8)
{
    return CodePage::Ansi().FromUtf8(utf8);
}

// Text in the given font, a filled band, a framed box with dotted and solid outlines, and a
// nested recording with text of its own: everything a sheet is made of.
TMetafile Page(const TFont& font)
{
    TMetafile page;
    page.Ops.push_back(TextOp{10, 10, Sjis("日本語の印刷 Kamiview"), font});
    page.Ops.push_back(TextOp{10, 50, Sjis("ｱｲｳｴｵ 0123 ()\\<>"), font});
    page.Ops.push_back(FillRectOp{{10, 100, 200, 110}, 0x3366CC});
    page.Ops.push_back(RectangleOp{{220, 100, 400, 180}, 0xEEEEEE, clBlack, TPenStyle::psSolid});
    auto nested = std::make_shared<TMetafile>();
    TFont small = FontOf("IPAGothic", 20);
    small.Color = 0xCC0000;
    nested->Ops.push_back(TextOp{5, 5, Sjis("-12-"), small});
    page.Ops.push_back(DrawOp{230, 120, nested});
    page.Ops.push_back(TextOp{10, 200, Sjis("漢字かなカナ abc"), font});
    return page;
}

// What the preview draws: the recording replayed at the printable corner of a white card.
QImage Reference(const PdfPaper& paper, const TMetafile& page)
{
    QImage image(paper.Width, paper.Height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(paper.PrintableLeft, paper.PrintableTop);
    Replay(page, painter);
    painter.end();
    return image;
}

// The ways a print job's PDF is read: drawn by poppler, drawn by Ghostscript (the print
// filters' interpreter), and turned into PostScript by poppler's pdftops (as older filter chains
// do, fonts converted to PostScript fonts) and then drawn by Ghostscript.
enum class Reader { Poppler, Ghostscript, PostScript };

QImage Rasterised(const QString& pdf, const QString& folder, Reader reader)
{
    const QString png = folder + QStringLiteral("/page.png");
    QFile::remove(png);
    auto ghostscript = [&](const QString& input) {
        RunTool(QStringLiteral("gs"), {QStringLiteral("-q"), QStringLiteral("-dSAFER"), QStringLiteral("-dBATCH"),
                                       QStringLiteral("-dNOPAUSE"), QStringLiteral("-sDEVICE=png16m"), QStringLiteral("-r150"),
                                       QStringLiteral("-dTextAlphaBits=4"), QStringLiteral("-dGraphicsAlphaBits=4"),
                                       QStringLiteral("-dFIXEDMEDIA"), QStringLiteral("-g450x300"), QStringLiteral("-o"), png, input});
    };
    switch (reader) {
    case Reader::Poppler:
        RunTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("150"), QStringLiteral("-png"),
                                             QStringLiteral("-singlefile"), pdf, folder + QStringLiteral("/page")});
        break;
    case Reader::Ghostscript:
        ghostscript(pdf);
        break;
    case Reader::PostScript: {
        const QString postScript = folder + QStringLiteral("/page.ps");
        RunTool(QStringLiteral("pdftops"), {QStringLiteral("-origpagesizes"), pdf, postScript});
        ghostscript(postScript);
        break;
    }
    }
    return QImage(png).convertToFormat(QImage::Format_RGB32);
}

// The share of `a`'s dark pixels that have no dark pixel of `b` at most one pixel away:
// rasterisers differ in anti-aliasing and by a pixel in rounding, not in where the ink is.
double UnmatchedInk(const QImage& a, const QImage& b)
{
    auto dark = [](const QImage& image, int x, int y) { return qGray(image.pixel(x, y)) < 160; };
    long long inked = 0;
    long long unmatched = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (!dark(a, x, y))
                continue;
            ++inked;
            bool matched = false;
            for (int ny = std::max(0, y - 1); ny <= std::min(b.height() - 1, y + 1) && !matched; ++ny)
                for (int nx = std::max(0, x - 1); nx <= std::min(b.width() - 1, x + 1) && !matched; ++nx)
                    matched = dark(b, nx, ny);
            unmatched += matched ? 0 : 1;
        }
    }
    return inked == 0 ? 1.0 : static_cast<double>(unmatched) / static_cast<double>(inked);
}

class PdfPagesTest : public ::testing::Test {
protected:
    QString Write(const std::vector<TMetafile>& pages, const QString& title = QStringLiteral("test"))
    {
        const QString path = folder.filePath(QStringLiteral("out.pdf"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
        PdfPages pdf(file, Card(), title);
        for (const TMetafile& page : pages)
            pdf.AddPage(page);
        pdf.Finish();
        file.close();
        return path;
    }

    QTemporaryDir folder;
};

struct FontCase {
    const char* Name;
    unsigned Style;
    const char* Kind; // what the writer makes of the face
};

class PdfLooksLikeThePreview : public PdfPagesTest, public ::testing::WithParamInterface<FontCase> {};

TEST_P(PdfLooksLikeThePreview, InkLandsWhereThePreviewPutsIt)
{
    const FontCase& face = GetParam();
    const TMetafile page = Page(FontOf(face.Name, 30, face.Style));
    const QString pdf = Write({page});
    const QImage expected = Reference(Card(), page);
    QDir().mkpath(QStringLiteral(KAMIVIEW_BUILD_DIR "/screenshots"));
    for (const auto& [reader, name] : {std::pair{Reader::Poppler, "poppler"}, std::pair{Reader::Ghostscript, "ghostscript"},
                                       std::pair{Reader::PostScript, "postscript"}}) {
        const QImage actual = Rasterised(pdf, folder.path(), reader);
        ASSERT_EQ(actual.size(), expected.size()) << name;
        // A glyph missing, drawn in another face or two pixels off leaves hundreds of pixels unmatched.
        EXPECT_LT(UnmatchedInk(expected, actual), 0.01) << face.Name << " " << face.Kind << " " << name;
        EXPECT_LT(UnmatchedInk(actual, expected), 0.01) << face.Name << " " << face.Kind << " " << name;
        actual.save(QStringLiteral(KAMIVIEW_BUILD_DIR "/screenshots/pdf-") + face.Kind + '-' + name + QStringLiteral(".png"));
    }
    expected.save(QStringLiteral(KAMIVIEW_BUILD_DIR "/screenshots/pdf-") + face.Kind + QStringLiteral("-preview.png"));
}

INSTANTIATE_TEST_SUITE_P(Faces, PdfLooksLikeThePreview,
                         ::testing::Values(FontCase{"ＭＳ ゴシック", 0, "truetype"},
                                           FontCase{"IPAMincho", fsBold | fsItalic, "made-up-bold-italic"},
                                           FontCase{"DejaVu Sans", fsUnderline | fsStrikeOut, "fallback-decorated"},
                                           FontCase{"C059", fsItalic, "cff-outlines"},
                                           FontCase{"Nimbus Sans", fsBold, "type1-outlines"}),
                         [](const auto& test) {
                             std::string name = test.param.Kind;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

TEST_F(PdfPagesTest, TextReadsBackFromEmbeddedSubsets)
{
    const QString pdf = Write({Page(FontOf("ＭＳ ゴシック", 30)), Page(FontOf("DejaVu Sans", 30))}, QStringLiteral("印刷テスト.txt"));
    const QString text = RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QStringLiteral("日本語の印刷 Kamiview"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("漢字かなカナ abc"))) << text.toStdString();
    const QString info = RunTool(QStringLiteral("pdfinfo"), {pdf});
    EXPECT_TRUE(info.contains(QStringLiteral("Title:           印刷テスト.txt"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("Pages:           2"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("Page size:       216 x 144 pts"))) << info.toStdString();

    // name, type, encoding, embedded, subset, ToUnicode: a line per face and size; the Japanese
    // face at 30 and 20 pixels (and as DejaVu Sans's fallback) shares one subset.
    const QStringList fonts = RunTool(QStringLiteral("pdffonts"), {pdf}).split('\n', Qt::SkipEmptyParts).mid(2);
    ASSERT_EQ(fonts.size(), 3) << fonts.join('\n').toStdString();
    EXPECT_TRUE(fonts[0].startsWith(QStringLiteral("AAAAAA+IPAGothic "))) << fonts[0].toStdString();
    EXPECT_TRUE(fonts[1].startsWith(QStringLiteral("AAAAAA+IPAGothic "))) << fonts[1].toStdString();
    EXPECT_TRUE(fonts[2].startsWith(QStringLiteral("BAAAAA+DejaVuSans "))) << fonts[2].toStdString();
    for (const QString& font : fonts) {
        EXPECT_TRUE(font.contains(QStringLiteral("CID TrueType"))) << font.toStdString();
        EXPECT_TRUE(font.contains(QRegularExpression(QStringLiteral("yes +yes +yes")))) << font.toStdString();
    }
    // Readers repair a broken cross-reference table in silence; qpdf reports it.
    const QString check = RunTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf});
    EXPECT_TRUE(check.contains(QStringLiteral("No syntax or stream encoding errors found"))) << check.toStdString();
    // The trailer names the file, twice the same for a file written once.
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("/ID \\[<([0-9A-F]{32})> <\\1>\\]")).match(QString::fromLatin1(bytes)).hasMatch());
    // A subset of the 6 MB Japanese face.
    EXPECT_LT(QFileInfo(pdf).size(), 200 * 1024);
}

TEST(PdfDate, CarriesItsOffsetFromUtc)
{
    const QDate day(2024, 12, 14);
    const QTime time(9, 30, 5);
    EXPECT_EQ(Pdf::Date(QDateTime(day, time, Qt::OffsetFromUTC, 9 * 3600)), "D:20241214093005+09'00'");
    EXPECT_EQ(Pdf::Date(QDateTime(day, time, Qt::OffsetFromUTC, -(3 * 3600 + 30 * 60))), "D:20241214093005-03'30'");
    EXPECT_EQ(Pdf::Date(QDateTime(day, time, Qt::UTC)), "D:20241214093005+00'00'");
}

TEST_F(PdfPagesTest, AFailureToWriteTheFileIsReported)
{
    const TMetafile page = Page(FontOf("IPAGothic", 30));
    QFile full(QStringLiteral("/dev/full"));
    ASSERT_TRUE(full.open(QIODevice::WriteOnly));
    try {
        PdfPages pdf(full, Card(), QStringLiteral("t"));
        pdf.AddPage(page);
        pdf.Finish();
        FAIL() << "writing to a full device succeeded";
    } catch (const Exception& error) {
        EXPECT_NE(error.Message().find("書き込めません"), std::string::npos) << error.Message();
    }
}

// A face without TrueType outlines becomes Type 3 fonts of 256 glyphs each; a glyph keeps its
// code, and every code reads back as the character it shows.
TEST_F(PdfPagesTest, Type3FontsHold256GlyphsEach)
{
    QFont qfont(QStringLiteral("C059"));
    qfont.setPixelSize(30);
    const QRawFont face = QRawFont::fromFont(qfont);
    PdfFonts fonts;
    const PdfFonts::Resource& resource = fonts.ResourceFor(face, 0);
    ASSERT_FALSE(resource.TrueType);
    std::string content = "BT 1 0 0 -1 10 40 Tm ";
    const std::string* font = nullptr;
    for (quint32 glyph = 1; glyph <= 300; ++glyph) {
        const PdfFonts::Code code = fonts.Use(resource, glyph, 20, static_cast<char16_t>(0x4E00 + glyph));
        EXPECT_EQ(code.Value, (glyph - 1) % 256);
        EXPECT_EQ(code.Bytes, 1);
        EXPECT_EQ(*code.Font, glyph <= 256 ? "/F1" : "/F1x1");
        if (code.Font != font)
            content += *code.Font + " 1 Tf ";
        font = code.Font;
        content += "<" + QByteArray::number(code.Value + 256, 16).mid(1).toStdString() + "> Tj ";
    }
    EXPECT_EQ(fonts.Use(resource, 1, 20, 0x4E01).Value, 0u);
    content += "ET";

    const QString path = folder.filePath(QStringLiteral("type3.pdf"));
    QFile output(path);
    ASSERT_TRUE(output.open(QIODevice::WriteOnly));
    PdfFile file(output);
    const int pages = file.Reserve(), page = file.Reserve(), contents = file.Reserve(), resources = file.Reserve(),
              catalog = file.Reserve(), info = file.Reserve();
    file.WriteStream(contents, "", content, 6);
    fonts.Write(file, resources);
    file.WriteObject(page, "<< /Type /Page /Parent " + Pdf::Reference(pages) + " /Contents " + Pdf::Reference(contents) + " >>");
    file.WriteObject(pages, "<< /Type /Pages /Kids [" + Pdf::Reference(page) + "] /Count 1 /MediaBox [0 0 7000 100] /Resources " +
                                Pdf::Reference(resources) + " >>");
    file.WriteObject(catalog, "<< /Type /Catalog /Pages " + Pdf::Reference(pages) + " >>");
    file.WriteObject(info, "<< >>");
    file.Finish(catalog, info);
    output.close();

    const QString check = RunTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), path});
    EXPECT_TRUE(check.contains(QStringLiteral("No syntax or stream encoding errors found"))) << check.toStdString();
    const QStringList listed = RunTool(QStringLiteral("pdffonts"), {path}).split('\n', Qt::SkipEmptyParts).mid(2);
    ASSERT_EQ(listed.size(), 2);
    for (const QString& line : listed)
        EXPECT_TRUE(line.contains(QStringLiteral("Type 3"))) << line.toStdString();
    const QString text = RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), path, QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QChar(0x4E01))) << text.toStdString();
    EXPECT_TRUE(text.contains(QChar(0x4E00 + 300))) << text.toStdString();
}

// The subset keeps the outlines of the glyphs asked for, composite glyphs with their
// components, under their own indexes, and nothing else.
TEST(FontSubset, KeepsTheUsedGlyphsAndTheirComponentsOnly)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(100);
    const QRawFont face = QRawFont::fromFont(font);
    const QList<quint32> glyphs = face.glyphIndexesForString(QStringLiteral("Aé"));
    ASSERT_EQ(glyphs.size(), 2);
    const QList<quint32> unused = face.glyphIndexesForString(QStringLiteral("Be"));
    std::vector<bool> used(glyphs[0] + glyphs[1] + 1, false);
    used[glyphs[0]] = used[glyphs[1]] = true; // é is built of e and the acute accent

    const std::string subset = TrueTypeFontSubset(face, used);
    ASSERT_FALSE(subset.empty());
    QRawFont loaded(QByteArray(subset.data(), static_cast<qsizetype>(subset.size())), 100);
    ASSERT_TRUE(loaded.isValid());
    for (quint32 glyph : glyphs) {
        EXPECT_FALSE(loaded.pathForGlyph(glyph).isEmpty()) << glyph;
        EXPECT_EQ(loaded.pathForGlyph(glyph), face.pathForGlyph(glyph)) << glyph;
    }
    EXPECT_TRUE(loaded.pathForGlyph(unused[0]).isEmpty());
    EXPECT_LT(subset.size(), face.fontTable("glyf").size() / 10);
}

TEST(FontSubset, FacesWithOtherOutlinesHaveNoTrueTypeSubset)
{
    QFont font(QStringLiteral("C059"));
    font.setPixelSize(100);
    const QRawFont face = QRawFont::fromFont(font);
    ASSERT_EQ(face.familyName(), QStringLiteral("C059"));
    EXPECT_TRUE(TrueTypeFontSubset(face, std::vector<bool>(10, true)).empty());
}

// A face whose licence (OS/2 fsType) forbids embedding or subsetting is drawn as outlines; one
// that allows preview and print is embedded.
TEST(FontSubset, TheFacesEmbeddingPermissionIsHonoured)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(30);
    const QRawFont face = QRawFont::fromFont(font);
    struct Case {
        unsigned fsType;
        bool embedded;
    };
    const Case cases[] = {{0x0000, true}, {0x0004, true}, {0x0008, true}, {0x0002, false}, {0x0100, false}, {0x0200, false}, {0x0204, false}};
    for (const Case& c : cases) {
        const FontTables tables = [&face, &c](const char* tag) {
            QByteArray table = face.fontTable(tag);
            if (QByteArray(tag) == "OS/2" && table.size() >= 10) {
                table[8] = static_cast<char>(c.fsType >> 8);
                table[9] = static_cast<char>(c.fsType & 0xFF);
            }
            return table;
        };
        EXPECT_EQ(EmbeddingAllowed(tables), c.embedded) << c.fsType;
    }

    // The same face file with restricted-licence embedding: the PDF's fonts draw it as outlines.
    QFile file(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray data = file.readAll();
    auto read = [&data](int at, int bytes) {
        unsigned value = 0;
        for (int i = 0; i < bytes; ++i)
            value = value << 8 | static_cast<unsigned char>(data[at + i]);
        return value;
    };
    bool patched = false;
    for (unsigned table = 0; table < read(4, 2); ++table) {
        const int record = 12 + 16 * static_cast<int>(table);
        if (data.mid(record, 4) == "OS/2") {
            data[static_cast<int>(read(record + 8, 4)) + 9] = 0x02;
            patched = true;
        }
    }
    ASSERT_TRUE(patched);
    PdfFonts fonts;
    EXPECT_TRUE(fonts.ResourceFor(face, 0).TrueType);
    EXPECT_FALSE(fonts.ResourceFor(QRawFont(data, 30), 0).TrueType);
}

} // namespace
