#include "platform/printer/Destinations.h"

#include "platform/Exception.h"
#include "platform/printer/CupsHandles.h"
#include "platform/printer/CupsPrinterBackend.h"
#include "platform/printer/CupsServer.h"
#include "platform/printer/Within.h"


std::vector<DestinationEntry> ListDestinations(std::string* problem)
{
    cups_dest_t* dests = nullptr;
    const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    if (count == 0 && problem && cupsLastError() == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE)
        *problem = CupsServerProblem().value_or(cupsLastErrorString());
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

namespace {

std::vector<PaperEntry> Papers(const std::string& destination)
{
    CupsDest dest = NamedDest(destination);
    if (!dest)
        throw Exception("プリンタ " + destination + " はありません");
    CupsDestInfo info(cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest.get()));
    std::vector<PaperEntry> papers;
    if (!info)
        return papers;
    const int count = cupsGetDestMediaCount(CUPS_HTTP_DEFAULT, dest.get(), info.get(), 0);
    for (int i = 0; i < count; ++i) {
        cups_size_t size{};
        if (!cupsGetDestMediaByIndex(CUPS_HTTP_DEFAULT, dest.get(), info.get(), i, 0, &size))
            continue;
        // CUPS's name for people where it has one, else the short name PPDs use ("A4", "Letter").
        const std::string media = size.media;
        const char* localized = cupsLocalizeDestMedia(CUPS_HTTP_DEFAULT, dest.get(), info.get(), 0, &size);
        const pwg_media_t* pwg = pwgMediaForPWG(media.c_str());
        const std::string label = localized && media != localized ? localized : pwg && pwg->ppd ? pwg->ppd : media;
        papers.push_back({media, label});
    }
    return papers;
}

} // namespace

std::optional<PrinterDeviceContext> OpenWithin(const PrinterChoice& choice, std::chrono::milliseconds limit)
{
    return Within<PrinterDeviceContext>([choice] { return CupsPrinterBackend().Open(choice); }, limit);
}

std::optional<std::vector<PaperEntry>> PapersWithin(const std::string& destination, std::chrono::milliseconds limit)
{
    return Within<std::vector<PaperEntry>>([destination] { return Papers(destination); }, limit);
}

std::optional<std::vector<DestinationEntry>> ListDestinationsWithin(std::chrono::milliseconds limit)
{
    return Within<std::vector<DestinationEntry>>(
        [] {
            std::string problem;
            std::vector<DestinationEntry> entries = ListDestinations(&problem);
            if (!problem.empty())
                throw Exception(problem);
            return entries;
        },
        limit);
}
