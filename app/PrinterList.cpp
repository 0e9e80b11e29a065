#include "app/PrinterList.h"

#include "platform/Units.h"
#include "platform/Exception.h"
#include "platform/printer/CupsServer.h"
#include "platform/printer/Destinations.h"

#include <chrono>
#include <cstdio>
#include <string>

namespace {

std::string Millimetres(int pixels, int dpi)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", pixels * MillimetresPerInch / dpi);
    return text;
}

} // namespace

void ListPrinters()
{
    const std::optional<std::vector<DestinationEntry>> listed = ListDestinationsWithin(PrinterAnswerLimit);
    if (!listed)
        throw Exception(CupsServerAnswers() ? "CUPS がプリンタの一覧を " + std::to_string(std::chrono::seconds(PrinterAnswerLimit).count()) +
                                                  " 秒のうちに返しません"
                                            : CupsSilentMessage());
    const std::vector<DestinationEntry>& destinations = *listed;
    if (destinations.empty())
        std::puts("プリンタがありません");
    for (const DestinationEntry& destination : destinations) {
        std::printf("%s%s\n", destination.Name.c_str(), destination.IsDefault ? " (既定のプリンタ)" : "");
        try {
            const std::optional<PrinterDeviceContext> dc = OpenWithin({destination.Name, {}}, PrinterAnswerLimit);
            if (!dc) {
                std::puts("  応答がありません");
                continue;
            }
            const int right = dc->PhysicalWidth - dc->PhysicalOffsetX - dc->HorzRes;
            const int bottom = dc->PhysicalHeight - dc->PhysicalOffsetY - dc->VertRes;
            std::printf("  用紙 %s %s×%s mm, 印刷可能領域 %s×%s mm (余白 左 %s, 上 %s, 右 %s, 下 %s mm), %d×%d dpi\n",
                        dc->Paper.c_str(), Millimetres(dc->PhysicalWidth, dc->LogPixelsX).c_str(),
                        Millimetres(dc->PhysicalHeight, dc->LogPixelsY).c_str(), Millimetres(dc->HorzRes, dc->LogPixelsX).c_str(),
                        Millimetres(dc->VertRes, dc->LogPixelsY).c_str(), Millimetres(dc->PhysicalOffsetX, dc->LogPixelsX).c_str(),
                        Millimetres(dc->PhysicalOffsetY, dc->LogPixelsY).c_str(), Millimetres(right, dc->LogPixelsX).c_str(),
                        Millimetres(bottom, dc->LogPixelsY).c_str(), dc->LogPixelsX, dc->LogPixelsY);
        } catch (const std::exception& error) {
            std::printf("  %s\n", error.what());
        }
    }
}
