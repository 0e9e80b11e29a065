#include "platform/printer/CupsPrinterBackend.h"

#include "platform/Exception.h"
#include "platform/Units.h"
#include "platform/pdf/PdfPages.h"
#include "platform/printer/CupsHandles.h"
#include "platform/printer/CupsServer.h"
#include "platform/printer/Destinations.h"
#include "platform/printer/DeviceLimits.h"
#include "platform/printer/JobOptions.h"
#include "platform/printer/PpdPageSizes.h"

#include <QDir>
#include <QTemporaryFile>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace {


// Whether the printer behind a queue answers at its network address.  Only a local CUPS server's
// device addresses are tried (a remote server's are its own), and only network ones; what cannot
// be judged counts as reachable.
bool DeviceReachable(cups_dest_t* dest)
{
    const char* server = cupsServer();
    const char* device = cupsGetOption("device-uri", dest->num_options, dest->options);
    if (!device || !(server[0] == '/' || std::string(server) == "localhost"))
        return true;
    char scheme[32], user[256], host[256], resource[1024];
    int port = 0;
    if (httpSeparateURI(HTTP_URI_CODING_ALL, device, scheme, sizeof scheme, user, sizeof user, host, sizeof host, &port,
                        resource, sizeof resource) < HTTP_URI_STATUS_OK)
        return true;
    const std::string kind = scheme;
    if (kind == "socket" && port <= 0)
        port = 9100;
    if (!(kind == "ipp" || kind == "ipps" || kind == "http" || kind == "https" || kind == "socket" || kind == "lpd") || port <= 0)
        return true;
    http_t* connection = httpConnect2(host, port, nullptr, AF_UNSPEC, HTTP_ENCRYPTION_IF_REQUESTED, 1, 5000, nullptr);
    if (!connection)
        return false;
    httpClose(connection);
    return true;
}

// Why a figure of the printer could not be read: CUPS's own error when it had one; else (CUPS
// answered, without the figure, as for a queue without a driver, whose figures only the printer
// knows) a printer that cannot be reached, or one that does not tell.
[[noreturn]] void Fail(cups_dest_t* dest, const std::string& what)
{
    const std::string printer = dest->name;
    if (cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE)
        throw Exception("プリンタ " + printer + " の" + what + "を読めません: " + cupsLastErrorString());
    if (!DeviceReachable(dest))
        throw Exception("プリンタ " + printer + " に接続できません");
    throw Exception("プリンタ " + printer + " の" + what + "を読めません");
}

// Beyond any resolution the limits take, and within an int however it is converted.
constexpr int BeyondResolutions = 10 * MaxResolution;

int DotsPerCentimetreToInch(int dotsPerCentimetre)
{
    return static_cast<int>(std::lround(std::min(dotsPerCentimetre * CentimetresPerInch, double(BeyondResolutions))));
}

// "600dpi", "600x300dpi" or "236dpcm" as lpoptions and PPDs write resolutions; a number too large
// for an int is read as one beyond the limits, so that it is refused rather than overflowing.
bool ParseResolution(const char* text, int& x, int& y)
{
    if (!text)
        return false;
    const std::string_view value = text;
    auto number = [&](size_t& at) -> std::optional<int> {
        long long parsed = 0;
        const auto [end, error] = std::from_chars(value.data() + at, value.data() + value.size(), parsed);
        if (error == std::errc::invalid_argument || (error == std::errc() && parsed <= 0))
            return std::nullopt;
        at = static_cast<size_t>(end - value.data());
        return error == std::errc() && parsed <= BeyondResolutions ? static_cast<int>(parsed) : BeyondResolutions;
    };
    size_t at = 0;
    const std::optional<int> across = number(at);
    std::optional<int> down = across;
    if (across && at < value.size() && value[at] == 'x') {
        ++at;
        down = number(at);
    }
    if (!across || !down)
        return false;
    const std::string_view units = value.substr(at);
    x = *across;
    y = *down;
    if (units == "dpcm") {
        x = DotsPerCentimetreToInch(x);
        y = DotsPerCentimetreToInch(y);
    } else if (units != "dpi") {
        return false;
    }
    return x > 0 && y > 0;
}

