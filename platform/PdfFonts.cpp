/*
 * Collects the fonts and glyphs a document uses and writes them as PDF objects at the end.
 * ResourceFor hands out a resource for a face and style, and Use records each glyph drawn with it.
 * Resources that differ only in size or style share one record of the face file, so its data is
 * embedded once with the glyphs of them all. Faces without TrueType outlines have no such record;
 * Outline supplies their glyphs as paths instead. Write must come after the last Use, since the
 * subsets, widths and text maps are built from what was recorded.
 */
#include "platform/PdfFonts.h"

#include "platform/Font.h"
#include "platform/TrueTypeSubset.h"

#include <QPainterPath>

#include <algorithm>
#include <optional>

namespace {

// Font tables are big-endian. A missing table is an empty array, so it yields the fallback just as
// a truncated one does.
int Read16(const QByteArray& table, qsizetype offset, int fallback)
{
    if (table.size() < offset + 2)
        return fallback;
    return static_cast<unsigned char>(table[offset]) << 8 | static_cast<unsigned char>(table[offset + 1]);
}

// 0xFFFE is 65534, which becomes 65534 - 65536 = -2. The size check keeps the adjustment to values
// really read, so a fallback is returned as given.
int ReadSigned16(const QByteArray& table, qsizetype offset, int fallback)
{
    const int value = Read16(table, offset, fallback);
    return value >= 0x8000 && table.size() >= offset + 2 ? value - 0x10000 : value;
}

// TrueType outlines: maxp version 1.0 (CFF faces have 0.5, Type 1 faces no maxp at all).
bool HasTrueTypeOutlines(const QRawFont& face)
{
    const QByteArray maxp = face.fontTable("maxp");
    // The fallbacks 0 and 1 are chosen to fail their comparisons, so an unreadable version never
    // counts as TrueType.
    return maxp.size() >= 6 && Read16(maxp, 0, 0) == 1 && Read16(maxp, 2, 1) == 0;
}

// Whether the face file itself is bold and italic; a face that does not tell is taken as it was
// asked for.
struct OwnStyle {
    bool Bold;
    bool Italic;
};

// OS/2 is preferred and head is consulted only when OS/2 is too short to hold the selection flags
// at offset 62. The requested style survives only when neither table can answer, and then nothing
// is synthesised.
OwnStyle OwnStyleOf(const QRawFont& face, unsigned requested)
{
    const QByteArray os2 = face.fontTable("OS/2");
    const QByteArray head = face.fontTable("head");
    OwnStyle style{(requested & fsBold) != 0, (requested & fsItalic) != 0};
    if (os2.size() >= 64) {
        // Weights from 600, semi-bold, count as bold, so such a face is not thickened again.
        style.Bold = Read16(os2, 4, 400) >= 600;
        style.Italic = (Read16(os2, 62, 0) & 0x201) != 0; // ITALIC or OBLIQUE
    } else if (head.size() >= 46) {
        const int macStyle = Read16(head, 44, 0);
        style.Bold = (macStyle & 1) != 0;
        style.Italic = (macStyle & 2) != 0;
    }
    return style;
}

// What tells two faces' files apart.
QByteArray FileKey(const QRawFont& face)
{
    // The zero bytes keep "AB" + "C" apart from "A" + "BC". The head table holds a checksum of the
    // font, which separates files with equal names. The pixel size is left out so that all sizes
    // of a face share one key.
    return face.familyName().toUtf8() + '\0' + face.styleName().toUtf8() + '\0' + face.fontTable("head");
}

// The face's PostScript name from its name table (ID 6), else family and style.
std::string PostScriptName(const QRawFont& face)
{
    const QByteArray table = face.fontTable("name");
    // The header gives the record count at offset 2 and the start of the string storage at offset
    // 4; records of 12 bytes follow from offset 6. Without the table the count is 0 and the
    // fallback name is used.
    const int count = Read16(table, 2, 0);
    const int strings = Read16(table, 4, 0);
    for (int i = 0; i < count; ++i) {
        const qsizetype record = 6 + 12 * static_cast<qsizetype>(i);
        const int platform = Read16(table, record, -1);
        const int nameId = Read16(table, record + 6, -1);
        const qsizetype length = Read16(table, record + 8, 0);
        const qsizetype offset = strings + Read16(table, record + 10, 0);
        // A record whose string would run past the table is skipped, which keeps the indexing
        // below in bounds.
        if (nameId != 6 || length == 0 || offset + length > table.size())
            continue;
        std::string name;
        // Windows names are UTF-16BE, Macintosh names single bytes; PostScript names are ASCII.
        const qsizetype step = platform == 3 || platform == 0 ? 2 : 1;
        // Starting at step - 1 picks the low byte of each UTF-16BE pair, or every byte when the
        // step is 1.
        for (qsizetype at = offset + step - 1; at < offset + length; at += step)
            name += table[at];
        return name;
    }
    // Spaces are removed, so "Some Font" with style "Regular" gives "SomeFont-Regular".
    std::string name = (face.familyName() + QLatin1Char('-') + face.styleName()).toStdString();
    name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
    return name;
}

// Four hex digits in angle brackets, as a PDF string of two bytes: 42 gives <002A>.
std::string Hex16(unsigned value)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string hex = "<";
    for (int shift = 12; shift >= 0; shift -= 4)
        hex += digits[(value >> shift) & 0xF];
    return hex + ">";
}

