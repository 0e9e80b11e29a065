#include "platform/pdf/FontSubset.h"

#include "platform/pdf/FontTable.h"

#include <hb-subset.h>

#include <map>
#include <memory>

namespace {

struct FaceDeleter {
    void operator()(hb_face_t* face) const { hb_face_destroy(face); }
};
struct InputDeleter {
    void operator()(hb_subset_input_t* input) const { hb_subset_input_destroy(input); }
};
struct BlobDeleter {
    void operator()(hb_blob_t* blob) const { hb_blob_destroy(blob); }
};
using Face = std::unique_ptr<hb_face_t, FaceDeleter>;
using Blob = std::unique_ptr<hb_blob_t, BlobDeleter>;

// The face's tables as HarfBuzz asks for them, one by one.  Each table is read once and kept for
// the life of the source: HarfBuzz may hold on to a table's bytes across its requests.
class TableSource {
public:
    explicit TableSource(const FontTables& tables) : tables_(tables) {}
    ~TableSource()
    {
        for (const auto& [tag, blob] : blobs_)
            hb_blob_destroy(blob);
    }
    TableSource(const TableSource&) = delete;
    TableSource& operator=(const TableSource&) = delete;

    static hb_blob_t* Reference(hb_face_t*, hb_tag_t tag, void* userData)
    {
        return static_cast<TableSource*>(userData)->Table(tag);
    }

private:
    hb_blob_t* Table(hb_tag_t tag)
    {
        if (tag == 0)
            return nullptr; // the whole file: there is none, only tables
        auto found = blobs_.find(tag);
        if (found == blobs_.end()) {
            char name[5] = {};
            hb_tag_to_string(tag, name);
            const QByteArray table = tables_(name);
            hb_blob_t* blob = table.isEmpty() ? hb_blob_get_empty()
                                              : hb_blob_create(table.constData(), static_cast<unsigned>(table.size()),
                                                               HB_MEMORY_MODE_DUPLICATE, nullptr, nullptr);
            found = blobs_.emplace(tag, blob).first;
        }
        return hb_blob_reference(found->second);
    }

    const FontTables& tables_;
    std::map<hb_tag_t, hb_blob_t*> blobs_;
};

// Tables of text layout and of other outline kinds: a PDF draws glyphs by index and needs none
// of them.  With the layout tables, HarfBuzz would also keep every glyph they reach.
constexpr const char* DroppedTables[] = {"GSUB", "GPOS", "GDEF", "BASE", "JSTF", "MATH", "morx", "mort", "kerx", "kern",
                                         "DSIG", "COLR", "CPAL", "SVG ", "CBDT", "CBLC", "sbix", "EBDT", "EBLC"};

} // namespace

std::string TrueTypeFontSubset(const FontTables& tables, const std::vector<bool>& used)
{
    if (tables("glyf").isEmpty() || tables("loca").isEmpty())
        return {};
    TableSource source(tables); // outlives the faces below
    const Face face(hb_face_create_for_tables(TableSource::Reference, &source, nullptr));
    const unsigned glyphCount = hb_face_get_glyph_count(face.get());
    if (glyphCount == 0)
        return {};
    const std::unique_ptr<hb_subset_input_t, InputDeleter> input(hb_subset_input_create_or_fail());
    if (!input)
        return {};
    hb_set_t* glyphs = hb_subset_input_glyph_set(input.get());
    for (size_t glyph = 0; glyph < used.size() && glyph < glyphCount; ++glyph) {
        if (used[glyph])
            hb_set_add(glyphs, static_cast<hb_codepoint_t>(glyph));
    }
    hb_set_t* dropped = hb_subset_input_set(input.get(), HB_SUBSET_SETS_DROP_TABLE_TAG);
    for (const char* tag : DroppedTables)
        hb_set_add(dropped, hb_tag_from_string(tag, 4));
    hb_subset_input_set_flags(input.get(), HB_SUBSET_FLAGS_RETAIN_GIDS | HB_SUBSET_FLAGS_NOTDEF_OUTLINE);
    const Face subset(hb_subset_or_fail(face.get(), input.get()));
    if (!subset)
        return {};
    const Blob blob(hb_face_reference_blob(subset.get()));
    unsigned length = 0;
    const char* data = hb_blob_get_data(blob.get(), &length);
    return data ? std::string(data, length) : std::string();
}

FontTables TablesOf(const QRawFont& face)
{
    return [&face](const char* tag) { return face.fontTable(tag); };
}

std::string TrueTypeFontSubset(const QRawFont& face, const std::vector<bool>& used)
{
    return TrueTypeFontSubset(TablesOf(face), used);
}

bool EmbeddingAllowed(const FontTables& tables)
{
    const std::uint32_t fsType = TableUInt16(tables("OS/2"), 8);
    constexpr std::uint32_t RestrictedLicence = 0x0002;
    constexpr std::uint32_t NoSubsetting = 0x0100;
    constexpr std::uint32_t BitmapOnly = 0x0200;
    return (fsType & (RestrictedLicence | NoSubsetting | BitmapOnly)) == 0;
}