const char* Value(const PrinterOptions& options, const char* name)
{
    const std::string* value = FindOption(options, name);
    return value ? value->c_str() : nullptr;
}

// The resolution the options name, else the printer's default.  One given explicitly (`given`,
// -o) that does not read as a resolution is an error; one of the destination's own (lpoptions, a
// PPD's choice named otherwise, "FastRes1200") gives way to the default, as it always did.
void ReadResolution(cups_dest_t* dest, cups_dinfo_t* info, const PrinterOptions& options, const PrinterOptions& given,
                    int& x, int& y)
{
    for (const char* option : {"printer-resolution", "Resolution"}) {
        const char* value = Value(options, option);
        if (ParseResolution(value, x, y))
            return;
        if (value && FindOption(given, option) && *FindOption(given, option) == value)
            throw Exception("プリンタ " + std::string(dest->name) + " の解像度 " + option + "=" + value +
                            " を読めません (600dpi, 600x300dpi, 236dpcm のように指定してください)");
    }
    ipp_attribute_t* attribute = cupsFindDestDefault(CUPS_HTTP_DEFAULT, dest, info, "printer-resolution");
    if (!attribute)
        Fail(dest, "解像度");
    ipp_res_t units = IPP_RES_PER_INCH;
    x = ippGetResolution(attribute, 0, &y, &units);
    if (units == IPP_RES_PER_CM) {
        x = DotsPerCentimetreToInch(x);
        y = DotsPerCentimetreToInch(y);
    }
    if (x <= 0 || y <= 0)
        Fail(dest, "解像度");
}

// A default of the destination for a job option that the options leave open.
std::string DestinationDefault(cups_dest_t* dest, cups_dinfo_t* info, const char* option)
{
    ipp_attribute_t* attribute = cupsFindDestDefault(CUPS_HTTP_DEFAULT, dest, info, option);
    if (!attribute)
        return {};
    if (ippGetValueTag(attribute) == IPP_TAG_ENUM || ippGetValueTag(attribute) == IPP_TAG_INTEGER)
        return std::to_string(ippGetInteger(attribute, 0));
    const char* value = ippGetString(attribute, 0, nullptr);
    return value ? value : "";
}

// The smallest of a margin's supported values (hundredths of a millimetre), or 0.
int SmallestMargin(cups_dest_t* dest, cups_dinfo_t* info, const char* margin)
{
    ipp_attribute_t* supported = cupsFindDestSupported(CUPS_HTTP_DEFAULT, dest, info, margin);
    int smallest = 0;
    for (int i = 0; supported && i < ippGetCount(supported); ++i)
        smallest = i == 0 ? ippGetInteger(supported, i) : std::min(smallest, ippGetInteger(supported, i));
    return smallest;
}

// A custom size within the range the destination takes (its custom_min_ and custom_max_
// media), with the smallest margins it supports, as a PPD's HWMargins give them.  libcups
// parses a custom name into one buffer of its own, so each answer is copied before the next.
bool CustomSize(cups_dest_t* dest, cups_dinfo_t* info, const pwg_media_t& asked, cups_size_t& size)
{
    const pwg_media_t pwg = asked;
    const std::string pwgName = pwg.pwg;
    ipp_attribute_t* supported = cupsFindDestSupported(CUPS_HTTP_DEFAULT, dest, info, "media");
    std::optional<pwg_media_t> smallest;
    std::optional<pwg_media_t> largest;
    for (int i = 0; supported && i < ippGetCount(supported); ++i) {
        const std::string name = ippGetString(supported, i, nullptr);
        const pwg_media_t* range = pwgMediaForPWG(name.c_str());
        if (range && name.starts_with("custom_min_"))
            smallest = *range;
        else if (range && name.starts_with("custom_max_"))
            largest = *range;
    }
    if (!smallest || !largest || pwg.width < smallest->width || pwg.length < smallest->length ||
        pwg.width > largest->width || pwg.length > largest->length)
        return false;
    size = cups_size_t{};
    std::snprintf(size.media, sizeof size.media, "%s", pwgName.c_str());
    size.width = pwg.width;
    size.length = pwg.length;
    size.left = SmallestMargin(dest, info, "media-left-margin");
    size.right = SmallestMargin(dest, info, "media-right-margin");
    size.top = SmallestMargin(dest, info, "media-top-margin");
    size.bottom = SmallestMargin(dest, info, "media-bottom-margin");
    return true;
}

