#pragma once
// TFont and QFont: the Qt font that stands for a TFont (the Windows Japanese faces mapped to the
// metric-compatible IPA faces), and the TFont of a font the user chose in Qt's font dialog.

#include "platform/text/Font.h"

#include <QFont>

QFont ToQFont(const TFont& font);
// The chosen font as a TFont at `pixelsPerInch`: fractional points become the nearest pixel
// height.  The colour, which Qt's dialog does not choose, is kept from `base`.
TFont FromQFont(const QFont& font, const TFont& base);
