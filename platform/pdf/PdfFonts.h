#pragma once
// The fonts of a PDF document.  Each face at each pixel size is one font resource whose glyph
// widths are the whole-pixel advances the text was measured with, so a run of glyphs written as
// one string lands exactly where the layout put every glyph.  A face with TrueType or CFF outlines
// is embedded as a subset of the glyphs used (see FontSubset), its glyphs called by index (by CID
// in a CID-keyed CFF face); a face with other outlines (CFF2, Type 1) or whose licence forbids
// embedding becomes Type 3 fonts holding the outlines of the glyphs used, 256 glyphs a font.  Both
// carry a ToUnicode map, so the text can be searched and copied.  An embedded face set upright in
// columns has a second font over the same glyphs in vertical writing mode (Identity-V), with each
// glyph's vertical origin and advance as the face gives them.  Bold and italic that the face
// itself lacks are made up as the screen makes them up: stroked a little wider, slanted.

#include "platform/pdf/PdfFile.h"
#include "platform/text/QtTextMetrics.h"

#include <QRawFont>

#include <memory>
#include <span>
#include <string>
#include <vector>

class PdfFonts {
public:
    struct Resource {
        bool Embedded = false;        // a subset of the face's program; else Type 3 fonts with bold built in
        bool SyntheticBold = false;   // the face is regular: stroke its glyphs too
        bool SyntheticItalic = false; // the face is upright: slant its glyphs
        double PixelSize = 0;
        size_t Index = 0;             // among the document's resources
    };
    // How the page's content shows a glyph: in the font named `Font` at `Size`, by the code
    // `Value` of `Bytes` bytes.  A glyph set in a column by a vertical font is placed by its
    // vertical origin, (OriginX, OriginY) pixels from its horizontal one (y up), and advances
    // AdvanceDown pixels down the column.
    struct Code {
        const std::string* Font;
        double Size;
        unsigned Value;
        int Bytes;
        double OriginX = 0;
        double OriginY = 0;
        double AdvanceDown = 0;
    };

    PdfFonts();
    ~PdfFonts();
    PdfFonts(const PdfFonts&) = delete;
    PdfFonts& operator=(const PdfFonts&) = delete;

    // The resource of `face`, asked for with the TFontStyle bits `style`.
    const Resource& ResourceFor(const QRawFont& face, unsigned style);
    // The code of a glyph drawn with a resource, `advance` pixels wide, showing `shown`.  An
    // embedded face's glyph set upright in a column is shown by the resource's vertical font, so
    // that readers take the column as text running down; a Type 3 glyph is placed as it is.
    Code Use(const Resource& resource, quint32 glyph, int advance, char32_t shown, bool inColumn = false);
    // For a run of glyphs across in an embedded face: their codes (two bytes each, all in the
    // resource's font) appended to `out` as one string, each glyph used as Use uses it; returns
    // the sum of their advances.
    int AppendCodes(const Resource& resource, std::span<const QtTextMetrics::Glyph> glyphs, std::string& out);
    // The font that AppendCodes's codes are in (the code itself is 0).
    Code FontOf(const Resource& resource) const;
    // An embedded face's missing glyph in its vertical font, showing nothing: drawn invisibly, it
    // marks out a cell for readers (see AppendPageContent).
    Code Mark(const Resource& resource);
    // The stroke width that makes a glyph bold, in pixels.
    static double BoldStroke(const Resource& resource);
    // Italic's slant: the horizontal shift per unit of height.
    static constexpr double Slant = 0.21;

    // Writes the fonts, and as object `resources` the resource dictionary naming them.
    void Write(PdfFile& file, int resources);

private:
    struct Program;
    struct Entry;
    Program& ProgramFor(const QRawFont& face);
    Code InColumn(Entry& entry, quint32 glyph);
    // The code of an embedded face's glyph, noting the glyph's first use.
    unsigned UseEmbedded(Entry& entry, quint32 glyph, int advance, char32_t shown);
    void WriteEmbedded(PdfFile& file, const Entry& entry, std::string& dictionary);
    void WriteType3(PdfFile& file, const Entry& entry, std::string& dictionary);

    std::vector<std::unique_ptr<Program>> programs_;
    std::vector<std::unique_ptr<Entry>> entries_;
};