// Sizes that CUPS answers for a size asked for are the same paper when they are within a
// millimetre of it each way (PPDs give sizes in points: A4 is 209.90 x 297.04 mm there).
constexpr int SamePaperTolerance = 100; // hundredths of a millimetre

bool SameSize(const cups_size_t& size, const pwg_media_t& asked)
{
    return std::abs(size.width - asked.width) <= SamePaperTolerance && std::abs(size.length - asked.length) <= SamePaperTolerance;
}

// The paper a name stands for, with its imageable area, as the destination has it; nothing when
// the destination lacks it.  CUPS may answer a name with another size (a PPD that lists one size
// under several names, "oe_letter_8.5x11in" answered with a 17 x 11 in "Ledger"): an answer of
// another size is no answer, and the size is looked up by its dimensions.
std::optional<cups_size_t> MediaNamed(cups_dest_t* dest, cups_dinfo_t* info, const std::string& name)
{
    // A name that asks for a size printed to every edge ("Letter.Fullbleed", "A4.Borderless" as
    // PPDs name them, "oe_legal-borderless_8.5x14in" as libcups lists them) is that size without
    // borders, where the printer has it; libcups knows a PPD's variant by the name before its dot.
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    const bool borderless = lower.find("borderless") != std::string::npos || lower.find("fullbleed") != std::string::npos ||
                            lower.find("full-bleed") != std::string::npos;
    const size_t dot = name.find('.');
    const bool ppdVariant = borderless && dot != std::string::npos && name.find('_') == std::string::npos;
    const std::string sizeName = ppdVariant ? name.substr(0, dot) : name;
    // A size may be named the PWG way ("iso_a4_210x297mm", "custom_100x150mm_100x150mm"), the IPP
    // way ("iso-a4"), the legacy or PPD way ("A4", "Custom.100x150mm"); CUPS wants PWG names.
    const pwg_media_t* found = pwgMediaForPWG(sizeName.c_str());
    if (!found)
        found = pwgMediaForLegacy(sizeName.c_str());
    if (!found)
        found = pwgMediaForPPD(sizeName.c_str());
    if (!found)
        return std::nullopt;
    const pwg_media_t asked = *found; // libcups keeps the answers of custom names in one buffer
    cups_size_t size{};
    // libcups answers a custom size with the largest one the printer takes: custom sizes are
    // worked out here.
    if (std::string_view(asked.pwg).starts_with("custom_"))
        return CustomSize(dest, info, asked, size) ? std::optional(size) : std::nullopt;
    auto withoutBorders = [](const cups_size_t& media) {
        return media.left == 0 && media.top == 0 && media.right == 0 && media.bottom == 0;
    };
    if (borderless &&
        cupsGetDestMediaBySize(CUPS_HTTP_DEFAULT, dest, info, asked.width, asked.length, CUPS_MEDIA_FLAGS_BORDERLESS, &size) &&
        SameSize(size, asked) && withoutBorders(size))
        return size;
    if (cupsGetDestMediaByName(CUPS_HTTP_DEFAULT, dest, info, asked.pwg, 0, &size) && SameSize(size, asked))
        return size;
    if (cupsGetDestMediaBySize(CUPS_HTTP_DEFAULT, dest, info, asked.width, asked.length, 0, &size) && SameSize(size, asked))
        return size;
    return std::nullopt;
}

