// The paper-information report, line by line, on the worked example's printer with fixed-pitch
// samples, on the same printer with a 50 % driver scale, and from the real test queue.

#include "PrevBox/report/PaperInfo.h"
#include "platform/Exception.h"
#include "support/BoxFixture.h"
#include "support/Cups.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

// The fixture's lines joined with CR LF, none after the last.
std::string ExpectedReport(const std::string& name)
{
    std::ifstream file(std::string(KAMIVIEW_SOURCE_DIR) + "/tests/fixtures/" + name);
    std::string line;
    std::string report;
    while (std::getline(file, line))
        report += (report.empty() ? "" : "\r\n") + line;
    return report;
}

std::vector<std::string> Lines(const std::string& report)
{
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = report.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(report.substr(start, end - start));
    lines.push_back(report.substr(start));
    return lines;
}

std::string ReportOf(TPreviewBox& box)
{
    box.ShowPaperInfo();
    return CodePage::Ansi().ToUtf8(box.Text());
}

} // namespace

TEST(PaperInfo, WorkedExampleReport)
{
    FixedPitchBoxTest fixture;
    TPreviewBox box;
    const std::string report = ReportOf(box);
    EXPECT_EQ(report, ExpectedReport("paper-info-worked-example.txt"));
    EXPECT_EQ(Lines(report).size(), 36u);
    EXPECT_EQ(report.substr(report.size() - 18), "  1 inch = 25.4 mm"); // no line end after the last line
    EXPECT_GT(box.PageCount(), 0); // shown as the document
    EXPECT_EQ(box.Text().substr(box.Text().find("4760") + 4, 2), "\x81\x7E"); // "×" in Shift-JIS
}

TEST(PaperInfo, DriverScaleHalvesTheMillimetresOnly)
{
    PrinterDeviceContext device = WorkedExamplePrinter();
    device.DevMode.dmFields = DM_SCALE;
    device.DevMode.dmScale = 50;
    ScopedFakePrinter printer(device);
    ScopedFixedPitch pitch(1, 400);
    TPreviewBox box;
    EXPECT_EQ(ReportOf(box), ExpectedReport("paper-info-scale-50.txt"));
}

TEST(PaperInfo, EachAxisAtItsOwnResolution)
{
    ScopedFakePrinter printer(Printer600x300());
    ScopedFixedPitch pitch(1, 400);
    TPreviewBox box;
    EXPECT_EQ(ReportOf(box), ExpectedReport("paper-info-600x300.txt"));
}

TEST(PaperInfo, MarginsAndFontAsTheyStand)
{
    FixedPitchBoxTest fixture;
    TPreviewBox box;
    box.SetPILeftMargin(10); // raised to the minimum, 17
    TFont font = *box.Font();
    font.Name = "IPAMincho";
    font.SetSize(10);
    box.SetFont(&font);
    const auto lines = Lines(ReportOf(box));
    EXPECT_EQ(lines[11], "  102, 456 pixel");
    EXPECT_EQ(lines[17], "  (102, 456, 4504, 6462) pixel"); // paper coordinates
    EXPECT_EQ(lines[20], "  IPAMincho");
    EXPECT_EQ(lines[22], "  10 point");
    EXPECT_EQ(lines[23], "  83.33 pixel");
    EXPECT_EQ(lines[26], "  -13");
}

TEST(PaperInfo, FixedPointUsesTheLocalesSeparator)
{
    const PrinterMetrics m = MetricsOf(WorkedExamplePrinter());
    TFont font;
    font.SetSize(12);
    const auto lines = Lines(PaperInfoReport(m, Margins{}, font, SampleMeasures{}, ","));
    EXPECT_EQ(lines[2], "  201,51×288,46 mm");
}

TEST(PaperInfo, NoPrinterKeepsTheText)
{
    FixedPitchBoxTest fixture;
    TPreviewBox box;
    box.SetText("kept");
    fixture.printer.state->HasDefault = false;
    EXPECT_THROW(box.ShowPaperInfo(), Exception);
    EXPECT_EQ(box.Text(), "kept");
}

// The report of the private CUPS server's default queue.
class PaperInfoOfTheTestQueue : public CupsServerTest {};

TEST_F(PaperInfoOfTheTestQueue, FiguresOfTheRealTestQueue)
{
    TPreviewBox box;
    const auto lines = Lines(ReportOf(box));
    ASSERT_EQ(lines.size(), 36u);
    EXPECT_EQ(lines[1], "  4758×6817 pixel");
    EXPECT_EQ(lines[4], "  600×600 dot per inch");
    EXPECT_EQ(lines[6], "  100 %");
    EXPECT_EQ(lines[8], "  4958×7017 pixel");
    EXPECT_EQ(lines[9], "  209.89×297.05 mm");
    EXPECT_EQ(lines[31], "  500, 500 pixel"); // IPA Gothic, 12 points at 600 dpi: ten half-widths, five kanji
}
