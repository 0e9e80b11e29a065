#include "platform/text/Font.h"

#include "platform/Units.h"
#include "platform/desktop/Screen.h"

#include <cstdlib>
#include <tuple>

int MulDiv(int a, int b, int c)
{
    if (c == 0)
        return -1;
    const long long product = static_cast<long long>(a) * b;
    long long quotient = product / c;
    const long long remainder = product % c;
    if (2 * std::llabs(remainder) >= std::llabs(static_cast<long long>(c)))
        quotient += ((product < 0) != (c < 0)) ? -1 : 1;
    return static_cast<int>(quotient);
}

TFont::TFont() : Name("MS Sans Serif"), PixelsPerInch(ScreenLogPixelsY())
{
    SetSize(8);
}

int TFont::Size() const
{
    return -MulDiv(Height, PointsPerInch, PixelsPerInch);
}

void TFont::SetSize(int points)
{
    Height = -MulDiv(points, PixelsPerInch, PointsPerInch);
}

void TFont::Assign(const TFont& source)
{
    Name = source.Name;
    Height = source.Height;
    Style = source.Style;
    Color = source.Color;
    Charset = source.Charset;
    if (PixelsPerInch != source.PixelsPerInch)
        SetSize(source.Size());
}

bool TFont::EqualButColor(const TFont& other) const
{
    return std::tie(Name, Height, PixelsPerInch, Style, Charset) ==
           std::tie(other.Name, other.Height, other.PixelsPerInch, other.Style, other.Charset);
}