// The destination's default paper by its size (media-col-default), where the server has no name
// for it: a PPD that lists the default's size under two names leaves media-default empty, and
// libcups's own default is then A4 or the first size, whatever the PPD's default.
std::optional<cups_size_t> DefaultMediaBySize(cups_dest_t* dest, cups_dinfo_t* info)
{
    ipp_attribute_t* mediaCol = cupsFindDestDefault(CUPS_HTTP_DEFAULT, dest, info, "media-col");
    ipp_t* collection = mediaCol ? ippGetCollection(mediaCol, 0) : nullptr;
    ipp_attribute_t* sizeAttribute = collection ? ippFindAttribute(collection, "media-size", IPP_TAG_BEGIN_COLLECTION) : nullptr;
    ipp_t* dimensions = sizeAttribute ? ippGetCollection(sizeAttribute, 0) : nullptr;
    ipp_attribute_t* width = dimensions ? ippFindAttribute(dimensions, "x-dimension", IPP_TAG_INTEGER) : nullptr;
    ipp_attribute_t* length = dimensions ? ippFindAttribute(dimensions, "y-dimension", IPP_TAG_INTEGER) : nullptr;
    if (!width || !length)
        return std::nullopt;
    pwg_media_t asked{};
    asked.width = ippGetInteger(width, 0);
    asked.length = ippGetInteger(length, 0);
    cups_size_t size{};
    if (cupsGetDestMediaBySize(CUPS_HTTP_DEFAULT, dest, info, asked.width, asked.length, 0, &size) && SameSize(size, asked))
        return size;
    return std::nullopt;
}

// The paper of the options, else the destination's default, with its imageable area.  A paper
// the user gives now (`explicitPaper`) that the printer lacks is an error; one of the
// destination's own defaults or lpoptions is not, as lp prints on the default paper then: the
// default is used and `notice` says so.
cups_size_t ReadMedia(cups_dest_t* dest, cups_dinfo_t* info, const PrinterOptions& options, bool explicitPaper,
                      std::string& notice)
{
    const std::string requested = RequestedMedia(options);
    const std::string name = requested.empty() ? DestinationDefault(dest, info, "media") : requested;
    if (!name.empty()) {
        if (const std::optional<cups_size_t> size = MediaNamed(dest, info, name))
            return *size;
        if (explicitPaper)
            throw Exception("プリンタ " + std::string(dest->name) + " に用紙 " + name + " はありません");
    }
    cups_size_t size{};
    if (const std::optional<cups_size_t> sized = DefaultMediaBySize(dest, info))
        size = *sized;
    else if (!cupsGetDestMediaDefault(CUPS_HTTP_DEFAULT, dest, info, 0, &size))
        Fail(dest, "用紙");
    if (!name.empty())
        notice = "プリンタ " + std::string(dest->name) + " に用紙 " + name + " はありません: " + size.media + " に印刷します";
    return size;
}

// A PWG paper's name as PPDs name it ("Letter", "Custom.100x150mm"); empty for a size that has
// no such name.
std::string PpdPageSizeName(const std::string& pwgName)
{
    const pwg_media_t* pwg = pwgMediaForPWG(pwgName.c_str());
    if (!pwg || !pwg->ppd || !*pwg->ppd)
        return {};
    if (pwgName.starts_with("custom_"))
        return std::string("Custom.") + pwg->ppd;
    // libcups names a size it has no keyword for by its dimensions ("8.5x11"): no PPD's name.
    return pwg->ppd[0] >= '0' && pwg->ppd[0] <= '9' ? std::string() : std::string(pwg->ppd);
}

