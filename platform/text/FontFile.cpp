#include "platform/text/FontFile.h"

#include "platform/text/FontHandles.h"

#include <cstring>

namespace {

bool SameTable(hb_face_t* face, const char* tag, const QByteArray& expected)
{
    const HbBlob table(hb_face_reference_table(face, hb_tag_from_string(tag, -1)));
    unsigned length = 0;
    const char* bytes = hb_blob_get_data(table.get(), &length);
    return length == static_cast<unsigned>(expected.size()) && (length == 0 || std::memcmp(bytes, expected.constData(), length) == 0);
}

} // namespace

hb_face_t* FaceFromFile(const QRawFont& face)
{
    // The head table holds the file's checksum and dates, OS/2 its licence bits: together they
    // tell a copy of the face changed in memory from the file.
    const QByteArray head = face.fontTable("head");
    const QByteArray os2 = face.fontTable("OS/2");
    const QByteArray family = face.familyName().toUtf8();
    if (head.isEmpty() || family.isEmpty())
        return nullptr;
    const FcPatternHandle pattern(FcPatternCreate());
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.constData()));
    const FcObjectSetHandle objects(FcObjectSetBuild(FC_FILE, FC_INDEX, nullptr));
    const FcFontSetHandle files(FcFontList(nullptr, pattern.get(), objects.get()));
    for (int i = 0; files && i < files->nfont; ++i) {
        FcChar8* file = nullptr;
        int index = 0;
        if (FcPatternGetString(files->fonts[i], FC_FILE, 0, &file) != FcResultMatch ||
            FcPatternGetInteger(files->fonts[i], FC_INDEX, 0, &index) != FcResultMatch || index < 0 || index > 0xFFFF)
            continue; // above 0xFFFF: a named instance of a variable face
        const HbBlob bytes(hb_blob_create_from_file_or_fail(reinterpret_cast<const char*>(file)));
        if (!bytes)
            continue;
        HbFace candidate(hb_face_create(bytes.get(), static_cast<unsigned>(index)));
        if (SameTable(candidate.get(), "head", head) && SameTable(candidate.get(), "OS/2", os2))
            return candidate.release();
    }
    return nullptr;
}
