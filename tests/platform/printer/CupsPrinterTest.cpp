// The CUPS backend against the private test server and its queues of known geometry.

#include "platform/Exception.h"
#include "platform/printer/CupsPrinterBackend.h"
#include "support/Cups.h"

#include <cups/cups.h>
#include <gtest/gtest.h>

namespace {

// GoogleTest builds a new fixture for each test, so a backend is never shared between tests.
// Inside one test the same object is opened repeatedly, which is how the tests below show that a
// later Open reads the queue afresh.
class CupsPrinter : public CupsServerTest {
protected:
    CupsPrinterBackend backend;
};

} // namespace

TEST_F(CupsPrinter, ReadsTheDefaultQueuesResolutionPaperAndImageableArea)
{
    // A4 (595 x 842 pt) at 600 dpi with a 12 pt imageable border on every side.
    const PrinterDeviceContext dc = backend.Open({});
    EXPECT_EQ(dc.Name, "KV600");
    EXPECT_EQ(dc.LogPixelsX, 600);
    EXPECT_EQ(dc.LogPixelsY, 600);
    // Points become pixels as pt × dpi / 72, rounded to the nearest: 595 × 600 / 72 = 4958.33
    // gives 4958, and 842 × 600 / 72 = 7016.67 gives 7017.
    EXPECT_EQ(dc.PhysicalWidth, 4958);
    EXPECT_EQ(dc.PhysicalHeight, 7017);
    EXPECT_EQ(dc.PhysicalOffsetX, 100);
    EXPECT_EQ(dc.PhysicalOffsetY, 100);
    EXPECT_EQ(dc.HorzRes, 4958 - 200);
    EXPECT_EQ(dc.VertRes, 7017 - 200);
    // Millimetres come from the imageable pixels, not from the sheet: 4758 / 600 × 25.4 = 201.42
    // and 6817 / 600 × 25.4 = 288.59.
    EXPECT_EQ(dc.HorzSize, 201);
    EXPECT_EQ(dc.VertSize, 289);
    EXPECT_EQ(dc.DevMode.dmFields & DM_SCALE, 0u);
}

TEST_F(CupsPrinter, EachLookSeesTheDefaultAsItIsNow)
{
    {
        // The guard needs a name and its own block: the new default lasts until the closing brace,
        // and the last check relies on KV600 being the default again by then.
        ScopedDefaultQueue letter("KV300");
        // US Letter (8.5 x 11 in) at 300 dpi; borders 0.25 in left and right, 0.5 in top and bottom.
        const PrinterDeviceContext dc = backend.Open({});
        EXPECT_EQ(dc.Name, "KV300");
        EXPECT_EQ(dc.LogPixelsX, 300);
        EXPECT_EQ(dc.PhysicalWidth, 2550);
        EXPECT_EQ(dc.PhysicalHeight, 3300);
        // The two borders differ, so swapped axes would show: 0.25 × 300 = 75 and 0.5 × 300 = 150.
        EXPECT_EQ(dc.PhysicalOffsetX, 75);
        EXPECT_EQ(dc.PhysicalOffsetY, 150);
        EXPECT_EQ(dc.HorzRes, 2400);
        EXPECT_EQ(dc.VertRes, 3000);
    }
    EXPECT_EQ(backend.Open({}).Name, "KV600");
}

TEST_F(CupsPrinter, QueueOptionsShowInTheNextLook)
{
    const PrinterDeviceContext a4 = backend.Open({});
    PrinterDeviceContext letter;
    {
        ScopedUserOptions options("Dest KV600 media=Letter\n");
        letter = backend.Open({});
    }
    EXPECT_EQ(letter.PhysicalWidth, 5100);
    // The context taken before the option was set keeps its figures, so what Open returns is a
    // snapshot and not a view of the queue.
    EXPECT_EQ(a4.PhysicalWidth, 4958);
    EXPECT_EQ(backend.Open({}).PhysicalWidth, 4958);
}

TEST_F(CupsPrinter, EachAxisIsConvertedAtItsOwnResolution)
{
    // A4 (595 x 842 pt) at 600 dpi across and 300 down, 12 pt borders: 1/6 inch each.
    ScopedDefaultQueue uneven("KV600x300");
    const PrinterDeviceContext dc = backend.Open({});
    EXPECT_EQ(dc.LogPixelsX, 600);
    EXPECT_EQ(dc.LogPixelsY, 300);
    EXPECT_EQ(dc.PhysicalWidth, 4958);
    EXPECT_EQ(dc.PhysicalHeight, 3508);
    EXPECT_EQ(dc.PhysicalOffsetX, 100);
    EXPECT_EQ(dc.PhysicalOffsetY, 50);
    EXPECT_EQ(dc.HorzRes, 4758);
    EXPECT_EQ(dc.VertRes, 3408);
    EXPECT_EQ(dc.HorzSize, 201); // 201.42 mm
    EXPECT_EQ(dc.VertSize, 289); // 288.54 mm
}

TEST_F(CupsPrinter, ResolutionOptionsAsLpoptionsWritesThem)
{
    struct Case {
        const char* option;
        int x, y;
    };
    // Both spellings of the option are read, and a single number sets both axes. Values per
    // centimetre are rounded to whole dots per inch, not cut off.
    const Case cases[] = {
        {"Resolution=600x300dpi", 600, 300},
        {"Resolution=300dpi", 300, 300},
        {"printer-resolution=236dpcm", 599, 599},       // 236 × 2.54 = 599.44
        {"printer-resolution=118x59dpcm", 300, 150},    // 299.72 and 149.86
    };
    for (const Case& c : cases) {
        ScopedUserOptions options(std::string("Dest KV600 ") + c.option + "\n");
        const PrinterDeviceContext dc = backend.Open({});
        EXPECT_EQ(dc.LogPixelsX, c.x) << c.option;
        EXPECT_EQ(dc.LogPixelsY, c.y) << c.option;
    }
}

TEST_F(CupsPrinter, ScalingOptionIsTheDeviceModeScale)
{
    ScopedDefaultQueue scaled("KVScale50");
    const PrinterDeviceContext dc = backend.Open({});
    // The flag is checked along with the value because dmScale has meaning only while DM_SCALE is
    // set in dmFields.
    EXPECT_EQ(dc.DevMode.dmFields & DM_SCALE, DM_SCALE);
    EXPECT_EQ(dc.DevMode.dmScale, 50);
}

TEST_F(CupsPrinter, NoDefaultDestinationIsTheDocumentedError)
{
    ScopedCupsServer server("nodefault", "--no-default");
    ASSERT_TRUE(server.Started());
    server.UseHere();
    try {
        backend.Open({});
        // Reached only when Open returns normally. FAIL then records the failure and leaves the
        // test, so a missing exception cannot pass unnoticed.
        FAIL() << "a default printer was found";
    } catch (const Exception& error) {
        EXPECT_EQ(error.Message(), "デフォルト プリンタが存在しません");
    }
}

TEST_F(CupsPrinter, APrinterThatCannotBeReachedSaysSo)
{
    // A queue without a driver learns its figures from the printer; this one's is a closed port.
    ScopedQueue unreachable("KVUnreachable", "-v ipp://127.0.0.1:1/ipp/print");
    ASSERT_TRUE(unreachable.Created());
    // Declared after the queue it names, so it is destroyed first and the default moves away
    // before the queue's own guard ends.
    ScopedDefaultQueue useIt("KVUnreachable");
    try {
        backend.Open({});
        FAIL() << "an unreachable printer gave figures";
    } catch (const Exception& error) {
        EXPECT_EQ(error.Message(), "プリンタ KVUnreachable に接続できません");
    }
}
