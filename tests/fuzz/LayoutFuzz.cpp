// Fuzz target: the layout on random bytes with random settings, on the fixed-pitch canvas or the
// real font, in Windows-31j, UTF-8 or EUC-JP, with or without line breaking, a character grid,
// vertical writing, 和文組版 and the 青空文庫 notation.  After a pass the page tables hold their
// invariants, no row splits a character, drawing a page takes exactly the bytes measuring
// took, and the row lengths the pass noted draw the same texts in the same places.
//
// The first bytes of the input choose the settings; the rest is the text.

#include "PrevBox/PrevBox.h"
#include "PrevBox/layout/SourceLines.h"
#include "platform/printer/Printer.h"
#include "platform/text/TextMetrics.h"
#include "support/FakePrinter.h"
#include "support/FixedPitch.h"

#include <QApplication>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <numeric>

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

struct Input {
    const std::uint8_t* data;
    size_t size;
    std::uint8_t Take()
    {
        if (size == 0)
            return 0;
        --size;
        return *data++;
    }
};

// The rows of one page (`bytes` of its view), drawn: no row ends inside a character of its line.
void CheckRows(TCanvas& canvas, std::string_view page, int bytes, const TRect& rect, int lineNo, const LineSettings& settings)
{
    int row = 1;
    while (bytes > 0) {
        const int lineLength = LineLength(page);
        const int taken = DrawLine(canvas, page, rect, row++, lineNo++, settings);
        if (taken == 0)
            return;
        const int inLine = std::min(taken, lineLength);
        if (inLine < lineLength) {
            const std::string_view line = page.substr(0, static_cast<size_t>(lineLength));
            Check(canvas.Code->CharacterStart(line, static_cast<size_t>(inLine)) == static_cast<size_t>(inLine));
        }
        page.remove_prefix(static_cast<size_t>(taken));
        bytes -= taken;
    }
}