// Turns a path into PDF move, line and curve operators, closing each contour before the next
// begins and after the last. A glyph without contours, such as a space, gives an empty string.
std::string PathOperators(const QPainterPath& path)
{
    std::string operators;
    auto point = [&](const QPainterPath::Element& element) {
        operators += Pdf::Number(element.x, 2) + ' ' + Pdf::Number(element.y, 2) + ' ';
    };
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element& element = path.elementAt(i);
        if (element.isMoveTo()) {
            if (i > 0)
                operators += "h ";
            point(element);
            operators += "m ";
        } else if (element.isLineTo()) {
            point(element);
            operators += "l ";
        } else if (element.isCurveTo() && i + 2 < path.elementCount()) {
            // Qt stores a cubic curve as three consecutive elements, two control points and the
            // end point, so the two after this one are consumed here.
            point(element);
            point(path.elementAt(i + 1));
            point(path.elementAt(i + 2));
            operators += "c ";
            i += 2;
        }
    }
    if (!operators.empty())
        operators += "h ";
    return operators;
}

} // namespace

// One face file: the glyphs used from it at any size and what they show.
struct PdfFonts::Program {
    QRawFont Face;
    QByteArray Key;
    // Indexed by glyph and grown together with Units, so both have the same length.
    std::vector<bool> Used;
    std::vector<char16_t> Units; // per glyph: the unit it shows, 0 when unknown
    int Descriptor = 0;          // object numbers, given when written
    int ToUnicode = 0;
    std::string BaseFont;
};

// One resource: a face at one pixel size with its synthesised style.
struct PdfFonts::Entry {
    // Callers hold references to this. They stay valid as entries are added, because the vector
    // holds pointers and growth moves only those.
    Resource Public;
    QRawFont Face;
    unsigned Style = 0;
    // Null for outline resources; otherwise owned by programs_.
    Program* File = nullptr;
    // -1 rather than 0 marks an unused glyph, since a used one may have zero width.
    std::vector<int> Advances;                       // per glyph; -1 unused
    std::vector<std::optional<std::string>> Outlines; // per glyph, for outline resources
};

// Defaulted here because Program and Entry are incomplete in the header, and destroying the
// vectors of unique_ptr needs their definitions.
PdfFonts::PdfFonts() = default;
PdfFonts::~PdfFonts() = default;

PdfFonts::Program& PdfFonts::ProgramFor(const QRawFont& face)
{
    const QByteArray key = FileKey(face);
    for (const auto& program : programs_) {
        if (program->Key == key)
            return *program;
    }
    auto program = std::make_unique<Program>();
    // The face is kept at whichever size came first; Write reads only its tables and names, which
    // do not depend on size.
    program->Face = face;
    program->Key = key;
    programs_.push_back(std::move(program));
    return *programs_.back();
}

