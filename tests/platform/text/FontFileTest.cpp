// The installed file behind a face, with the faces installed here: IPA fonts, DejaVu and the
// collections of Noto Sans CJK (JP is face 0 of its file, KR face 1).

#include "platform/text/FontFile.h"

#include <QFile>
#include <QFont>

#include <hb.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

using Face = std::unique_ptr<hb_face_t, decltype(&hb_face_destroy)>;

QByteArray TableOf(hb_face_t* face, const char* tag)
{
    hb_blob_t* blob = hb_face_reference_table(face, hb_tag_from_string(tag, -1));
    unsigned length = 0;
    const char* bytes = hb_blob_get_data(blob, &length);
    QByteArray table(bytes, static_cast<qsizetype>(length));
    hb_blob_destroy(blob);
    return table;
}

QRawFont FaceOf(const char* family, QFont::Weight weight)
{
    QFont font(QString::fromUtf8(family));
    font.setPixelSize(40);
    font.setWeight(weight);
    return QRawFont::fromFont(font);
}

// DejaVu Sans's bytes with the licence bits of OS/2 (fsType) changed, its names kept.
QByteArray DejaVuWithOtherLicence()
{
    QFile file(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray data = file.readAll();
    auto read = [&data](qsizetype at, int bytes) {
        unsigned value = 0;
        for (int i = 0; i < bytes; ++i)
            value = value << 8 | static_cast<unsigned char>(data[at + i]);
        return value;
    };
    for (unsigned table = 0; table < read(4, 2); ++table) {
        const qsizetype record = 12 + 16 * static_cast<qsizetype>(table);
        if (data.mid(record, 4) == "OS/2")
            data[static_cast<qsizetype>(read(record + 8, 4)) + 9] = 0x02;
    }
    return data;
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
        const Face face(FaceFromFile(raw), hb_face_destroy);
        ASSERT_NE(face, nullptr) << c.family;
        for (const char* tag : {"head", "OS/2", "name", "cmap", "hmtx"})
            EXPECT_EQ(TableOf(face.get(), tag), raw.fontTable(tag)) << c.family << " " << tag;
    }
}

// A face from bytes in memory whose licence differs from the installed file's is not that file.
TEST(FontFile, AFaceChangedInMemoryHasNoFile)
{
    const QRawFont changed(DejaVuWithOtherLicence(), 40);
    ASSERT_TRUE(changed.isValid());
    EXPECT_EQ(changed.familyName(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(FaceFromFile(changed), nullptr);
}
