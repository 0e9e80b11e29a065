#include "platform/printer/Destinations.h"

#include "platform/printer/CupsPrinterBackend.h"

#include <cups/cups.h>

#include <future>
#include <memory>
#include <thread>

std::vector<DestinationEntry> ListDestinations()
{
    cups_dest_t* dests = nullptr;
    const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    std::vector<DestinationEntry> entries;
    for (int i = 0; i < count; ++i) {
        std::string name = dests[i].name;
        if (dests[i].instance)
            name += std::string("/") + dests[i].instance;
        const DestinationEntry entry{name, dests[i].is_default != 0};
        if (entry.IsDefault)
            entries.insert(entries.begin(), entry);
        else
            entries.push_back(entry);
    }
    cupsFreeDests(count, dests);
    return entries;
}

std::optional<PrinterDeviceContext> OpenWithin(const PrinterChoice& choice, std::chrono::milliseconds limit)
{
    // The look runs on a thread of its own (libcups keeps a connection per thread), which owns
    // what it needs, so that it may outlive this call.
    auto answer = std::make_shared<std::promise<PrinterDeviceContext>>();
    std::future<PrinterDeviceContext> result = answer->get_future();
    std::thread([choice, answer] {
        try {
            answer->set_value(CupsPrinterBackend().Open(choice));
        } catch (...) {
            answer->set_exception(std::current_exception());
        }
    }).detach();
    if (result.wait_for(limit) == std::future_status::timeout)
        return std::nullopt;
    return result.get();
}
