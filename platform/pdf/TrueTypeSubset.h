#pragma once
// A TrueType font program cut down to the glyphs a document uses, for embedding in a PDF.

#include <QByteArray>
#include <QRawFont>

#include <functional>
#include <string>
#include <vector>

// A face's tables by tag ("glyf", "head", ...); empty for a table the face lacks.
using FontTables = std::function<QByteArray(const char* tag)>;

// A TrueType file with the outlines of `used` (indexed by glyph index; true for a glyph the
// document draws) and of the glyphs they are composed of; all other glyphs are empty.  Glyph
// indexes stay those of the face, so text can keep them.  Holds the tables a PDF reader needs:
// head, hhea, maxp, hmtx, loca, glyf, and cvt, fpgm and prep when the face has them.  Empty when
// the face has no TrueType outlines (CFF or Type 1 faces) or its tables are malformed.
std::string TrueTypeSubset(const FontTables& tables, const std::vector<bool>& used);
std::string TrueTypeSubset(const QRawFont& face, const std::vector<bool>& used);