// The paper options of the server's own defaults for the destination (PageSize-default and the
// like, named as the destination's options name them).  Asked for only where the destination
// names the paper the PPD's way: a server default there competes with a paper named otherwise.
PrinterOptions ServerPaperDefaults(cups_dest_t* dest, const PrinterOptions& destination)
{
    if (!FindOption(destination, "PageSize") && !FindOption(destination, "PageRegion"))
        return {};
    const char* uri = cupsGetOption("printer-uri-supported", dest->num_options, dest->options);
    if (!uri)
        return {};
    ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    const char* const wanted[] = {"media-default", "PageSize-default", "PageRegion-default"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", static_cast<int>(std::size(wanted)),
                  nullptr, wanted);
    std::unique_ptr<ipp_t, decltype(&ippDelete)> response(cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/"), ippDelete);
    PrinterOptions defaults;
    for (const char* attribute : wanted) {
        ipp_attribute_t* found = response ? ippFindAttribute(response.get(), attribute, IPP_TAG_ZERO) : nullptr;
        if (const char* value = found ? ippGetString(found, 0, nullptr) : nullptr; value && *value) {
            const std::string_view name(attribute);
            defaults.push_back({std::string(name.substr(0, name.size() - std::string_view("-default").size())), value});
        }
    }
    return defaults;
}

// The PPD of a queue, as its server gives it; empty when it has none or the server does not give it.
std::string QueuePpd(cups_dest_t* dest)
{
    const char* uri = cupsGetOption("printer-uri-supported", dest->num_options, dest->options);
    char scheme[32], user[256], host[256], resource[1024];
    int port = 0;
    if (!uri || httpSeparateURI(HTTP_URI_CODING_ALL, uri, scheme, sizeof scheme, user, sizeof user, host, sizeof host, &port,
                                resource, sizeof resource) < HTTP_URI_STATUS_OK)
        return {};
    // libcups's default connection fails a file's GET on a local socket: a connection of its own.
    const CupsConnection server = ConnectToCupsServer(PrinterAnswerLimit);
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/kamiview-ppd-XXXXXX"));
    if (!server || !file.open())
        return {};
    if (cupsGetFile(server.get(), (std::string(resource) + ".ppd").c_str(), QFile::encodeName(file.fileName()).constData()) !=
        HTTP_STATUS_OK)
        return {};
    return file.readAll().toStdString();
}

// The PPD's keyword for the paper, where the job must name it the PPD's way: by the PWG name
// where libcups knows one, by the size and borders in the PPD itself where it does not (a
// borderless or full-bleed size, an "oe_" name) or where the PPD lists the size twice.
// The keyword found is kept for the queue and paper as long as the process runs: the window takes
// a new look at its printer every pass, and a PPD may be hundreds of kilobytes.
std::string PpdPaperKeyword(cups_dest_t* dest, const cups_size_t& media, const PrinterOptions& serverDefaults)
{
    if (serverDefaults.empty())
        return PpdPageSizeName(media.media);
    const char* uri = cupsGetOption("printer-uri-supported", dest->num_options, dest->options);
    const std::string key = std::string(uri ? uri : dest->name) + ' ' + media.media + ' ' + std::to_string(media.left) + ' ' +
                            std::to_string(media.bottom) + ' ' + std::to_string(media.right) + ' ' + std::to_string(media.top);
    static std::mutex mutex; // looks run on threads of their own
    static std::map<std::string, std::string> known;
    {
        const std::lock_guard<std::mutex> lock(mutex);
        if (const auto found = known.find(key); found != known.end())
            return found->second;
    }
    const std::string bySize = PpdPageSizeForMedia(QueuePpd(dest), media);
    if (bySize.empty()) // no PPD read, or no keyword in it: asked again next time
        return PpdPageSizeName(media.media);
    const std::lock_guard<std::mutex> lock(mutex);
    known.emplace(key, bySize);
    return bySize;
}

} // namespace

