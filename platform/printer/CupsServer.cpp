#include "platform/printer/CupsServer.h"

#include "platform/printer/Destinations.h"
#include "platform/printer/Within.h"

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

bool CupsServerAnswers()
{
    const std::optional<bool> answered = Within<bool>(
        [] {
            http_t* connection = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 1000, nullptr);
            if (!connection)
                return false;
            ipp_t* response = cupsDoRequest(connection, ippNewRequest(IPP_OP_CUPS_GET_DEFAULT), "/");
            const bool got = response != nullptr;
            ippDelete(response);
            httpClose(connection);
            return got;
        },
        std::chrono::seconds(1));
    return answered.value_or(false);
}

std::string CupsSilentMessage()
{
    return "CUPS に接続できません (" + std::string(cupsServer()) + "): " +
           std::to_string(std::chrono::seconds(PrinterAnswerLimit).count()) + " 秒のうちに応答がありません";
}

std::string SilentLookMessage(const std::string& printer)
{
    if (!CupsServerAnswers())
        return CupsSilentMessage();
    return "プリンタ " + (printer.empty() ? std::string("(既定のプリンタ)") : printer) + " が " +
           std::to_string(std::chrono::seconds(PrinterAnswerLimit).count()) + " 秒のうちに応答しません";
}
