// The installed file behind a face, with the faces installed here: IPA fonts, DejaVu and the
// collections of Noto Sans CJK (JP is face 0 of its file, KR face 1).

#include "platform/text/FontFile.h"
#include "platform/text/FontHandles.h"
#include "support/FontBytes.h"

#include <QFont>

#include <gtest/gtest.h>

namespace {

QByteArray TableOf(hb_face_t* face, const char* tag)
{
    const HbBlob blob(hb_face_reference_table(face, hb_tag_from_string(tag, -1)));
    unsigned length = 0;
    const char* bytes = hb_blob_get_data(blob.get(), &length);
    return QByteArray(bytes, static_cast<qsizetype>(length));
}

QRawFont FaceOf(const char* family, QFont::Weight weight)
{
    QFont font(QString::fromUtf8(family));
    font.setPixelSize(40);
    font.setWeight(weight);
    return QRawFont::fromFont(font);
}

} // namespace

// The file's face has the tables Qt reads for the face: the bold file for a bold face, and the
// collection's face of the same index (the name tables of JP and KR differ).
TEST(FontFile, TheFaceIsTheFilesFaceOfTheSameTables)
{
    struct Case {
        const char* family;
        QFont::Weight weight;
    };
    const Case cases[] = {{"IPAGothic", QFont::Normal}, {"DejaVu Sans", QFont::Bold}, {"Noto Sans CJK JP", QFont::Normal},
                          {"Noto Sans CJK KR", QFont::Bold}};
    for (const Case& c : cases) {
        const QRawFont raw = FaceOf(c.family, c.weight);
        ASSERT_TRUE(raw.isValid()) << c.family;
        const HbFace face(FaceFromFile(raw));
        ASSERT_NE(face, nullptr) << c.family;
        for (const char* tag : {"head", "OS/2", "name", "cmap", "hmtx"})
            EXPECT_EQ(TableOf(face.get(), tag), raw.fontTable(tag)) << c.family << " " << tag;
    }
}

// A face from bytes in memory whose licence differs from the installed file's is not that file.
TEST(FontFile, AFaceChangedInMemoryHasNoFile)
{
    const QRawFont changed(DejaVuSansWithLicence(0x02), 40);
    ASSERT_TRUE(changed.isValid());
    EXPECT_EQ(changed.familyName(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(FaceFromFile(changed), nullptr);
}