// The same texts at the same places, in the same order.
bool SameTexts(const TMetafile& one, const TMetafile& other)
{
    if (one.Ops.size() != other.Ops.size())
        return false;
    for (size_t i = 0; i < one.Ops.size(); ++i) {
        const auto* a = std::get_if<TextOp>(&one.Ops[i]);
        const auto* b = std::get_if<TextOp>(&other.Ops[i]);
        if ((a == nullptr) != (b == nullptr) || (a && (a->X != b->X || a->Y != b->Y || a->Text != b->Text)))
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    new QApplication(*argc, *argv); // lives as long as the fuzzer
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    Input input{data, size};
    const std::uint8_t mode = input.Take();
    const bool realFont = mode & 1;
    const CodePage* const codePages[] = {&CodePage::Ansi(), &CodePage::Ansi(), &CodePage::Utf8(), &CodePage::Named("EUC-JP")};
    const CodePage& codePage = *codePages[(mode >> 1) & 3];
    const int lineNumber = static_cast<int>(input.Take() % 17) - 8;
    const std::uint8_t tabByte = input.Take();
    const int tabSize = tabByte % 33;
    // 和文組版 and the 青空文庫 notation from the same byte's high part, so that an input's text
    // and its other settings are the same with them or without.
    const bool typeset = (tabByte / 33) & 1;
    const bool aozora = (tabByte / 66) & 1;
    const int partition = 1 + input.Take() % 256;
    const std::uint8_t margins[4] = {input.Take(), input.Take(), input.Take(), input.Take()};
    const std::uint8_t paperByte = input.Take();
    const int paperWidth = 200 + paperByte * 20; // columns down to a pixel
    // Line breaking, the grid, vertical writing, its digits side by side and form feeds from the
    // mode's other bits, the grid's size from bytes taken already, so that the text of an input
    // is the same with them or without.
    const bool kinsoku = mode & 8;
    const GridSize grid = mode & 16 ? GridSize{1 + partition % 200, 1 + paperByte % 200} : GridSize{};
    const bool vertical = mode & 32;
    const int sideBySideDigits = mode & 64 ? 0 : 2; // in vertical writing
    const bool formFeed = mode & 128;
    const std::string text(reinterpret_cast<const char*>(input.data), input.size);

    PrinterDeviceContext device;
    device.LogPixelsX = device.LogPixelsY = 600;
    device.PhysicalWidth = device.HorzRes = paperWidth;
    device.PhysicalHeight = device.VertRes = 7014;
    const ScopedFakePrinter printer(device);
    TextMetrics::SetCurrent(realFont ? nullptr : std::make_shared<FixedPitchMetrics>(10, 40));
    {
        TPreviewBox box;
        box.SetColumn(1);
        box.SetRow(1);
        box.SetDefaultExt(false);
        box.SetTabSize(tabSize);
        box.SetLineNumber(lineNumber);
        box.SetPartition(partition);
        box.SetPILeftMargin(margins[0]);
        box.SetPITopMargin(margins[1]);
        box.SetPIRightMargin(margins[2]);
        box.SetPIBottomMargin(margins[3]);
        box.SetKinsoku(kinsoku);
        box.SetGrid(QSize(grid.Cells, grid.Lines));
        box.SetVertical(vertical);
        box.SetSideBySideDigits(sideBySideDigits);
        box.SetFormFeed(formFeed);
        box.SetTypeset(typeset);
        box.SetAozora(aozora);
        box.SetDocument(text, codePage);

        const PageTables& pages = box.Pages();
        const auto& starts = pages.PageStarts();
        const auto& lines = pages.PageFirstLines();
        if (pages.PageCount() == 0) {
            Check(starts == std::vector<int>{0, 0} && lines == std::vector<int>{1, 1});
        } else {
            Check(starts.size() == static_cast<size_t>(pages.PageCount()) + 1 && lines.size() == starts.size());
            Check(starts.front() == 0 && lines.front() == 1);
            Check(starts.back() <= static_cast<int>(text.size()));
            int largest = 0;
            for (size_t k = 1; k < starts.size(); ++k) {
                Check(starts[k] > starts[k - 1] && lines[k] > lines[k - 1]);
                largest = std::max(largest, starts[k] - starts[k - 1]);
            }
            Check(pages.PageSize() == largest);
            // Drawing each page takes exactly the bytes measuring took.
            TMetafile scratch;
            TCanvas canvas(scratch);
            canvas.Code = &codePage;
            canvas.Font.PixelsPerInch = 600;
            canvas.Font.Assign(*box.Font());
            const TRect rect{0, 0, box.PartitionWidth(), box.PartitionHeight()};
            LineSettings settings{lineNumber, tabSize};
            settings.Kinsoku = kinsoku;
            settings.Grid = grid;
            const Margins pageMargins{box.PILeftMargin(), box.PITopMargin(), box.PIRightMargin(), box.PIBottomMargin()};
            settings.Vertical = vertical;
            settings.SideBySideDigits = vertical ? sideBySideDigits : 0;
            settings.FormFeed = formFeed;
            // What 和文組版 and the notation add: its spacing and pitch, the text's reading.
            const LineSettings chosen = box.Document().LineSettingsNow();
            settings.Kinsoku = chosen.Kinsoku;
            settings.Justify = chosen.Justify;
            settings.Pitch = chosen.Pitch;
            settings.Notation = chosen.Notation;
            settings.HangRoom = vertical ? HangRoomDown(box.Metrics(), pageMargins)
                                         : HangRoom(box.Metrics(), pageMargins, partition, box.PartitionGap());
            for (int page = 1; page <= pages.PageCount(); ++page) {
                const std::string_view bytes = box.GetPageText(page);
                const std::string_view view = box.Pages().GetPageView(box.Text(), page);
                const LayoutResult drawn = DrawPage(canvas, view, rect, box.GetPageFirstLine(page), settings);
                Check(drawn.ByteCount == static_cast<int>(bytes.size()));
                Check(drawn.LineCount == (page < pages.PageCount() ? lines[static_cast<size_t>(page)] : lines.back()) - lines[static_cast<size_t>(page) - 1]);
                CheckRows(canvas, view, static_cast<int>(bytes.size()), rect, box.GetPageFirstLine(page), settings);
                // The row lengths the pass noted (across only) draw the page as measuring it again does.
                RowLengths noted = box.Pages().GetPageRows(page);
                Check(vertical ? noted.empty()
                               : static_cast<int>(noted.size()) == drawn.LineCount &&
                                     std::accumulate(noted.begin(), noted.end(), 0) == static_cast<int>(bytes.size()));
                TMetafile measuredAgain;
                TMetafile fromNoted;
                for (TMetafile* picture : {&measuredAgain, &fromNoted}) {
                    TCanvas pageCanvas(*picture);
                    pageCanvas.Code = &codePage;
                    pageCanvas.Font.PixelsPerInch = 600;
                    pageCanvas.Font.Assign(*box.Font());
                    DrawPage(pageCanvas, view, rect, box.GetPageFirstLine(page), settings, picture == &fromNoted ? &noted : nullptr);
                }
                Check(SameTexts(measuredAgain, fromNoted));
            }
        }
    }
    TextMetrics::SetCurrent(nullptr);
    return 0;
}