const PdfFonts::Resource& PdfFonts::ResourceFor(const QRawFont& face, unsigned style)
{
    // Other style bits are dropped so that they do not split one face into several resources.
    style &= fsBold | fsItalic;
    for (const auto& entry : entries_) {
        if (entry->Face == face && entry->Style == style)
            return entry->Public;
    }
    auto entry = std::make_unique<Entry>();
    entry->Face = face;
    entry->Style = style;
    const OwnStyle own = OwnStyleOf(face, style);
    Resource& resource = entry->Public;
    resource.Name = "/F" + std::to_string(entries_.size() + 1);
    resource.Outlines = !HasTrueTypeOutlines(face);
    // Thickening and slanting are asked for only where the request goes beyond what the face has,
    // so a bold face file is not made bolder.
    resource.SyntheticBold = (style & fsBold) && !own.Bold;
    resource.SyntheticItalic = (style & fsItalic) && !own.Italic;
    resource.PixelSize = face.pixelSize();
    // Must be taken before the entry is added: it is the position the entry will get, by which Use
    // and Outline find it again. The name counts from 1, so index 0 is /F1.
    resource.Index = entries_.size();
    if (!resource.Outlines)
        entry->File = &ProgramFor(face);
    entries_.push_back(std::move(entry));
    return entries_.back()->Public;
}

void PdfFonts::Use(const Resource& resource, quint32 glyph, int advance, char16_t unit)
{
    Entry& entry = *entries_[resource.Index];
    // The first advance recorded for a glyph stands; later calls with the same resource change
    // nothing.
    if (glyph < entry.Advances.size() && entry.Advances[glyph] >= 0)
        return;
    if (glyph >= entry.Advances.size())
        entry.Advances.resize(glyph + 1, -1);
    entry.Advances[glyph] = advance;
    if (Program* program = entry.File) {
        if (glyph >= program->Used.size()) {
            program->Used.resize(glyph + 1, false);
            program->Units.resize(glyph + 1, 0);
        }
        program->Used[glyph] = true;
        // The first known unit wins. One left at 0 can still be filled in when another resource of
        // the same file uses the glyph.
        if (program->Units[glyph] == 0)
            program->Units[glyph] = unit;
    }
}

const std::string& PdfFonts::Outline(const Resource& resource, quint32 glyph)
{
    Entry& entry = *entries_[resource.Index];
    if (glyph >= entry.Outlines.size())
        entry.Outlines.resize(glyph + 1);
    // The optional tells a glyph not yet converted from one whose outline is empty, so blanks are
    // converted only once too.
    std::optional<std::string>& outline = entry.Outlines[glyph];
    if (!outline)
        outline = PathOperators(entry.Face.pathForGlyph(glyph));
    return *outline;
}

double PdfFonts::BoldStroke(const Resource& resource)
{
    // A face at 48 pixels gets a stroke 2 pixels wide.
    return resource.PixelSize / 24;
}

