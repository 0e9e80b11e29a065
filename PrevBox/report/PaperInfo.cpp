/*
 * Builds the paper-information report as one string. PaperInfoReport takes the four margins in
 * pixels once, converts pixels to millimetres with two lambdas, and hands headings and values in a
 * fixed order to a ReportWriter, which holds the text so far and the decimal separator. Nothing is
 * measured here: the sample text sizes come in ready.
 */
#include "PrevBox/report/PaperInfo.h"

#include "platform/Units.h"

#include <cstdio>
#include <string>

namespace {

// printf-like: %d a decimal integer, %f fixed point with two decimals and the locale's
// separator, %% a percent sign.
class ReportWriter {
public:
    explicit ReportWriter(std::string decimalSeparator) : separator_(std::move(decimalSeparator)) {}

    // Formats with two decimals, then puts the separator in place of the point: with a comma, 25.4
    // becomes 25,40. If the C locale already writes something other than a point, the text stays
    // as it is.
    std::string Fixed(double value) const
    {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.2f", value);
        std::string text = buffer;
        const size_t point = text.find('.');
        if (point != std::string::npos)
            text.replace(point, 1, separator_);
        return text;
    }

    // The break goes before each line but the first, which is why the report ends without one.
    void Line(const std::string& text)
    {
        if (!report_.empty())
            report_ += "\r\n";
        report_ += text;
    }

    const std::string& Text() const { return report_; }

private:
    std::string separator_;
    std::string report_;
};

std::string Int(int value)
{
    return std::to_string(value);
}

} // namespace

std::string PaperInfoReport(const PrinterMetrics& m, const Margins& margins, const TFont& font,
                            const SampleMeasures& samples, const std::string& decimalSeparator)
{
    ReportWriter w(decimalSeparator);
    const double scale = m.ScalePercent;
    const int left = LeftMarginPx(m, margins);
    const int top = TopMarginPx(m, margins);
    const int right = RightMarginPx(m, margins);
    const int bottom = BottomMarginPx(m, margins);
    // Pixels to millimetres in the two orders the report uses.
    auto quotientFirst = [&](int pixels, int dpi) { return static_cast<double>(pixels) / dpi * MillimetresPerInch * scale / 100; };
    // Both give 12.7 mm for 300 pixels at 600 dpi and 100 percent, and 6.35 at 50 percent. They
    // round at different steps, though, so a result can differ in its last bits and tip the second
    // decimal; merging them could change the report.
    auto productFirst = [&](int pixels, int dpi) { return pixels * MillimetresPerInch / dpi * scale / 100; };
    // The right and bottom margins are measured from the paper's far edges: paper 4960 wide with a
    // right margin of 300 ends its area at 4660.
    const int areaRight = m.PaperWidth - right;
    const int areaBottom = m.PaperHeight - bottom;

    w.Line("印刷可能領域のサイズ");
    w.Line("  " + Int(m.PrintableWidth) + "×" + Int(m.PrintableHeight) + " pixel");
    w.Line("  " + w.Fixed(m.PrintableWidthMm) + "×" + w.Fixed(m.PrintableHeightMm) + " mm");
    w.Line("DPI");
    w.Line("  " + Int(m.LogPixelsX) + "×" + Int(m.LogPixelsY) + " dot per inch");
    w.Line("スケールファクタ");
    w.Line("  " + Int(m.ScalePercent) + " %");
    w.Line("紙サイズ");
    w.Line("  " + Int(m.PaperWidth) + "×" + Int(m.PaperHeight) + " pixel");
    w.Line("  " + w.Fixed(m.PaperWidthMm) + "×" + w.Fixed(m.PaperHeightMm) + " mm");
    w.Line("左余白, 上余白");
    w.Line("  " + Int(left) + ", " + Int(top) + " pixel");
    w.Line("  " + w.Fixed(quotientFirst(left, m.LogPixelsX)) + ", " + w.Fixed(quotientFirst(top, m.LogPixelsY)) + " mm");
    w.Line("右余白, 下余白");
    w.Line("  " + Int(right) + ", " + Int(bottom) + " pixel");
    w.Line("  " + w.Fixed(quotientFirst(right, m.LogPixelsX)) + ", " + w.Fixed(quotientFirst(bottom, m.LogPixelsY)) + " mm");
    w.Line("紙上での実際の印刷領域(Left, Top, Right, Bottom)");
    w.Line("  (" + Int(left) + ", " + Int(top) + ", " + Int(areaRight) + ", " + Int(areaBottom) + ") pixel");
    w.Line("  (" + w.Fixed(productFirst(left, m.LogPixelsX)) + ", " + w.Fixed(productFirst(top, m.LogPixelsY)) + ", " +
           w.Fixed(productFirst(areaRight, m.LogPixelsX)) + ", " + w.Fixed(productFirst(areaBottom, m.LogPixelsY)) +
           ") mm");
    w.Line("フォント名");
    w.Line("  " + font.Name);
    w.Line("フォントサイズ");
    w.Line("  " + Int(font.Size()) + " point");
    // The cast keeps the fraction: 10 points at 600 dpi is 83.33 pixels, not 83.
    w.Line("  " + w.Fixed((font.Size() * m.LogPixelsY) / static_cast<double>(PointsPerInch)) + " pixel");
    // Worked out from points rather than pixels, so the printer's resolution plays no part: 12
    // points at 100 percent is 4.23 mm.
    w.Line("  " + w.Fixed(font.Size() * MillimetresPerInch / PointsPerInch * scale / 100) + " mm");
    w.Line("フォントの高さ");
    // Written as stored, with its sign if it has one.
    w.Line("  " + Int(font.Height));
    w.Line("テキストの高さ( 例 :「ABCDEFGHIJ」,「漢字の練習」)");
    w.Line("  " + Int(samples.Height1) + ", " + Int(samples.Height2) + " pixel");
    w.Line("  " + w.Fixed(productFirst(samples.Height1, m.LogPixelsY)) + ", " +
           w.Fixed(productFirst(samples.Height2, m.LogPixelsY)) + " mm");
    w.Line("テキストの幅( 例 :「ABCDEFGHIJ」,「漢字の練習」)");
    w.Line("  " + Int(samples.Width1) + ", " + Int(samples.Width2) + " pixel");
    // Widths go by the horizontal resolution, heights above by the vertical; the two can differ on
    // a printer.
    w.Line("  " + w.Fixed(productFirst(samples.Width1, m.LogPixelsX)) + ", " +
           w.Fixed(productFirst(samples.Width2, m.LogPixelsX)) + " mm");
    w.Line("参考");
    w.Line("  1 point = 1/72 inch");
    w.Line("  1 inch = 25.4 mm");
    return w.Text();
}
