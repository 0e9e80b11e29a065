/*
 * Rebuilds a TrueType font so that it carries only the outlines a document needs, while the glyph
 * count and indexes stay as they were. The face's loca is first decoded into checked offsets, and
 * the used glyphs are marked together with the components they refer to. The marked outlines then
 * go into a new glyf while a matching loca is written beside it. The directory and checksums come
 * last, as they depend on the finished tables. Missing or inconsistent required tables give an
 * empty string, not an exception.
 */
#include "platform/pdf/TrueTypeSubset.h"

#include "platform/pdf/FontTable.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace {

void Append16(std::string& out, std::uint32_t value)
{
    out += static_cast<char>(value >> 8 & 0xFF);
    out += static_cast<char>(value & 0xFF);
}

void Append32(std::string& out, std::uint32_t value)
{
    Append16(out, value >> 16);
    Append16(out, value & 0xFFFF);
}

// Overwrites four bytes in place, big-endian; the string must already reach past offset + 3.
void Put32(std::string& out, size_t offset, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out[offset + static_cast<size_t>(i)] = static_cast<char>(value >> (24 - 8 * i) & 0xFF);
}

std::uint32_t Checksum(std::string_view data)
{
    std::uint32_t sum = 0;
    for (size_t i = 0; i < data.size(); i += 4) {
        std::uint32_t word = 0;
        // Bytes past the end count as zero, so a table sums the same before and after its padding:
        // a last pair 01 02 adds 0x01020000.
        for (size_t j = 0; j < 4; ++j)
            word = word << 8 | (i + j < data.size() ? static_cast<unsigned char>(data[i + j]) : 0u);
        sum += word;
    }
    return sum;
}

// Where each glyph's outline lies in glyf: numGlyphs + 1 offsets, checked to be in order and
// inside the table.
std::optional<std::vector<std::uint32_t>> GlyphOffsets(const QByteArray& head, const QByteArray& maxp,
                                                       const QByteArray& loca, qsizetype glyfSize)
{
    if (head.size() < 54 || maxp.size() < 6)
        return std::nullopt;
    const std::uint32_t glyphs = TableUInt16(maxp, 4);
    const bool longOffsets = TableUInt16(head, 50) != 0;
    const qsizetype entry = longOffsets ? 4 : 2;
    // One entry more than there are glyphs: a glyph ends where the next begins, and the last needs
    // an end too.
    if (loca.size() < (glyphs + 1) * entry)
        return std::nullopt;
    std::vector<std::uint32_t> offsets(glyphs + 1);
    for (std::uint32_t i = 0; i <= glyphs; ++i) {
        // Short entries hold half the offset: 0x0123 stands for byte 0x0246.
        offsets[i] = longOffsets ? TableUInt32(loca, i * entry) : TableUInt16(loca, i * entry) * 2;
        if (offsets[i] > glyfSize || (i > 0 && offsets[i] < offsets[i - 1]))
            return std::nullopt;
    }
    return offsets;
}

// Adds to `keep` the glyphs a composite glyph is built of (and theirs in turn).
void AddComponents(const QByteArray& glyf, const std::vector<std::uint32_t>& offsets, std::vector<bool>& keep,
                   std::uint32_t glyph)
{
    // A work list instead of recursion; a glyph is marked when queued, so components that refer to
    // each other in a circle still end.
    std::vector<std::uint32_t> pending{glyph};
    while (!pending.empty()) {
        const std::uint32_t current = pending.back();
        pending.pop_back();
        qsizetype at = offsets[current];
        const qsizetype end = offsets[current + 1];
        if (end - at < 10 || TableInt16(glyf, at) >= 0)
            continue; // empty or simple
        at += 10;
        constexpr std::uint32_t ArgsAreWords = 0x1, HasScale = 0x8, MoreComponents = 0x20, HasXYScale = 0x40,
                                HasTwoByTwo = 0x80;
        // Starting with the flag set lets the first record be read; after that each record says
        // whether another follows.
        for (std::uint32_t flags = MoreComponents; flags & MoreComponents;) {
            if (at + 4 > end)
                break;
            flags = TableUInt16(glyf, at);
            const std::uint32_t component = TableUInt16(glyf, at + 2);
            at += 4 + ((flags & ArgsAreWords) ? 4 : 2);
            // A record's length depends on its flags: 0x0029 means word arguments, one scale and
            // more to come, so 4 + 4 + 2 = 10 bytes.
            at += (flags & HasScale) ? 2 : (flags & HasXYScale) ? 4 : (flags & HasTwoByTwo) ? 8 : 0;
            if (component + 1 < offsets.size() && !keep[component]) {
                keep[component] = true;
                pending.push_back(component);
            }
        }
    }
}

} // namespace

std::string TrueTypeSubset(const QRawFont& face, const std::vector<bool>& used)
{
    return TrueTypeSubset([&face](const char* tag) { return face.fontTable(tag); }, used);
}

