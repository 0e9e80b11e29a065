// The CUPS backend against the private test server and its queues of known geometry.

#include "platform/Exception.h"
#include "platform/printer/CupsPrinterBackend.h"
#include "support/Cups.h"

#include <cups/cups.h>
#include <gtest/gtest.h>

namespace {

class CupsPrinter : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!TestCupsServerRunning())
            GTEST_SKIP() << "the private CUPS server is not running (scripts/test starts it)";
    }
    CupsPrinterBackend backend;
};

} // namespace

TEST_F(CupsPrinter, ReadsTheDefaultQueuesResolutionPaperAndImageableArea)
{
    // A4 (595 x 842 pt) at 600 dpi with a 12 pt imageable border on every side.
    const PrinterDeviceContext dc = backend.OpenDefault();
    EXPECT_EQ(dc.Name, "KV600");
    EXPECT_EQ(dc.LogPixelsX, 600);
    EXPECT_EQ(dc.LogPixelsY, 600);
    EXPECT_EQ(dc.PhysicalWidth, 4958);
    EXPECT_EQ(dc.PhysicalHeight, 7017);
    EXPECT_EQ(dc.PhysicalOffsetX, 100);
    EXPECT_EQ(dc.PhysicalOffsetY, 100);
    EXPECT_EQ(dc.HorzRes, 4958 - 200);
    EXPECT_EQ(dc.VertRes, 7017 - 200);
    EXPECT_EQ(dc.HorzSize, 201);
    EXPECT_EQ(dc.VertSize, 289);
    EXPECT_EQ(dc.DevMode.dmFields & DM_SCALE, 0u);
}

TEST_F(CupsPrinter, EachLookSeesTheDefaultAsItIsNow)
{
    {
        ScopedDefaultQueue letter("KV300");
        // US Letter (8.5 x 11 in) at 300 dpi; borders 0.25 in left and right, 0.5 in top and bottom.
        const PrinterDeviceContext dc = backend.OpenDefault();
        EXPECT_EQ(dc.Name, "KV300");
        EXPECT_EQ(dc.LogPixelsX, 300);
        EXPECT_EQ(dc.PhysicalWidth, 2550);
        EXPECT_EQ(dc.PhysicalHeight, 3300);
        EXPECT_EQ(dc.PhysicalOffsetX, 75);
        EXPECT_EQ(dc.PhysicalOffsetY, 150);
        EXPECT_EQ(dc.HorzRes, 2400);
        EXPECT_EQ(dc.VertRes, 3000);
    }
    EXPECT_EQ(backend.OpenDefault().Name, "KV600");
}

TEST_F(CupsPrinter, QueueOptionsShowInTheNextLook)
{
    const PrinterDeviceContext a4 = backend.OpenDefault();
    PrinterDeviceContext letter;
    {
        ScopedUserOptions options("Dest KV600 media=Letter\n");
        letter = backend.OpenDefault();
    }
    EXPECT_EQ(letter.PhysicalWidth, 5100);
    EXPECT_EQ(a4.PhysicalWidth, 4958);
    EXPECT_EQ(backend.OpenDefault().PhysicalWidth, 4958);
}

TEST_F(CupsPrinter, ScalingOptionIsTheDeviceModeScale)
{
    ScopedDefaultQueue scaled("KVScale50");
    const PrinterDeviceContext dc = backend.OpenDefault();
    EXPECT_EQ(dc.DevMode.dmFields & DM_SCALE, DM_SCALE);
    EXPECT_EQ(dc.DevMode.dmScale, 50);
}

TEST_F(CupsPrinter, NoDefaultDestinationIsTheDocumentedError)
{
    const std::string dir = TestCupsDir() + "-nodefault";
    ASSERT_TRUE(Lp(std::string(KAMIVIEW_SOURCE_DIR) + "/tests/cups/server start " + dir + " --no-default"));
    cupsSetServer((dir + "/cups.sock").c_str());
    std::string message;
    try {
        backend.OpenDefault();
    } catch (const Exception& error) {
        message = error.Message();
    }
    cupsSetServer(nullptr);
    Lp(std::string(KAMIVIEW_SOURCE_DIR) + "/tests/cups/server stop " + dir);
    EXPECT_EQ(message, "デフォルト プリンタが存在しません");
}
