#pragma once
// A face for HarfBuzz: read from its installed file where that is found (see FontFile), else from
// the face's tables as Qt gives them (so a face of a collection works as a face of its own), one
// table at a time as HarfBuzz asks for it.

#include <QByteArray>
#include <QRawFont>

#include <functional>
#include <map>
#include <memory>
#include <string>

struct hb_blob_t;
struct hb_face_t;
struct hb_font_t;

// A face's tables by tag ("glyf", "head", ...); empty for a table the face lacks.
using FontTables = std::function<QByteArray(const char* tag)>;

class HarfBuzzFace {
public:
    explicit HarfBuzzFace(FontTables tables);
    // The face's file, or its tables as Qt reads them.
    explicit HarfBuzzFace(const QRawFont& face);
    ~HarfBuzzFace();
    HarfBuzzFace(const HarfBuzzFace&) = delete;
    HarfBuzzFace& operator=(const HarfBuzzFace&) = delete;

    // It lives as long as this.
    hb_face_t* Handle() const { return face_; }
    // A table as HarfBuzz holds it: its bytes stay where they are for the life of this.
    QByteArray Table(const char* tag) const;
    // The glyph the face has for `base` followed by the variation selector `selector` (its cmap
    // of format 14: the Ideographic Variation Sequences of Japanese names among others); 0 when
    // it has none.
    unsigned VariationGlyph(char32_t base, char32_t selector) const;

private:
    class TableSource;
    std::unique_ptr<TableSource> source_; // none for a face read from its file
    hb_face_t* face_;
    mutable std::map<std::string, hb_blob_t*> tables_; // by tag, as Table gave them
    mutable hb_font_t* font_ = nullptr; // made at the first variation asked for
};
