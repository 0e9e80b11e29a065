#pragma once
// A face for HarfBuzz, read from the face's tables as Qt gives them (so a face of a collection
// works as a face of its own), one table at a time as HarfBuzz asks for it.

#include <QByteArray>
#include <QRawFont>

#include <functional>
#include <memory>

struct hb_face_t;
struct hb_font_t;

// A face's tables by tag ("glyf", "head", ...); empty for a table the face lacks.
using FontTables = std::function<QByteArray(const char* tag)>;

class HarfBuzzFace {
public:
    explicit HarfBuzzFace(FontTables tables);
    // The face's tables as Qt reads them.
    explicit HarfBuzzFace(const QRawFont& face);
    ~HarfBuzzFace();
    HarfBuzzFace(const HarfBuzzFace&) = delete;
    HarfBuzzFace& operator=(const HarfBuzzFace&) = delete;

    // It lives as long as this.
    hb_face_t* Handle() const { return face_; }
    // A table as HarfBuzz holds it (read once, kept for the life of this).
    QByteArray Table(const char* tag) const;
    // The glyph the face has for `base` followed by the variation selector `selector` (its cmap
    // of format 14: the Ideographic Variation Sequences of Japanese names among others); 0 when
    // it has none.
    unsigned VariationGlyph(char32_t base, char32_t selector) const;

private:
    class TableSource;
    std::unique_ptr<TableSource> source_;
    hb_face_t* face_;
    mutable hb_font_t* font_ = nullptr; // made at the first variation asked for
};
