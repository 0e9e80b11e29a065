#pragma once
// A face as a PDF describes and embeds it, read through HarfBuzz from its installed file or from
// the tables Qt gives (see HarfBuzzFace; a face of a collection works as a face of its own): its
// kind of outlines, its names, style and metrics, and whether its licence lets a document embed it.

#include "platform/text/HarfBuzzFace.h"

#include <QByteArray>
#include <QRawFont>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct hb_face_t;
struct hb_font_t;

class FontFace {
public:
    enum class Outlines {
        TrueType, // glyf and loca tables, with the tables every TrueType font has
        Cff,      // a CFF table (PostScript outlines, name-keyed or CID-keyed)
        Other,    // CFF2 (variable), Type 1, bitmaps: nothing a PDF can embed as it stands
    };
    struct Style {
        bool Bold;
        bool Italic;
    };
    // In the face's own units; UnitsPerEm of them make an em.
    struct Metrics {
        int UnitsPerEm;
        int Ascender;
        int Descender;
        int CapHeight;
        int Box[4]; // left, bottom, right, top of all glyphs
    };

    // How a CID-keyed CFF face numbers its glyphs: character identifiers of a registered
    // collection, each glyph's found through the face's charset as it is first asked for (a
    // face has up to 65,535 glyphs, a document uses hundreds: reading them all was a third of a
    // one-page PDF in Noto Sans CJK).  Valid while the FontFace that made it lives.
    class CidKeys {
    public:
        std::string Registry;
        std::string Ordering;
        int Supplement = 0;
        // The glyph's CID; 0 for a glyph the charset does not name.
        unsigned CidOf(unsigned glyph) const;

    private:
        friend class FontFace;
        struct Charset; // FreeType's reading of the face's CFF table
        std::shared_ptr<Charset> charset_;
        unsigned glyphs_ = 0;                  // maxp's count: FreeType counts up to the highest CID
        mutable std::vector<unsigned> known_; // by glyph index: its CID + 1, 0 until read
    };

    explicit FontFace(FontTables tables);
    // The face's file, or its tables as Qt reads them (see HarfBuzzFace).
    explicit FontFace(const QRawFont& face);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    Outlines OutlineKind() const;
    // Not when the licence (OS/2 fsType) asks for restricted-licence embedding, bitmap embedding
    // only, or no subsetting.
    bool EmbeddingAllowed() const;
    // The PostScript name (name ID 6); empty when the face has none.
    std::string PostScriptName() const;
    // Whether the face itself is bold and italic; a face that does not tell is taken as
    // `asked`.
    Style OwnStyle(Style asked) const;
    Metrics FontMetrics() const;
    // For a CID-keyed CFF face; nothing for a name-keyed one or other outlines.
    std::optional<CidKeys> CidKeying() const;

    // How a glyph is set in a column, in thousandths of an em (a PDF's glyph space): the vector
    // from its horizontal origin to its vertical one (y up; the top centre of its cell) and its
    // advance down the column.
    struct Vertical {
        int OriginX;
        int OriginY;
        int Advance;
    };
    Vertical VerticalMetrics(unsigned glyph) const;

    // The face for HarfBuzz's subsetter; it lives as long as this.
    hb_face_t* Handle() const;
    // A table as HarfBuzz holds it: its bytes stay where they are for the life of this.
    QByteArray Table(const char* tag) const;

private:
    HarfBuzzFace tables_;
    hb_face_t* face_;                    // the tables' face
    mutable hb_font_t* font_ = nullptr; // in the face's units, made when first asked for
};
