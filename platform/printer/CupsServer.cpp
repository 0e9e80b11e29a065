#include "platform/printer/CupsServer.h"

#include "platform/printer/Destinations.h"

#include <cups/cups.h>

#include <chrono>

std::optional<std::string> CupsServerProblem()
{
    const int limit = static_cast<int>(std::chrono::milliseconds(PrinterAnswerLimit).count());
    int cancel = 0;
    http_t* connection = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, limit, &cancel);
    if (connection) {
        httpClose(connection);
        return std::nullopt;
    }
    return "CUPS に接続できません (" + std::string(cupsServer()) + ")";
}

std::string CupsSilentMessage()
{
    return "CUPS に接続できません (" + std::string(cupsServer()) + "): " +
           std::to_string(std::chrono::seconds(PrinterAnswerLimit).count()) + " 秒のうちに応答がありません";
}
