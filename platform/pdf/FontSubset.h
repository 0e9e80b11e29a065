#pragma once
// A face's font program cut down to the glyphs a document uses, for embedding in a PDF, made by
// HarfBuzz's subsetter from the face's tables as Qt gives them (so a face of a collection works
// as a face of its own).

#include <QByteArray>
#include <QRawFont>

#include <functional>
#include <string>
#include <vector>

// A face's tables by tag ("glyf", "head", ...); empty for a table the face lacks.
using FontTables = std::function<QByteArray(const char* tag)>;
// The tables of a face as Qt reads them; the face must outlive the result.
FontTables TablesOf(const QRawFont& face);

// An OpenType file with the glyphs of `used` (indexed by glyph index; true for a glyph the
// document draws) and what they are built of; glyph indexes stay those of the face, so text can
// keep them.  The layout tables a PDF reader does not use are left out.  Empty when the face has
// no TrueType outlines (CFF or Type 1 faces) or HarfBuzz cannot subset its tables.
std::string TrueTypeFontSubset(const FontTables& tables, const std::vector<bool>& used);
std::string TrueTypeFontSubset(const QRawFont& face, const std::vector<bool>& used);

// Whether the face's licence lets a document embed it (OS/2 fsType): not when it asks for
// restricted-licence embedding, bitmap embedding only, or no subsetting.
bool EmbeddingAllowed(const FontTables& tables);
