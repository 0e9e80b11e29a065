#include "platform/pdf/PdfFonts.h"

#include "platform/pdf/FontSubset.h"
#include "platform/text/Font.h"

#include <QPainterPath>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <deque>
#include <optional>

namespace {

// What tells two faces' files apart: a copy of a face that differs only in its licence bits
// (OS/2) is another file.
QByteArray FileKey(const QRawFont& face)
{
    return face.familyName().toUtf8() + '\0' + face.styleName().toUtf8() + '\0' + face.fontTable("head") + '\0' +
           face.fontTable("OS/2");
}

// The face's PostScript name, else family and style.
std::string PostScriptName(const QRawFont& face, const FontFace& reader)
{
    std::string name = reader.PostScriptName();
    if (name.empty())
        name = (face.familyName() + QLatin1Char('-') + face.styleName()).toStdString();
    name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
    return name;
}

// A two-byte code as a literal string holds it: its bytes (the low 32 bits, first byte lowest)
// and their count (the bits above).  A string's parentheses and backslash are escaped, and a
// carriage return, which a reader would take as a line end.
std::uint64_t LiteralOf(unsigned code)
{
    std::uint64_t bytes = 0;
    int count = 0;
    auto put = [&](unsigned byte) { bytes |= std::uint64_t{byte} << (8 * count++); };
    for (const unsigned byte : {code >> 8 & 0xFF, code & 0xFF}) {
        if (byte == '(' || byte == ')' || byte == '\\' || byte == '\r')
            put('\\');
        put(byte == '\r' ? 'r' : byte);
    }
    return bytes | std::uint64_t(count) << 32;
}

std::string Hex(unsigned value, int bytes)
{
    std::string hex = "<";
    Pdf::AppendHex(hex, value, 2 * bytes);
    return hex + ">";
}

// A code point as the UTF-16 hex string of a ToUnicode map.
std::string Utf16Hex(char32_t codePoint)
{
    if (codePoint < 0x10000)
        return Hex(codePoint, 2);
    const char32_t offset = codePoint - 0x10000;
    return Hex((0xD800 + (offset >> 10)) << 16 | (0xDC00 + (offset & 0x3FF)), 4);
}

// A ToUnicode map from codes of `bytes` bytes to the code points they show (0: none).
std::string ToUnicodeMap(const std::vector<char32_t>& codePoints, int bytes)
{
    std::vector<std::string> pairs;
    for (size_t code = 0; code < codePoints.size(); ++code) {
        if (codePoints[code] != 0)
            pairs.push_back(Hex(static_cast<unsigned>(code), bytes) + ' ' + Utf16Hex(codePoints[code]));
    }
    std::string cmap = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                       "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                       "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n1 begincodespacerange\n" +
                       Hex(0, bytes) + ' ' + Hex(bytes == 1 ? 0xFF : 0xFFFF, bytes) + "\nendcodespacerange\n";
    for (size_t start = 0; start < pairs.size(); start += 100) {
        const size_t end = std::min(pairs.size(), start + 100);
        cmap += std::to_string(end - start) + " beginbfchar\n";
        for (size_t i = start; i < end; ++i)
            cmap += pairs[i] + '\n';
        cmap += "endbfchar\n";
    }
    return cmap + "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
}

// A glyph's outline (pixels, y down) as path operators in glyph space (y up).
std::string PathOperators(const QPainterPath& path)
{
    std::string operators;
    auto point = [&](const QPainterPath::Element& element) {
        operators += Pdf::Number(element.x, 2) + ' ' + Pdf::Number(-element.y, 2) + ' ';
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

// One face file: whether and how it is embedded, the glyphs used from it at any size and what
// they show.
struct PdfFonts::Program {
    Program(const QRawFont& face, QByteArray key) : Face(face), Key(std::move(key)), Reader(face) {}

    // The code of a glyph in the text: its CID in a CID-keyed CFF face, else its index.
    unsigned CodeOf(quint32 glyph) const
    {
        if (!Cids)
            return glyph;
        return Cids->CidOf(glyph);
    }

    // By glyph index: the character each used glyph shows, 0 where none is known.
    std::vector<char32_t> CharactersByGlyph() const
    {
        std::vector<char32_t> characters(Used.size(), 0);
        for (size_t glyph = 0; glyph < Used.size(); ++glyph) {
            if (!Used[glyph])
                continue;
            if (const unsigned code = CodeOf(static_cast<quint32>(glyph)); code < Shown.size())
                characters[glyph] = Shown[code];
        }
        return characters;
    }

    QRawFont Face;
    QByteArray Key;
    FontFace Reader;
    FontFace::Outlines Outlines = FontFace::Outlines::Other;
    bool Embedded = false;
    std::optional<FontFace::CidKeys> Cids;
    std::vector<bool> Used;      // per glyph index
    std::vector<char32_t> Shown; // per code: the code point it shows, 0 when unknown
    int Descriptor = 0;          // object numbers, given when written
    int ToUnicode = 0;
    std::string BaseFont;
};

// One resource: a face at one pixel size with its synthesised style.
struct PdfFonts::Entry {
    Resource Public;
    QRawFont Face;
    unsigned Style = 0;
    std::string Name;           // "/F1"
    Program* File = nullptr;    // the face's program
    std::vector<int> Advances;  // embedded: per code; -1 unused
    std::vector<std::uint64_t> Literals; // embedded: per glyph index, its code as LiteralOf writes it; 0 not yet
    // Type 3: the glyphs in the order of their codes (256 a font), and each glyph index's code.
    struct Type3Glyph {
        quint32 Glyph;
        int Advance;
        char32_t Shown;
    };
    std::vector<Type3Glyph> Type3Glyphs;
    std::vector<int> Codes;           // per glyph index; -1 none yet
    // Embedded glyphs set upright in a column: the vertical font's name ("/F1v") and each code's
    // vertical metrics, as FontFace gives them.
    std::string VerticalName;
    std::vector<std::optional<FontFace::Vertical>> Uprights; // per code
    std::deque<std::string> Type3Names; // "/F1", "/F1x1", ...: one per 256 codes
};

PdfFonts::PdfFonts() = default;
PdfFonts::~PdfFonts() = default;

PdfFonts::Program& PdfFonts::ProgramFor(const QRawFont& face)
{
    const QByteArray key = FileKey(face);
    for (const auto& program : programs_) {
        if (program->Key == key)
            return *program;
    }
    auto program = std::make_unique<Program>(face, key);
    program->Outlines = program->Reader.OutlineKind();
    // A face whose licence forbids embedding is drawn as outlines, as faces of other kinds are.
    program->Embedded = program->Outlines != FontFace::Outlines::Other && program->Reader.EmbeddingAllowed();
    if (program->Embedded && program->Outlines == FontFace::Outlines::Cff)
        program->Cids = program->Reader.CidKeying();
    programs_.push_back(std::move(program));
    return *programs_.back();
}

const PdfFonts::Resource& PdfFonts::ResourceFor(const QRawFont& face, unsigned style)
{
    style &= fsBold | fsItalic;
    for (const auto& entry : entries_) {
        if (entry->Face == face && entry->Style == style)
            return entry->Public;
    }
    auto entry = std::make_unique<Entry>();
    entry->Face = face;
    entry->Style = style;
    entry->Name = "/F" + std::to_string(entries_.size() + 1);
    entry->File = &ProgramFor(face);
    const FontFace::Style own = entry->File->Reader.OwnStyle({(style & fsBold) != 0, (style & fsItalic) != 0});
    Resource& resource = entry->Public;
    resource.Embedded = entry->File->Embedded;
    resource.SyntheticBold = (style & fsBold) && !own.Bold;
    resource.SyntheticItalic = (style & fsItalic) && !own.Italic;
    resource.PixelSize = face.pixelSize();
    resource.Index = entries_.size();
    entries_.push_back(std::move(entry));
    return entries_.back()->Public;
}

unsigned PdfFonts::UseEmbedded(Entry& entry, quint32 glyph, int advance, char32_t shown)
{
    Program& program = *entry.File;
    const unsigned code = program.CodeOf(glyph);
    if (code < entry.Advances.size() && entry.Advances[code] >= 0)
        return code;
    if (code >= entry.Advances.size())
        entry.Advances.resize(code + 1, -1);
    entry.Advances[code] = advance;
    if (glyph >= program.Used.size())
        program.Used.resize(glyph + 1, false);
    program.Used[glyph] = true;
    if (code >= program.Shown.size())
        program.Shown.resize(code + 1, 0);
    if (program.Shown[code] == 0 && glyph != 0) // the missing-glyph box shows nothing
        program.Shown[code] = shown;
    return code;
}

int PdfFonts::AppendCodes(const Resource& resource, std::span<const QtTextMetrics::Glyph> glyphs, std::string& out)
{
    Entry& entry = *entries_[resource.Index];
    // Written in place, each code as the four bytes of its literal of which as many count as it
    // has.  What the loop reads is held in locals: the bytes written through a char pointer could
    // be anything to the compiler, which would read every member again for every glyph.
    const size_t start = out.size();
    out.resize(start + 2 + 4 * glyphs.size());
    char* written = out.data() + start;
    *written++ = '(';
    const std::uint64_t* literals = entry.Literals.data();
    size_t known = entry.Literals.size();
    int advance = 0;
    for (const QtTextMetrics::Glyph& glyph : glyphs) {
        std::uint64_t literal = glyph.Index < known ? literals[glyph.Index] : 0;
        if (literal == 0) { // the glyph's first use in this resource
            const unsigned code = UseEmbedded(entry, glyph.Index, glyph.Advance, glyph.CodePoint);
            if (glyph.Index >= entry.Literals.size())
                entry.Literals.resize(glyph.Index + 1, 0);
            literal = entry.Literals[glyph.Index] = LiteralOf(code);
            literals = entry.Literals.data();
            known = entry.Literals.size();
        }
        const auto bytes = static_cast<std::uint32_t>(literal);
        std::memcpy(written, &bytes, sizeof bytes);
        written += literal >> 32;
        advance += glyph.Advance;
    }
    *written++ = ')';
    out.resize(static_cast<size_t>(written - out.data()));
    return advance;
}

PdfFonts::Code PdfFonts::FontOf(const Resource& resource) const
{
    return {&entries_[resource.Index]->Name, resource.PixelSize, 0, 2};
}

PdfFonts::Code PdfFonts::Use(const Resource& resource, quint32 glyph, int advance, char32_t shown, bool inColumn)
{
    Entry& entry = *entries_[resource.Index];
    if (resource.Embedded) {
        const unsigned code = UseEmbedded(entry, glyph, advance, shown);
        return inColumn ? InColumn(entry, glyph) : Code{&entry.Name, resource.PixelSize, code, 2};
    }
    if (glyph >= entry.Codes.size())
        entry.Codes.resize(glyph + 1, -1);
    int& code = entry.Codes[glyph];
    if (code < 0) {
        code = static_cast<int>(entry.Type3Glyphs.size());
        entry.Type3Glyphs.push_back({glyph, advance, glyph == 0 ? char32_t{0} : shown});
        if (code % 256 == 0)
            entry.Type3Names.push_back(code == 0 ? entry.Name : entry.Name + "x" + std::to_string(code / 256));
    }
    // Type 3 glyphs are drawn in pixels: the font's size is 1.
    return {&entry.Type3Names[static_cast<size_t>(code / 256)], 1, static_cast<unsigned>(code % 256), 1};
}

PdfFonts::Code PdfFonts::Mark(const Resource& resource)
{
    Entry& entry = *entries_[resource.Index];
    Program& program = *entry.File;
    if (program.Used.empty())
        program.Used.resize(1, false);
    program.Used[0] = true;
    return InColumn(entry, 0);
}

PdfFonts::Code PdfFonts::InColumn(Entry& entry, quint32 glyph)
{
    const unsigned code = entry.File->CodeOf(glyph);
    if (code >= entry.Uprights.size())
        entry.Uprights.resize(code + 1);
    if (!entry.Uprights[code])
        entry.Uprights[code] = entry.File->Reader.VerticalMetrics(glyph);
    if (entry.VerticalName.empty())
        entry.VerticalName = entry.Name + "v";
    const double size = entry.Public.PixelSize;
    const FontFace::Vertical& metrics = *entry.Uprights[code];
    return {&entry.VerticalName, size, code, 2, metrics.OriginX * size / 1000, metrics.OriginY * size / 1000,
            metrics.Advance * size / 1000};
}

double PdfFonts::BoldStroke(const Resource& resource)
{
    return resource.PixelSize / 24;
}

void PdfFonts::Write(PdfFile& file, int resources)
{
    // The embedded programs with their descriptors and ToUnicode maps.
    for (size_t index = 0; index < programs_.size(); ++index) {
        Program& program = *programs_[index];
        if (!program.Embedded)
            continue;
        // A subset's name starts with a tag of six capitals of its own.
        std::string tag;
        for (size_t rest = index, i = 0; i < 6; ++i, rest /= 26)
            tag += static_cast<char>('A' + rest % 26);
        program.BaseFont = Pdf::Name(tag + "+" + PostScriptName(program.Face, program.Reader));

        const FontFace::Metrics metrics = program.Reader.FontMetrics();
        auto scaled = [&](int value) { return Pdf::Number(value * 1000.0 / metrics.UnitsPerEm, 0); };
        const bool trueType = program.Outlines == FontFace::Outlines::TrueType;
        const std::string subset =
            FontSubset(program.Reader, program.Used, program.Cids ? GlyphCodes::Cids : GlyphCodes::GlyphIndexes,
                       program.CharactersByGlyph());
        std::string descriptor = "<< /Type /FontDescriptor /FontName " + program.BaseFont + " /Flags 4 /FontBBox [" +
                                 scaled(metrics.Box[0]) + ' ' + scaled(metrics.Box[1]) + ' ' + scaled(metrics.Box[2]) +
                                 ' ' + scaled(metrics.Box[3]) + "] /ItalicAngle 0 /Ascent " + scaled(metrics.Ascender) +
                                 " /Descent " + scaled(metrics.Descender) + " /CapHeight " + scaled(metrics.CapHeight) +
                                 " /StemV 80";
        if (!subset.empty()) {
            const int fontFile = file.Reserve();
            if (trueType) {
                file.WriteStream(fontFile, "/Length1 " + std::to_string(subset.size()), subset);
                descriptor += " /FontFile2 " + Pdf::Reference(fontFile);
            } else {
                file.WriteStream(fontFile, "/Subtype /CIDFontType0C", subset);
                descriptor += " /FontFile3 " + Pdf::Reference(fontFile);
            }
        }
        program.Descriptor = file.Reserve();
        file.WriteObject(program.Descriptor, descriptor + " >>");
        program.ToUnicode = file.Reserve();
        file.WriteStream(program.ToUnicode, "", ToUnicodeMap(program.Shown, 2));
    }

    std::string dictionary = "<< /Font << ";
    for (const auto& entry : entries_) {
        if (entry->Public.Embedded)
            WriteEmbedded(file, *entry, dictionary);
        else
            WriteType3(file, *entry, dictionary);
    }
    file.WriteObject(resources, dictionary + ">> >>");
}

// A composite font over the embedded program whose widths are the measured advances.
void PdfFonts::WriteEmbedded(PdfFile& file, const Entry& entry, std::string& dictionary)
{
    const Program& program = *entry.File;
    std::string widths;
    for (size_t code = 0; code < entry.Advances.size();) {
        if (entry.Advances[code] < 0) {
            ++code;
            continue;
        }
        widths += std::to_string(code) + " [";
        for (; code < entry.Advances.size() && entry.Advances[code] >= 0; ++code)
            widths += Pdf::Number(entry.Advances[code] * 1000.0 / entry.Public.PixelSize, 3) + ' ';
        widths += "] ";
    }
    // TrueType glyphs are found by index; CFF glyphs by CID, which is the index in a name-keyed face.
    const bool trueType = program.Outlines == FontFace::Outlines::TrueType;
    const std::string system = program.Cids ? "<< /Registry " + Pdf::ByteString(program.Cids->Registry) + " /Ordering " +
                                                  Pdf::ByteString(program.Cids->Ordering) + " /Supplement " +
                                                  std::to_string(program.Cids->Supplement) + " >>"
                                            : "<< /Registry (Adobe) /Ordering (Identity) /Supplement 0 >>";
    // Vertical metrics, read only in vertical writing mode: each code's advance down (negative,
    // y up) and the vector to its vertical origin.
    std::string verticals;
    for (size_t code = 0; code < entry.Uprights.size(); ++code) {
        if (const auto& upright = entry.Uprights[code]) {
            verticals += std::to_string(code) + " [" + std::to_string(-upright->Advance) + ' ' +
                         std::to_string(upright->OriginX) + ' ' + std::to_string(upright->OriginY) + "] ";
        }
    }
    const int descendant = file.Reserve();
    file.WriteObject(descendant, "<< /Type /Font /Subtype " + std::string(trueType ? "/CIDFontType2" : "/CIDFontType0") +
                                     " /BaseFont " + program.BaseFont + " /CIDSystemInfo " + system +
                                     " /FontDescriptor " + Pdf::Reference(program.Descriptor) +
                                     (trueType ? " /CIDToGIDMap /Identity" : "") + " /W [" + widths + "]" +
                                     (verticals.empty() ? "" : " /W2 [" + verticals + "]") + " >>");
    // The same glyphs across (Identity-H) and, when set in columns, down (Identity-V).
    auto writeFont = [&](const std::string& name, const char* encoding) {
        const int font = file.Reserve();
        file.WriteObject(font, "<< /Type /Font /Subtype /Type0 /BaseFont " + program.BaseFont + " /Encoding " +
                                   encoding + " /DescendantFonts [" + Pdf::Reference(descendant) + "] /ToUnicode " +
                                   Pdf::Reference(program.ToUnicode) + " >>");
        dictionary += name + ' ' + Pdf::Reference(font) + ' ';
    };
    writeFont(entry.Name, "/Identity-H");
    if (!entry.VerticalName.empty())
        writeFont(entry.VerticalName, "/Identity-V");
}

// Type 3 fonts of 256 glyphs each, drawn in pixels: every glyph a procedure filling its outline
// (and stroking it for a made-up bold) in the colour of the text.
void PdfFonts::WriteType3(PdfFile& file, const Entry& entry, std::string& dictionary)
{
    const bool bold = entry.Public.SyntheticBold;
    const double stroke = BoldStroke(entry.Public);
    for (size_t part = 0; part < entry.Type3Names.size(); ++part) {
        const size_t first = part * 256;
        const size_t end = std::min(entry.Type3Glyphs.size(), first + 256);
        std::string procedures;
        std::string names;
        std::string widths;
        std::vector<char32_t> shown;
        for (size_t code = first; code < end; ++code) {
            const auto& drawn = entry.Type3Glyphs[code];
            const QPainterPath outline = entry.Face.pathForGlyph(drawn.Glyph);
            // An uncoloured glyph (d1) with its bounding box in glyph space, y up.
            QRectF box = outline.boundingRect();
            if (bold)
                box.adjust(-stroke, -stroke, stroke, stroke);
            std::string procedure = std::to_string(drawn.Advance) + " 0 " + Pdf::Number(box.left(), 2) + ' ' +
                                    Pdf::Number(-box.bottom(), 2) + ' ' + Pdf::Number(box.right(), 2) + ' ' +
                                    Pdf::Number(-box.top(), 2) + " d1\n";
            if (!outline.isEmpty())
                procedure += PathOperators(outline) + (bold ? Pdf::Number(stroke) + " w B\n" : std::string("f\n"));
            const int object = file.Reserve();
            file.WriteStream(object, "", procedure);
            const std::string name = "/g" + std::to_string(code - first);
            procedures += name + ' ' + Pdf::Reference(object) + ' ';
            names += name + ' ';
            widths += std::to_string(drawn.Advance) + ' ';
            shown.push_back(drawn.Shown);
        }
        const int toUnicode = file.Reserve();
        file.WriteStream(toUnicode, "", ToUnicodeMap(shown, 1));
        const int font = file.Reserve();
        file.WriteObject(font, "<< /Type /Font /Subtype /Type3 /FontBBox [0 0 0 0] /FontMatrix [1 0 0 1 0 0]"
                               " /CharProcs << " + procedures + ">> /Encoding << /Type /Encoding /Differences [0 " +
                                   names + "] >> /FirstChar 0 /LastChar " + std::to_string(end - first - 1) +
                                   " /Widths [" + widths + "] /Resources << >> /ToUnicode " + Pdf::Reference(toUnicode) + " >>");
        dictionary += entry.Type3Names[part] + ' ' + Pdf::Reference(font) + ' ';
    }
}