PrinterDeviceContext CupsPrinterBackend::Open(const PrinterChoice& choice)
{
    const DestinationName name = SplitDestination(choice.Destination);
    CupsDest dest = NamedDest(choice.Destination);
    if (!dest) {
        if (const std::optional<std::string> problem = CupsServerProblem())
            throw Exception(*problem);
        if (name.Queue.empty())
            throw Exception(NoDefaultPrinterMessage);
        throw Exception("プリンタ " + choice.Destination + " はありません");
    }
    CupsDestInfo info(cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest.get()));
    if (!info)
        Fail(dest.get(), "情報");

    PrinterOptions destination;
    for (int i = 0; i < dest->num_options; ++i)
        destination.push_back({dest->options[i].name, dest->options[i].value});
    const PrinterOptions serverDefaults = ServerPaperDefaults(dest.get(), destination);
    PrinterOptions options = JobOptions(destination, choice.Options, serverDefaults);
    int dpiX = 0;
    int dpiY = 0;
    ReadResolution(dest.get(), info.get(), options, choice.Options, dpiX, dpiY);
    std::string paperNotice;
    const cups_size_t media = ReadMedia(dest.get(), info.get(), options, !RequestedMedia(choice.Options).empty(), paperNotice);
    // The job names the paper it was laid out for, once, so that CUPS prints on that paper.
    NamePaperOnce(options, media.media, PpdPaperKeyword(dest.get(), media, serverDefaults), serverDefaults);
    const PrinterOptions defaults = {{"orientation-requested", DestinationDefault(dest.get(), info.get(), "orientation-requested")},
                                     {"sides", DestinationDefault(dest.get(), info.get(), "sides")}};
    const bool landscape = RequestedLandscape(options).value_or(RequestedLandscape(defaults).value_or(false));
    if (landscape)
        SetLandscape(options, true);

    const std::string printer = name.Instance.empty() ? dest->name : std::string(dest->name) + '/' + dest->instance;
    CheckDeviceFigures(printer, dpiX, dpiY, media);
    // Landscape pages are the paper turned a quarter to the left, as CUPS turns them: the
    // paper's left edge is the page's top, and the printer's resolutions change places.
    PrinterDeviceContext dc =
        landscape ? DeviceContextFromMedia(printer, dpiY, dpiX, media.length, media.width, media.bottom, media.left, media.top, media.right)
                  : DeviceContextFromMedia(printer, dpiX, dpiY, media.width, media.length, media.left, media.top, media.right, media.bottom);
    const std::string* scaling = FindOption(choice.Options, "scaling");
    const char* scale = scaling ? scaling->c_str() : cupsGetOption("scaling", dest->num_options, dest->options);
    if (scale) {
        dc.DevMode.dmFields |= DM_SCALE;
        dc.DevMode.dmScale = static_cast<short>(ScalingPercent(printer, scale));
    }
    dc.TwoSided = RequestedTwoSided(options).value_or(RequestedTwoSided(defaults).value_or(false));
    // The sheets a job prints are chosen here, not by CUPS, so that the PDF and the print agree.
    if (const std::string* ranges = FindOption(options, "page-ranges")) {
        const std::optional<SheetRanges> sheets = SheetRanges::Parse(*ranges);
        if (!sheets)
            throw Exception("page-ranges=" + *ranges + " はシートの範囲ではありません (1-3,7,10- のように指定してください)");
        dc.Sheets = *sheets;
        std::erase_if(options, [](const PrinterOption& option) { return option.Name == "page-ranges"; });
    }
    dc.Paper = media.media;
    dc.PaperNotice = std::move(paperNotice);
    dc.JobOptions = std::move(options);
    return dc;
}

namespace {

class CupsPrintJob : public PrintJob {
public:
    CupsPrintJob(const PrinterDeviceContext& device, const std::string& title)
        : printerName_(device.Name), options_(device.JobOptions), title_(title),
          pages_(OpenFile(), PdfPaperOf(device), QString::fromStdString(title))
    {
    }

    void AddPage(const TMetafile& page) override { pages_.AddPage(page); }
    void BeginPart(const std::string& title) override { pages_.BeginPart(QString::fromStdString(title)); }
    void MarkHeading(int level, const std::string& title) override { pages_.MarkHeading(level, QString::fromStdString(title)); }

