#pragma once
// Rows set through the spacing model (LineAdjustment.h) rather than at their text's own width:
// with 和文組版 (justified, squeezed, Latin in its own face), and when the text is read as the
// 青空文庫 notation (its marks hidden, ruby beside its base, indents, headings, emphasis), each
// without the other's spacing unless both are on.  Not on a grid.

#include "PrevBox/layout/NotationMarks.h"
#include "PrevBox/layout/RowFitting.h"

// FitRow's row: `available` across (its line number left out) and `hangRoom` beyond; `measured`
// as there.
Line FitSpacedRow(const TCanvas& canvas, std::string_view data, int lineLength, int available, int hangRoom,
                  const LineSettings& settings, PageSamples& samples, int measured);

// SetRow's runs of the row, after its line number `prefixWidth` wide.
void SetSpacedRow(const TCanvas& canvas, const Line& row, SetRuns& set, std::string_view data, const RowPlace& place,
                  int prefixWidth, const LineSettings& settings, PageSamples& samples);
