// The PDF writer: what poppler and Ghostscript draw from the file is what the preview draws from
// the same recording, text reads back, TrueType and CFF faces are embedded as subsets, and write
// failures are reported.

#include "platform/Exception.h"
#include "platform/drawing/Replay.h"
#include "platform/pdf/PdfPages.h"
#include "platform/pdf/FontSubset.h"
#include "platform/text/CodePage.h"
#include "support/FontBytes.h"
#include "support/InkComparison.h"
#include "support/Tools.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QRegularExpression>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <hb-subset.h>

#include <cmath>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

// A copy of DejaVu Sans named Locked Sans whose licence (OS/2 fsType) allows restricted-licence
// embedding only, which a PDF for others to read must not carry.
QByteArray LockedSans()
{
    QByteArray data = DejaVuSansWithLicence(0x02);
    // The names, in the name table's single-byte and UTF-16 records.
    data.replace("DejaVu", "Locked");
    data.replace(QByteArray("D\0e\0j\0a\0V\0u", 11), QByteArray("L\0o\0c\0k\0e\0d", 11));
    return data;
}

// C059's Type 1 file under a name of its own (TypeOne), so that the name finds the Type 1 file and
// not the OpenType one of the same face.
QByteArray TypeOne()
{
    QFile file(QStringLiteral("/usr/share/fonts/type1/urw-base35/C059-Roman.t1"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll().replace("C059", "TypeOne");
}

// The glyphs of the test page's text cut out of Noto Sans CJK JP, renumbered from 1 (HarfBuzz's
// subset without kept glyph indexes), under the name Cids Sans CJK JP.  Its CFF charset keeps
// Noto's CIDs, so a glyph's CID is no longer its index: 日 is CID 20220 (Noto's CIDs are the
// glyph indexes of the whole face) but one of the first hundred glyphs here.
QByteArray CidsSans()
{
    QFile file(QStringLiteral("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray collection = file.readAll();
    hb_blob_t* blob = hb_blob_create(collection.constData(), static_cast<unsigned>(collection.size()),
                                     HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    hb_face_t* noto = hb_face_create(blob, 0); // the JP face
    hb_subset_input_t* input = hb_subset_input_create_or_fail();
    for (const char* text : {"日本語の印刷 Kamiview", "ｱｲｳｴｵ 0123 ()\\<>", "漢字かなカナ abc"}) {
        for (uint unit : QString::fromUtf8(text).toUcs4())
            hb_set_add(hb_subset_input_unicode_set(input), unit);
    }
    hb_face_t* subset = hb_subset_or_fail(noto, input);
    hb_blob_t* subsetBlob = hb_face_reference_blob(subset);
    unsigned length = 0;
    const char* data = hb_blob_get_data(subsetBlob, &length);
    QByteArray face(data, static_cast<qsizetype>(length));
    hb_blob_destroy(subsetBlob);
    hb_face_destroy(subset);
    hb_subset_input_destroy(input);
    hb_face_destroy(noto);
    hb_blob_destroy(blob);
    face.replace("Noto Sans", "Cids Sans");
    face.replace(QByteArray("N\0o\0t\0o\0 \0S\0a\0n\0s", 17), QByteArray("C\0i\0d\0s\0 \0S\0a\0n\0s", 17));
    const QRawFont raw(face, 30);
    EXPECT_LT(raw.glyphIndexesForString(QStringLiteral("日")).value(0), 100u);
    return face;
}

struct FontCase {
    const char* Name;
    unsigned Style;
    const char* Kind;    // what the writer makes of the face
    const char* PdfType; // as pdffonts names it
};

class PdfLooksLikeThePreview : public PdfPagesTest, public ::testing::WithParamInterface<FontCase> {
protected:
    static void SetUpTestSuite()
    {
        for (const QByteArray& face : {LockedSans(), TypeOne(), CidsSans()}) {
            if (QFontDatabase::addApplicationFontFromData(face) < 0)
                FAIL() << "a face was not taken";
        }
    }
};

TEST_P(PdfLooksLikeThePreview, InkLandsWhereThePreviewPutsIt)
{
    const FontCase& face = GetParam();
    const TMetafile page = Page(FontOf(face.Name, 30, face.Style));
    const QString pdf = Write({page});
    // The face itself, and IPAGothic for what it lacks and for the nested text.
    const QStringList fonts = RunTool(QStringLiteral("pdffonts"), {pdf}).split('\n', Qt::SkipEmptyParts).mid(2);
    EXPECT_FALSE(fonts.filter(QLatin1String(face.PdfType)).isEmpty()) << fonts.join('\n').toStdString();
    const QString check = RunTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf});
    EXPECT_TRUE(check.contains(QStringLiteral("No syntax or stream encoding errors found"))) << check.toStdString();
    for (const QString& font : fonts) {
        if (font.contains(QStringLiteral("+IPAGothic ")))
            continue;
        EXPECT_TRUE(font.contains(QLatin1String(face.PdfType))) << font.toStdString();
        const bool embedded = !font.contains(QStringLiteral("Type 3"));
        EXPECT_TRUE(!embedded || font.contains(QRegularExpression(QStringLiteral("yes +yes +yes")))) << font.toStdString();
    }
    const PdfPaper card = Card();
    const QImage expected = PreviewOnPaper(QSize(card.Width, card.Height), card.PrintableLeft, card.PrintableTop, page);
    QDir().mkpath(QStringLiteral(KAMIVIEW_BUILD_DIR "/screenshots"));
    for (const auto& [reader, name] : {std::pair{Reader::Poppler, "poppler"}, std::pair{Reader::Ghostscript, "ghostscript"},
                                       std::pair{Reader::PostScript, "postscript"}}) {
        const QImage actual = Rasterised(pdf, folder.path(), reader, 150, QSize(card.Width, card.Height));
        ASSERT_EQ(actual.size(), expected.size()) << name;
        // A glyph missing, drawn in another face or two pixels off leaves hundreds of pixels unmatched.
        EXPECT_LT(UnmatchedInk(expected, actual), 0.01) << face.Name << " " << face.Kind << " " << name;
        EXPECT_LT(UnmatchedInk(actual, expected), 0.01) << face.Name << " " << face.Kind << " " << name;
        actual.save(QStringLiteral(KAMIVIEW_BUILD_DIR "/screenshots/pdf-") + face.Kind + '-' + name + QStringLiteral(".png"));
    }
    expected.save(QStringLiteral(KAMIVIEW_BUILD_DIR "/screenshots/pdf-") + face.Kind + QStringLiteral("-preview.png"));
}

INSTANTIATE_TEST_SUITE_P(Faces, PdfLooksLikeThePreview,
                         ::testing::Values(FontCase{"ＭＳ ゴシック", 0, "truetype", "CID TrueType"},
                                           FontCase{"IPAMincho", fsBold | fsItalic, "made-up-bold-italic", "CID TrueType"},
                                           FontCase{"DejaVu Sans", fsUnderline | fsStrikeOut, "fallback-decorated", "CID TrueType"},
                                           FontCase{"C059", fsItalic, "cff-name-keyed", "CID Type 0C"},
                                           FontCase{"Noto Sans CJK JP", 0, "cff-cid-keyed", "CID Type 0C"},
                                           FontCase{"Noto Sans CJK JP", fsBold, "cff-cid-keyed-bold", "CID Type 0C"},
                                           FontCase{"Noto Sans CJK JP", fsItalic, "cff-made-up-italic", "CID Type 0C"},
                                           FontCase{"Cids Sans CJK JP", 0, "cff-cids-not-indexes", "CID Type 0C"},
                                           FontCase{"TypeOne", 0, "type1-outlines", "Type 3"},
                                           FontCase{"Locked Sans", 0, "embedding-forbidden", "Type 3"}),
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

// Pages are written while the next ones are drawn: a device that fills up stops the job at a later
// page, long before its end, not only when it is finished.
TEST_F(PdfPagesTest, AFailureToWriteStopsALongJob)
{
    const TMetafile page = Page(FontOf("IPAGothic", 30));
    QFile full(QStringLiteral("/dev/full"));
    ASSERT_TRUE(full.open(QIODevice::WriteOnly));
    PdfPages pdf(full, Card(), QStringLiteral("t"));
    constexpr int Pages = 200000;
    int added = 0;
    try {
        for (; added < Pages; ++added)
            pdf.AddPage(page);
    } catch (const Exception& error) {
        EXPECT_NE(error.Message().find("書き込めません"), std::string::npos) << error.Message();
    }
    EXPECT_LT(added, Pages);
}

// A writing thread held up (by a pipe that nobody reads yet) leaves the caller to compress the
// pages it hands over, once a megabyte waits: the file is as sound, its pages in their order.
TEST_F(PdfPagesTest, PagesTheCallerCompressesGoOutInOrder)
{
    const QString path = folder.filePath(QStringLiteral("pipe"));
    ASSERT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    const int reader = open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK); // lets the writing end open
    ASSERT_GE(reader, 0);
    QFile pipe(path);
    ASSERT_TRUE(pipe.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    // About 4 KB of text a page, 3.5 MB in all, of letters in no order (so that the compressed
    // pages fill the pipe): more than the writing thread holds before it waits.
    constexpr int Pages = 850;
    const TFont font = FontOf("DejaVu Sans", 10);
    unsigned seed = 1;
    auto letters = [&seed] {
        std::string row;
        for (int i = 0; i < 60; ++i) {
            seed = seed * 1103515245U + 12345U;
            row += static_cast<char>('a' + (seed >> 16) % 26);
        }
        return row;
    };
    std::string written;
    {
        PdfPages pdf(pipe, Card(), QStringLiteral("t"));
        for (int number = 1; number <= Pages; ++number) {
            TMetafile page;
            page.Ops.push_back(TextOp{10, 10, "page " + std::to_string(number) + " of the job", font});
            for (int row = 1; row < 25; ++row)
                page.Ops.push_back(TextOp{10, 10 + 10 * row, std::to_string(row) + letters(), font});
            pdf.AddPage(page);
        }
        std::thread drain([&] {
            fcntl(reader, F_SETFL, 0); // blocking reads to the end of the file
            char chunk[1 << 16];
            for (ssize_t got; (got = read(reader, chunk, sizeof chunk)) > 0;)
                written.append(chunk, static_cast<size_t>(got));
        });
        pdf.Finish();
        pipe.close();
        drain.join();
    }
    close(reader);
    const QString pdf = folder.filePath(QStringLiteral("piped.pdf"));
    QFile out(pdf);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(written.data(), static_cast<qint64>(written.size()));
    out.close();
    const QString check = RunTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf});
    EXPECT_TRUE(check.contains(QStringLiteral("No syntax or stream encoding errors found"))) << check.toStdString();
    const QStringList pages = RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf, QStringLiteral("-")}).split('\f');
    ASSERT_GE(pages.size(), Pages);
    for (int number = 1; number <= Pages; ++number)
        ASSERT_TRUE(pages[number - 1].startsWith(QStringLiteral("page %1 of the job").arg(number))) << pages[number - 1].left(80).toStdString();
}