    std::string Finish() override
    {
        pages_.Finish();
        const int jobId = Submit();
        return SplitDestination(printerName_).Queue + '-' + std::to_string(jobId);
    }

    void Cancel() override {} // nothing reached CUPS yet; the file goes with the object

private:
    // The job's PDF, created exclusively under a unique name, written and read back through the
    // one open handle, and removed with the job.
    QTemporaryFile& OpenFile()
    {
        file_.setFileTemplate(QDir::tempPath() + QStringLiteral("/kamiview-job-XXXXXX.pdf"));
        if (!file_.open())
            throw Exception("印刷用の一時ファイルを作れません: " + file_.errorString().toStdString());
        return file_;
    }

    [[noreturn]] void Fail(const std::string& what, int jobId, cups_dest_t* dest)
    {
        // A server that went away says it has no such printer: said as what it is.
        const std::string reason = CupsServerProblem().value_or(cupsLastErrorString());
        if (jobId > 0)
            cupsCancelDestJob(CUPS_HTTP_DEFAULT, dest, jobId);
        throw Exception("プリンタ " + printerName_ + " で印刷できません (" + what + "): " + reason);
    }

    // The job's id on its queue.
    int Submit()
    {
        CupsDest dest = NamedDest(printerName_);
        if (!dest)
            Fail("プリンタが見つかりません", 0, nullptr);
        CupsDestInfo info(cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest.get()));
        if (!info)
            Fail("プリンタの情報", 0, dest.get());
        cups_option_t* options = nullptr;
        int count = 0;
        for (const PrinterOption& option : options_)
            count = cupsAddOption(option.Name.c_str(), option.Value.c_str(), count, &options);
        int jobId = 0;
        // CUPS ignores what a printer does not support, and says so with a success status.
        const ipp_status_t created = cupsCreateDestJob(CUPS_HTTP_DEFAULT, dest.get(), info.get(), &jobId, title_.c_str(), count, options);
        cupsFreeOptions(count, options);
        if (created > IPP_STATUS_OK_EVENTS_COMPLETE || jobId <= 0)
            Fail("ジョブの作成", 0, dest.get());
        if (cupsStartDestDocument(CUPS_HTTP_DEFAULT, dest.get(), info.get(), jobId, title_.c_str(), CUPS_FORMAT_PDF, 0,
                                  nullptr, 1) != HTTP_STATUS_CONTINUE)
            Fail("文書の送信", jobId, dest.get());
        if (!file_.seek(0)) {
            cupsFinishDestDocument(CUPS_HTTP_DEFAULT, dest.get(), info.get());
            cupsCancelDestJob(CUPS_HTTP_DEFAULT, dest.get(), jobId);
            throw Exception("印刷用の一時ファイルを読めません: " + file_.errorString().toStdString());
        }
        while (!file_.atEnd()) {
            const QByteArray chunk = file_.read(64 * 1024);
            if (chunk.isEmpty() || cupsWriteRequestData(CUPS_HTTP_DEFAULT, chunk.constData(), static_cast<size_t>(chunk.size())) !=
                HTTP_STATUS_CONTINUE) {
                cupsFinishDestDocument(CUPS_HTTP_DEFAULT, dest.get(), info.get());
                Fail("文書の送信", jobId, dest.get());
            }
        }
        if (cupsFinishDestDocument(CUPS_HTTP_DEFAULT, dest.get(), info.get()) > IPP_STATUS_OK_EVENTS_COMPLETE)
            Fail("文書の送信", jobId, dest.get());
        return jobId;
    }

    std::string printerName_;
    PrinterOptions options_;
    std::string title_;
    QTemporaryFile file_;
    PdfPages pages_;
};

} // namespace

std::unique_ptr<PrintJob> CupsPrinterBackend::StartJob(const PrinterDeviceContext& device, const std::string& title)
{
    return std::make_unique<CupsPrintJob>(device, title);
}
