/*
 * Records a sheet on its paper in printer pixels, and works out the screen size of that picture.
 * Both functions add the same 150 to the paper size and have to change together.
 */
#include "PrevBox/output/PreviewPicture.h"

#include "platform/Units.h"
#include "platform/drawing/Canvas.h"

std::shared_ptr<TMetafile> ComposePreviewPicture(const PrinterMetrics& m, std::shared_ptr<const TMetafile> sheet)
{
    auto picture = std::make_shared<TMetafile>();
    // The 150 is 50 of border before the paper, 50 of shadow offset and 50 of border after the
    // shadow: paper 4000 wide lies at 50 to 4050, its shadow at 100 to 4100, in a picture of 4150.
    picture->Width = m.PaperWidth + 150;
    picture->Height = m.PaperHeight + 150;
    TCanvas canvas(*picture);
    canvas.Brush.Color = PreviewShadowColor;
    canvas.FillRect(TRect{100, 100, m.PaperWidth + 100, m.PaperHeight + 100});
    canvas.Brush.Color = clWhite;
    canvas.Rectangle(TRect{50, 50, m.PaperWidth + 50, m.PaperHeight + 50});
    canvas.Pen.Style = TPenStyle::psDot;
    const int left = m.UnprintableLeft + 50;
    const int top = m.UnprintableTop + 50;
    canvas.Rectangle(TRect{left, top, left + m.PrintableWidth, top + m.PrintableHeight});
    canvas.Pen.Style = TPenStyle::psSolid;
    if (sheet)
        canvas.Draw(left, top, std::move(sheet));
    return picture;
}

DisplaySize PreviewDisplaySize(const PrinterMetrics& m, const PrinterDeviceContext& device, int screenDpi, int ratio)
{
    const int widthHundredthsMm = MulDiv(m.PaperWidth + 150, device.HorzSize * 100, device.HorzRes);
    const int heightHundredthsMm = MulDiv(m.PaperHeight + 150, device.VertSize * 100, device.VertRes);
    const int width = MulDiv(widthHundredthsMm, screenDpi, HundredthsMmPerInch);
    const int height = MulDiv(heightHundredthsMm, screenDpi, HundredthsMmPerInch);
    // Integer division drops the fraction: 755 at 50 percent gives 377.
    return DisplaySize{width * ratio / 100, height * ratio / 100};
}