// Programs are written before resources because the font objects quote each program's name,
// descriptor and text map, which are set in the first loop.
void PdfFonts::Write(PdfFile& file, int resources)
{
    // The embedded programs, their descriptors and their ToUnicode maps.
    for (size_t index = 0; index < programs_.size(); ++index) {
        Program& program = *programs_[index];
        const QRawFont& face = program.Face;
        // A subset's name starts with a tag of six capitals of its own.
        std::string tag;
        // The index is written in base 26, lowest digit first: 0 gives AAAAAA, 1 gives BAAAAA and
        // 26 gives ABAAAA. This keeps the names of two subsets apart even when their PostScript
        // names match.
        for (size_t rest = index, i = 0; i < 6; ++i, rest /= 26)
            tag += static_cast<char>('A' + rest % 26);
        program.BaseFont = Pdf::Name(tag + "+" + PostScriptName(face));

        const QByteArray head = face.fontTable("head");
        const QByteArray hhea = face.fontTable("hhea");
        const QByteArray os2 = face.fontTable("OS/2");
        // PDF font metrics are in thousandths of the em. With 2048 units per em, 1024 becomes 500.
        // The lower bound of 1 prevents a division by zero.
        const double scale = 1000.0 / std::max(1, Read16(head, 18, 1000));
        auto scaled = [&](int value) { return Pdf::Number(value * scale, 0); };
        const int ascender = ReadSigned16(hhea, 4, 800);
        const std::string subset = TrueTypeSubset(face, program.Used);
        std::string descriptor = "<< /Type /FontDescriptor /FontName " + program.BaseFont + " /Flags 4 /FontBBox [" +
                                 scaled(ReadSigned16(head, 36, 0)) + ' ' + scaled(ReadSigned16(head, 38, -200)) + ' ' +
                                 scaled(ReadSigned16(head, 40, 1000)) + ' ' + scaled(ReadSigned16(head, 42, 800)) +
                                 "] /ItalicAngle 0 /Ascent " + scaled(ascender) + " /Descent " +
                                 scaled(ReadSigned16(hhea, 6, -200)) + " /CapHeight " +
                                 scaled(os2.size() >= 90 ? ReadSigned16(os2, 88, ascender) : ascender) + " /StemV 80";
        // When no subset could be made, the descriptor goes out without a font file and the viewer
        // has to find a substitute.
        if (!subset.empty()) {
            const int fontFile = file.Reserve();
            file.WriteStream(fontFile, "/Length1 " + std::to_string(subset.size()), subset, 6);
            descriptor += " /FontFile2 " + Pdf::Reference(fontFile);
        }
        program.Descriptor = file.Reserve();
        file.WriteObject(program.Descriptor, descriptor + " >>");

        std::vector<std::string> pairs;
        for (size_t glyph = 0; glyph < program.Units.size(); ++glyph) {
            if (glyph != 0 && program.Units[glyph] != 0) // the missing-glyph box shows nothing
                pairs.push_back(Hex16(static_cast<unsigned>(glyph)) + ' ' + Hex16(program.Units[glyph]));
        }
        std::string cmap = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                           "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                           "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                           "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
        // A bfchar block may hold at most 100 entries, so 250 pairs are written as blocks of 100,
        // 100 and 50.
        for (size_t start = 0; start < pairs.size(); start += 100) {
            const size_t end = std::min(pairs.size(), start + 100);
            cmap += std::to_string(end - start) + " beginbfchar\n";
            for (size_t i = start; i < end; ++i)
                cmap += pairs[i] + '\n';
            cmap += "endbfchar\n";
        }
        cmap += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
        program.ToUnicode = file.Reserve();
        file.WriteStream(program.ToUnicode, "", cmap, 6);
    }

    // Every embedded resource: a composite font whose widths are the measured advances.
    std::string dictionary = "<< /Font << ";
    for (const auto& entry : entries_) {
        const Program* program = entry->File;
        if (!program)
            continue; // drawn as outlines
        std::string widths;
        // Groups neighbouring used glyphs into runs: glyphs 3, 4 and 7 give one list starting at 3
        // with two widths and one starting at 7. The inner loop advances the index, so the header
        // has no increment.
        for (size_t glyph = 0; glyph < entry->Advances.size();) {
            if (entry->Advances[glyph] < 0) {
                ++glyph;
                continue;
            }
            widths += std::to_string(glyph) + " [";
            // Pixels become thousandths of the font size: an advance of 10 at 20 pixels is 500.
            for (; glyph < entry->Advances.size() && entry->Advances[glyph] >= 0; ++glyph)
                widths += Pdf::Number(entry->Advances[glyph] * 1000.0 / entry->Public.PixelSize, 3) + ' ';
            widths += "] ";
        }
        const int descendant = file.Reserve();
        // With identity mappings, the two-byte codes in the page text are the glyph indexes
        // themselves, matching the keys of the text map above.
        file.WriteObject(descendant, "<< /Type /Font /Subtype /CIDFontType2 /BaseFont " + program->BaseFont +
                                         " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >>"
                                         " /FontDescriptor " + Pdf::Reference(program->Descriptor) +
                                         " /CIDToGIDMap /Identity /W [" + widths + "] >>");
        const int font = file.Reserve();
        file.WriteObject(font, "<< /Type /Font /Subtype /Type0 /BaseFont " + program->BaseFont +
                                   " /Encoding /Identity-H /DescendantFonts [" + Pdf::Reference(descendant) +
                                   "] /ToUnicode " + Pdf::Reference(program->ToUnicode) + " >>");
        dictionary += entry->Public.Name + ' ' + Pdf::Reference(font) + ' ';
    }
    // The caller supplies this object number, so pages can refer to the dictionary before it
    // exists. It is written even when no font was embedded.
    file.WriteObject(resources, dictionary + ">> >>");
}