std::string TrueTypeSubset(const FontTables& tables, const std::vector<bool>& used)
{
    const QByteArray head = tables("head");
    const QByteArray maxp = tables("maxp");
    const QByteArray glyf = tables("glyf");
    const QByteArray hhea = tables("hhea");
    const QByteArray hmtx = tables("hmtx");
    if (glyf.isEmpty() || hhea.isEmpty() || hmtx.isEmpty())
        return {};
    const auto offsets = GlyphOffsets(head, maxp, tables("loca"), glyf.size());
    if (!offsets || offsets->size() < 2)
        return {}; // no glyph at all, not even the missing-glyph box
    const size_t glyphs = offsets->size() - 1;

    std::vector<bool> keep(glyphs, false);
    keep[0] = true; // the missing-glyph box
    // `used` may be shorter or longer than the font's glyph count; glyphs beyond its end count as
    // unused.
    for (size_t glyph = 0; glyph < std::min(glyphs, used.size()); ++glyph) {
        if (used[glyph] && !keep[glyph]) {
            keep[glyph] = true;
            AddComponents(glyf, *offsets, keep, static_cast<std::uint32_t>(glyph));
        }
    }

    std::string newGlyf;
    std::string newLoca;
    // A dropped glyph adds no bytes, so its offset equals the next one's and it reads as empty. If
    // glyph 0 has 13 bytes, padded to 16, and glyph 1 is dropped, loca begins 0, 16, 16.
    for (size_t glyph = 0; glyph < glyphs; ++glyph) {
        Append32(newLoca, static_cast<std::uint32_t>(newGlyf.size()));
        if (keep[glyph]) {
            newGlyf.append(glyf.constData() + (*offsets)[glyph], (*offsets)[glyph + 1] - (*offsets)[glyph]);
            newGlyf.resize((newGlyf.size() + 3) & ~size_t{3});
        }
    }
    Append32(newLoca, static_cast<std::uint32_t>(newGlyf.size()));

    std::string newHead(head.constData(), static_cast<size_t>(head.size()));
    // Must be zero before any checksum is taken, as both head's own and the whole file's are
    // computed with this field empty.
    Put32(newHead, 8, 0);          // checkSumAdjustment, set below
    // Has to agree with newLoca, which is written with 32-bit entries whichever format the face
    // had.
    newHead[50] = 0;               // indexToLocFormat: long offsets
    newHead[51] = 1;

    struct Table {
        const char* tag;
        std::string data;
    };
    std::vector<Table> written;
    auto addOptional = [&](const char* tag) {
        const QByteArray data = tables(tag);
        if (!data.isEmpty())
            written.push_back({tag, std::string(data.constData(), static_cast<size_t>(data.size()))});
    };
    // Tags are four bytes, padded with a space; the directory and the sort read exactly four.
    addOptional("cvt ");
    addOptional("fpgm");
    written.push_back({"glyf", std::move(newGlyf)});
    written.push_back({"head", std::move(newHead)});
    written.push_back({"hhea", std::string(hhea.constData(), static_cast<size_t>(hhea.size()))});
    written.push_back({"hmtx", std::string(hmtx.constData(), static_cast<size_t>(hmtx.size()))});
    written.push_back({"loca", std::move(newLoca)});
    written.push_back({"maxp", std::string(maxp.constData(), static_cast<size_t>(maxp.size()))});
    addOptional("prep");
    // Readers search the directory by tag: it is sorted.
    std::sort(written.begin(), written.end(), [](const Table& a, const Table& b) { return std::string_view(a.tag, 4) < std::string_view(b.tag, 4); });

    const auto count = static_cast<std::uint32_t>(written.size());
    // The directory's search fields come from the largest power of two not above the table count:
    // nine tables give 8 and 3, written as 128, 3 and 16.
    std::uint32_t power = 1, log2 = 0;
    while (power * 2 <= count) {
        power *= 2;
        ++log2;
    }
    std::string file;
    Append32(file, 0x00010000);
    Append16(file, count);
    Append16(file, power * 16);
    Append16(file, log2);
    Append16(file, count * 16 - power * 16);
    size_t offset = 12 + 16 * written.size();
    size_t headOffset = 0;
    for (const Table& table : written) {
        file.append(table.tag, 4);
        Append32(file, Checksum(table.data));
        Append32(file, static_cast<std::uint32_t>(offset));
        // The length is the unpadded one, while the next offset counts the padding that the loop
        // below writes.
        Append32(file, static_cast<std::uint32_t>(table.data.size()));
        if (std::string_view(table.tag, 4) == "head")
            headOffset = offset;
        offset += (table.data.size() + 3) & ~size_t{3};
    }
    for (const Table& table : written) {
        file += table.data;
        file.resize((file.size() + 3) & ~size_t{3});
    }
    // Computed over the complete file, so nothing may change afterwards; with this value in place
    // the file sums to 0xB1B0AFBA.
    Put32(file, headOffset + 8, 0xB1B0AFBAu - Checksum(file));
    return file;
}
