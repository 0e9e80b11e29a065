/*
 * Keeps a HarfBuzz face with lazily filled caches of its tables and its font. When no file face is
 * available, HarfBuzz calls back into TableSource::Reference with the raw pointer given at
 * creation, so the source must stay at one address and outlive the face. Table and VariationGlyph
 * are const but fill mutable members without locking.
 */
#include "platform/text/HarfBuzzFace.h"

#include "platform/text/FontFile.h"

#include <hb.h>

#include <map>
#include <string>

// The face's tables as HarfBuzz asks for them, one by one.  Each table is read once and kept; a
// blob shares the table's bytes and keeps them alive for as long as HarfBuzz holds it.
class HarfBuzzFace::TableSource {
public:
    explicit TableSource(FontTables tables) : tables_(std::move(tables)) {}

    static hb_blob_t* Reference(hb_face_t*, hb_tag_t tag, void* userData)
    {
        if (tag == 0)
            return nullptr; // the whole file: there is none, only tables
        // hb_tag_to_string writes four characters and no terminator; the zeroed fifth byte ends
        // the string.
        char name[5] = {};
        hb_tag_to_string(tag, name);
        const QByteArray table = static_cast<TableSource*>(userData)->Table(name);
        if (table.isEmpty())
            return hb_blob_get_empty();
        auto* kept = new QByteArray(table);
        return hb_blob_create(kept->constData(), static_cast<unsigned>(kept->size()), HB_MEMORY_MODE_READONLY, kept,
                              [](void* bytes) { delete static_cast<QByteArray*>(bytes); });
    }

private:
    QByteArray Table(const char* tag)
    {
        auto found = kept_.find(tag);
        // An empty result is kept too, so a table the face lacks is asked for only once.
        if (found == kept_.end())
            found = kept_.emplace(tag, tables_(tag)).first;
        return found->second;
    }

    FontTables tables_;
    std::map<std::string, QByteArray> kept_;
};

// source_ is declared before face_, so it already exists when face_'s initializer takes its
// address.
HarfBuzzFace::HarfBuzzFace(FontTables tables)
    : source_(std::make_unique<TableSource>(std::move(tables))),
      face_(hb_face_create_for_tables(TableSource::Reference, source_.get(), nullptr))
{
}

HarfBuzzFace::HarfBuzzFace(const QRawFont& face) : face_(FaceFromFile(face))
{
    if (face_)
        return;
    source_ = std::make_unique<TableSource>([face](const char* tag) { return face.fontTable(tag); });
    face_ = hb_face_create_for_tables(TableSource::Reference, source_.get(), nullptr);
}

HarfBuzzFace::~HarfBuzzFace()
{
    // Each entry holds one blob reference. source_ is destroyed after this body, once the face
    // pointing to it has been released.
    for (const auto& [tag, table] : tables_)
        hb_blob_destroy(table);
    hb_font_destroy(font_);
    hb_face_destroy(face_);
}

QByteArray HarfBuzzFace::Table(const char* tag) const
{
    hb_blob_t*& table = tables_[tag];
    if (!table)
        table = hb_face_reference_table(face_, hb_tag_from_string(tag, -1));
    unsigned length = 0;
    const char* bytes = hb_blob_get_data(table, &length);
    // fromRawData copies nothing: the array must not be used after this object is gone.
    return QByteArray::fromRawData(bytes, static_cast<qsizetype>(length));
}

unsigned HarfBuzzFace::VariationGlyph(char32_t base, char32_t selector) const
{
    if (!font_)
        font_ = hb_font_create(face_);
    hb_codepoint_t glyph = 0;
    return hb_font_get_variation_glyph(font_, base, selector, &glyph) ? glyph : 0;
}
