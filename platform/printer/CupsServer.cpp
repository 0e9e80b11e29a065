#include "platform/printer/CupsServer.h"

#include "platform/printer/Destinations.h"
#include "platform/printer/Within.h"

#include <chrono>

CupsConnection ConnectToCupsServer(std::chrono::milliseconds limit)
{
    CupsConnection connection(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                                           static_cast<int>(limit.count()), nullptr),
                              httpClose);
    if (connection)
        httpSetTimeout(connection.get(), std::chrono::duration<double>(limit).count(), nullptr, nullptr);
    return connection;
}

std::optional<std::string> CupsServerProblem()
{
    if (ConnectToCupsServer(PrinterAnswerLimit))
        return std::nullopt;
    return "CUPS に接続できません (" + std::string(cupsServer()) + ")";
}

bool CupsServerAnswers()
{
    const std::optional<bool> answered = Within<bool>(
        [] {
            const CupsConnection connection = ConnectToCupsServer(std::chrono::seconds(1));
            ipp_t* response = connection ? cupsDoRequest(connection.get(), ippNewRequest(IPP_OP_CUPS_GET_DEFAULT), "/") : nullptr;
            const bool got = response != nullptr;
            ippDelete(response);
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
