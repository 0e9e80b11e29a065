// Fuzz target: a font's tables to what a PDF says of the face and the subset HarfBuzz makes of it.
// Whatever the tables hold, reading names, style, metrics and CIDs does not fail, and the subset
// is empty, a sound TrueType file (its directory sorted and inside the file, and a loca table of
// ascending offsets inside its glyf table, one per glyph of maxp) or a CFF font of version 1.

#include "platform/pdf/FontSubset.h"

#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

namespace {

// The input: twelve 16-bit lengths, then the tables in this order, then bits of the glyphs used.
constexpr const char* Tags[] = {"head", "maxp", "loca", "glyf", "hhea", "hmtx",
                                "cvt ", "fpgm", "prep", "CFF ", "OS/2", "name"};

std::uint32_t Read(const std::string& data, size_t offset, int bytes)
{
    std::uint32_t value = 0;
    for (int i = 0; i < bytes; ++i)
        value = value << 8 | static_cast<unsigned char>(data[offset + static_cast<size_t>(i)]);
    return value;
}

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

void CheckSound(const std::string& font)
{
    Check(font.size() >= 12);
    const std::uint32_t count = Read(font, 4, 2);
    Check(font.size() >= 12 + 16 * count);
    std::map<std::string, std::pair<std::uint32_t, std::uint32_t>> tables;
    std::string previous;
    for (std::uint32_t i = 0; i < count; ++i) {
        const size_t entry = 12 + 16 * i;
        const std::string tag = font.substr(entry, 4);
        Check(tag > previous);
        previous = tag;
        const std::uint32_t offset = Read(font, entry + 8, 4);
        const std::uint32_t length = Read(font, entry + 12, 4);
        Check(offset % 4 == 0 && static_cast<size_t>(offset) + length <= font.size());
        tables[tag] = {offset, length};
    }
    for (const char* tag : {"glyf", "head", "hhea", "hmtx", "loca", "maxp"})
        Check(tables.count(tag) == 1);
    const auto [headAt, headLength] = tables["head"];
    Check(headLength >= 54);
    const std::uint32_t format = Read(font, headAt + 50, 2); // 0: 16-bit loca offsets (halved), 1: 32-bit
    Check(format <= 1);
    const std::uint32_t entry = format == 1 ? 4 : 2;
    const auto [maxpAt, maxpLength] = tables["maxp"];
    Check(maxpLength >= 6);
    const std::uint32_t glyphs = Read(font, maxpAt + 4, 2);
    const auto [locaAt, locaLength] = tables["loca"];
    Check(locaLength >= entry * (glyphs + 1));
    std::uint32_t last = 0;
    for (std::uint32_t glyph = 0; glyph <= glyphs; ++glyph) {
        const std::uint32_t offset = Read(font, locaAt + entry * glyph, static_cast<int>(entry)) * (format == 1 ? 1 : 2);
        Check(offset >= last);
        last = offset;
    }
    Check(last <= tables["glyf"].second);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    size_t at = 2 * std::size(Tags);
    if (input.size() < at)
        return 0;
    std::map<std::string, QByteArray> tables;
    for (size_t i = 0; i < std::size(Tags); ++i) {
        const size_t length = std::min<size_t>(Read(input, 2 * i, 2), input.size() - at);
        tables[Tags[i]] = QByteArray(input.data() + at, static_cast<qsizetype>(length));
        at += length;
    }
    std::vector<bool> used;
    for (; at < input.size(); ++at)
        for (int bit = 0; bit < 8; ++bit)
            used.push_back((static_cast<unsigned char>(input[at]) >> bit & 1) != 0);
    const FontFace face([&tables](const char* tag) {
        const auto found = tables.find(tag);
        return found == tables.end() ? QByteArray() : found->second;
    });
    face.EmbeddingAllowed();
    face.PostScriptName();
    face.OwnStyle({false, false});
    const FontFace::Metrics metrics = face.FontMetrics();
    Check(metrics.UnitsPerEm > 0);
    const std::optional<FontFace::CidKeys> cids = face.CidKeying();
    const std::string subset = FontSubset(face, used, cids ? GlyphCodes::Cids : GlyphCodes::GlyphIndexes);
    if (subset.empty())
        return 0;
    if (face.OutlineKind() == FontFace::Outlines::TrueType)
        CheckSound(subset);
    else
        Check(subset[0] == 1);
    return 0;
}