// A Type 1 face becomes Type 3 fonts of 256 glyphs each; a glyph keeps its code, and every code
// reads back as the character it shows.
TEST_F(PdfPagesTest, Type3FontsHold256GlyphsEach)
{
    const QRawFont face(QStringLiteral("/usr/share/fonts/type1/urw-base35/C059-Roman.t1"), 30);
    ASSERT_TRUE(face.isValid());
    PdfFonts fonts;
    const PdfFonts::Resource& resource = fonts.ResourceFor(face, 0);
    ASSERT_FALSE(resource.Embedded);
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
    file.WriteStream(contents, "", content);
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

QRawFont FaceOf(const char* family, int pixels, QFont::Weight weight = QFont::Normal)
{
    QFont font(QString::fromUtf8(family));
    font.setPixelSize(pixels);
    font.setWeight(weight);
    return QRawFont::fromFont(font);
}

std::vector<bool> Used(const QList<quint32>& glyphs)
{
    std::vector<bool> used;
    for (quint32 glyph : glyphs) {
        used.resize(std::max<size_t>(used.size(), glyph + 1), false);
        used[glyph] = true;
    }
    return used;
}

// The subset keeps the outlines of the glyphs asked for, composite glyphs with their
// components, under their own indexes, and nothing else.
TEST(FontSubset, KeepsTheUsedTrueTypeGlyphsAndTheirComponentsOnly)
{
    const QRawFont face = FaceOf("DejaVu Sans", 100);
    const QList<quint32> glyphs = face.glyphIndexesForString(QStringLiteral("Aé"));
    ASSERT_EQ(glyphs.size(), 2);
    const QList<quint32> unused = face.glyphIndexesForString(QStringLiteral("Be"));

    // é is built of e and the acute accent.
    const std::string subset = FontSubset(FontFace(face), Used(glyphs), GlyphCodes::GlyphIndexes);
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

// Asked for by the characters its glyphs show, the subset keeps the same glyphs, outlines and
// widths as asked for by glyph; a glyph that is not its character's own in the cmap (here one
// said to show another character, or one of unknown character) makes it ask by glyph.
TEST(FontSubset, ByTheirCharactersTheGlyphsKeptAreTheSame)
{
    const QRawFont face = FaceOf("IPAGothic", 100);
    ASSERT_EQ(face.familyName(), QStringLiteral("IPAGothic"));
    const QString text = QStringLiteral("日本語の テキスト〜ABC é");
    const QList<quint32> glyphs = face.glyphIndexesForString(text);
    const std::vector<bool> used = Used(glyphs);
    auto subsetOf = [&](const std::vector<char32_t>& characters) {
        const std::string subset = FontSubset(FontFace(face), used, GlyphCodes::GlyphIndexes, characters);
        return QRawFont(QByteArray(subset.data(), static_cast<qsizetype>(subset.size())), 100);
    };
    const QRawFont byGlyph = subsetOf({});
    ASSERT_TRUE(byGlyph.isValid());

    std::vector<char32_t> shown(used.size(), 0);
    for (qsizetype i = 0; i < text.size(); ++i)
        shown[glyphs[i]] = text[i].unicode();
    std::vector<char32_t> wrong = shown;
    wrong[glyphs[text.indexOf('A')]] = U'B';
    std::vector<char32_t> unknown = shown;
    unknown[glyphs[text.indexOf('A')]] = 0;
    for (const auto& characters : {shown, wrong, unknown}) {
        const QRawFont subset = subsetOf(characters);
        ASSERT_TRUE(subset.isValid());
        for (const char* table : {"glyf", "loca", "hmtx", "maxp"})
            EXPECT_EQ(subset.fontTable(table), byGlyph.fontTable(table)) << table;
        EXPECT_FALSE(subset.pathForGlyph(glyphs[text.indexOf('A')]).isEmpty());
    }
    // By characters, the subset's cmap has the text's wave dash 〜 only, not the full-width tilde
    // ～ that shares its glyph.
    const QRawFont byCharacters = subsetOf(shown);
    EXPECT_TRUE(byCharacters.supportsCharacter(U'\u301C'));
    EXPECT_FALSE(byCharacters.supportsCharacter(U'\uFF5E'));
    EXPECT_TRUE(subsetOf(wrong).supportsCharacter(U'\uFF5E'));

    // A CID-keyed CFF face's subset, which has no cmap of its own, is the same byte for byte.
    const QRawFont noto = FaceOf("Noto Sans CJK JP", 100);
    ASSERT_EQ(noto.familyName(), QStringLiteral("Noto Sans CJK JP"));
    const FontFace notoFace(noto);
    const QString kanji = QStringLiteral("日本語の文書");
    const QList<quint32> notoGlyphs = noto.glyphIndexesForString(kanji);
    std::vector<char32_t> notoShown(Used(notoGlyphs).size(), 0);
    for (qsizetype i = 0; i < kanji.size(); ++i)
        notoShown[notoGlyphs[i]] = kanji[i].unicode();
    const std::string notoByGlyph = FontSubset(notoFace, Used(notoGlyphs), GlyphCodes::Cids);
    ASSERT_FALSE(notoByGlyph.empty());
    EXPECT_EQ(FontSubset(notoFace, Used(notoGlyphs), GlyphCodes::Cids, notoShown), notoByGlyph);
}

// A name-keyed CFF face (the URW faces of Ghostscript) keeps its glyph indexes; a CID-keyed one
// (Noto Sans CJK, from a collection of faces) keeps its CIDs, which FreeType takes as the glyph
// numbers of a CFF font of its own.
TEST(FontSubset, KeepsTheUsedCffGlyphsUnderTheirCodes)
{
    const QRawFont urw = FaceOf("C059", 100);
    ASSERT_EQ(urw.familyName(), QStringLiteral("C059"));
    const FontFace urwFace(urw);
    ASSERT_EQ(urwFace.OutlineKind(), FontFace::Outlines::Cff);
    EXPECT_FALSE(urwFace.CidKeying());
    const QList<quint32> latin = urw.glyphIndexesForString(QStringLiteral("Aé"));
    const std::string urwSubset = FontSubset(urwFace, Used(latin), GlyphCodes::GlyphIndexes);
    ASSERT_FALSE(urwSubset.empty());
    EXPECT_EQ(urwSubset[0], '\1'); // a CFF font of version 1, not an OpenType file
    QRawFont loaded(QByteArray(urwSubset.data(), static_cast<qsizetype>(urwSubset.size())), 100);
    ASSERT_TRUE(loaded.isValid());
    for (quint32 glyph : latin)
        EXPECT_EQ(loaded.pathForGlyph(glyph), urw.pathForGlyph(glyph)) << glyph;
    EXPECT_TRUE(loaded.pathForGlyph(urw.glyphIndexesForString(QStringLiteral("B"))[0]).isEmpty());

    const QRawFont noto = FaceOf("Noto Sans CJK JP", 100);
    ASSERT_EQ(noto.familyName(), QStringLiteral("Noto Sans CJK JP"));
    const FontFace notoFace(noto);
    ASSERT_EQ(notoFace.OutlineKind(), FontFace::Outlines::Cff);
    const std::optional<FontFace::CidKeys> keys = notoFace.CidKeying();
    ASSERT_TRUE(keys);
    EXPECT_EQ(keys->Registry + '-' + keys->Ordering, "Adobe-Identity");
    const QList<quint32> kanji = noto.glyphIndexesForString(QStringLiteral("日本語"));
    const std::string notoSubset = FontSubset(notoFace, Used(kanji), GlyphCodes::Cids);
    ASSERT_FALSE(notoSubset.empty());
    QRawFont loadedCids(QByteArray(notoSubset.data(), static_cast<qsizetype>(notoSubset.size())), 100);
    ASSERT_TRUE(loadedCids.isValid());
    for (quint32 glyph : kanji) {
        const unsigned cid = keys->CidOf(glyph);
        EXPECT_FALSE(loadedCids.pathForGlyph(cid).isEmpty()) << glyph;
        EXPECT_EQ(loadedCids.pathForGlyph(cid), noto.pathForGlyph(glyph)) << glyph;
    }
    // CIDs are read as they are asked for, in any order; a glyph the face does not have has none.
    const std::optional<FontFace::CidKeys> again = notoFace.CidKeying();
    ASSERT_TRUE(again);
    for (qsizetype i = kanji.size() - 1; i >= 0; --i)
        EXPECT_EQ(again->CidOf(kanji[i]), keys->CidOf(kanji[i])) << kanji[i];
    EXPECT_EQ(again->CidOf(0), 0u);
    EXPECT_EQ(again->CidOf(70000), 0u);
    // Three glyphs of a 15 MB table: nothing like an empty entry for each of its 65,535 glyphs.
    EXPECT_LT(notoSubset.size(), 10u * 1024);
}

TEST(FontSubset, FacesOfOtherOutlinesHaveNoSubset)
{
    const QRawFont type1(QStringLiteral("/usr/share/fonts/type1/urw-base35/C059-Roman.t1"), 100);
    ASSERT_TRUE(type1.isValid());
    EXPECT_EQ(FontFace(type1).OutlineKind(), FontFace::Outlines::Other);
    EXPECT_TRUE(FontSubset(FontFace(type1), std::vector<bool>(10, true), GlyphCodes::GlyphIndexes).empty());

    // A variable face's CFF2 outlines: a PDF has no font program of that kind.
    const QRawFont noto = FaceOf("Noto Sans CJK JP", 100);
    const FontFace cff2([&noto](const char* tag) {
        return QByteArray(tag) == "CFF2" ? noto.fontTable("CFF ") : QByteArray(tag) == "CFF " ? QByteArray() : noto.fontTable(tag);
    });
    EXPECT_EQ(cff2.OutlineKind(), FontFace::Outlines::Other);
    EXPECT_TRUE(FontSubset(cff2, std::vector<bool>(10, true), GlyphCodes::GlyphIndexes).empty());
}

// A face whose licence (OS/2 fsType) forbids embedding or subsetting is drawn as outlines; one
// that allows preview and print is embedded.
TEST(FontSubset, TheFacesEmbeddingPermissionIsHonoured)
{
    const QRawFont face = FaceOf("DejaVu Sans", 30);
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
        EXPECT_EQ(FontFace(tables).EmbeddingAllowed(), c.embedded) << c.fsType;
    }

    // The same face file with restricted-licence embedding: the PDF's fonts draw it as outlines.
    PdfFonts fonts;
    EXPECT_TRUE(fonts.ResourceFor(face, 0).Embedded);
    EXPECT_FALSE(fonts.ResourceFor(QRawFont(LockedSans(), 30), 0).Embedded);
}

} // namespace
