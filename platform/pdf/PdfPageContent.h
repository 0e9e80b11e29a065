#pragma once
// A page's content stream: the operators that draw a recording in its own pixels, with the
// origin at the top left and y pointing down (the page sets that coordinate system up first).

#include "platform/drawing/Metafile.h"
#include "platform/pdf/PdfFonts.h"

#include <string>

// Appends the operators drawing `picture` to `out`; the fonts it uses are recorded in `fonts`.
void AppendPageContent(const TMetafile& picture, PdfFonts& fonts, std::string& out);
