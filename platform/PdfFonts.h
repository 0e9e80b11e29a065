#pragma once
// The fonts of a PDF document.  Each face at each pixel size is one font resource whose glyph
// widths are the whole-pixel advances the text was measured with, so a run of glyphs written as
// one string lands exactly where the layout put every glyph.  A face with TrueType outlines is
// embedded as a subset of the glyphs used (glyph indexes kept, text extractable through a
// ToUnicode map); a face with other outlines (CFF, Type 1) is drawn as filled outlines.  Bold and
// italic that the face itself lacks are made up as the screen makes them up: stroked a little
// wider, slanted.

#include "platform/PdfFile.h"

#include <QRawFont>

#include <memory>
#include <string>
#include <vector>

class PdfFonts {
public:
    struct Resource {
        std::string Name;            // "/F1": the name the page's content uses
        bool Outlines = false;       // drawn as paths: see Outline
        bool SyntheticBold = false;  // the face is regular: stroke its glyphs too
        bool SyntheticItalic = false; // the face is upright: slant its glyphs
        double PixelSize = 0;
        size_t Index = 0;            // among the document's resources
    };

    PdfFonts();
    ~PdfFonts();
    PdfFonts(const PdfFonts&) = delete;
    PdfFonts& operator=(const PdfFonts&) = delete;

    // The resource of `face`, asked for with the TFontStyle bits `style`.
    const Resource& ResourceFor(const QRawFont& face, unsigned style);
    // Records that a glyph is drawn with a resource, `advance` pixels wide, showing `unit`.
    void Use(const Resource& resource, quint32 glyph, int advance, char16_t unit);
    // An outline resource's glyph as path operators, in pixels from its origin on the baseline,
    // y pointing down.
    const std::string& Outline(const Resource& resource, quint32 glyph);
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

    std::vector<std::unique_ptr<Program>> programs_;
    std::vector<std::unique_ptr<Entry>> entries_;
};
