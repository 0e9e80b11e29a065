#include "platform/printer/CupsPrinterBackend.h"

#include "platform/Exception.h"
#include "platform/Units.h"
#include "platform/pdf/PdfPages.h"

#include <QDir>
#include <QTemporaryFile>

#include <cups/cups.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

struct DestDeleter {
    void operator()(cups_dest_t* dest) const { cupsFreeDests(1, dest); }
};
struct InfoDeleter {
    void operator()(cups_dinfo_t* info) const { cupsFreeDestInfo(info); }
};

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

int DotsPerCentimetreToInch(int dotsPerCentimetre)
{
    return static_cast<int>(std::lround(dotsPerCentimetre * CentimetresPerInch));
}

// "600dpi", "600x300dpi" or "236dpcm" as lpoptions and PPDs write resolutions.
bool ParseResolution(const char* text, int& x, int& y)
{
    if (!text)
        return false;
    char units[8] = {};
    if (std::sscanf(text, "%dx%d%7s", &x, &y, units) != 3) {
        if (std::sscanf(text, "%d%7s", &x, units) != 2)
            return false;
        y = x;
    }
    if (std::string(units) == "dpcm") {
        x = DotsPerCentimetreToInch(x);
        y = DotsPerCentimetreToInch(y);
    } else if (std::string(units) != "dpi") {
        return false;
    }
    return x > 0 && y > 0;
}

void ReadResolution(cups_dest_t* dest, cups_dinfo_t* info, int& x, int& y)
{
    for (const char* option : {"printer-resolution", "Resolution"}) {
        if (ParseResolution(cupsGetOption(option, dest->num_options, dest->options), x, y))
            return;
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

cups_size_t ReadMedia(cups_dest_t* dest, cups_dinfo_t* info)
{
    std::string name;
    if (const char* option = cupsGetOption("media", dest->num_options, dest->options))
        name = option;
    else if (ipp_attribute_t* attribute = cupsFindDestDefault(CUPS_HTTP_DEFAULT, dest, info, "media"))
        name = ippGetString(attribute, 0, nullptr);
    // A media option may list a size and a source ("A4,Tray1"), and name the size the PWG way
    // ("iso_a4_210x297mm"), the IPP way ("iso-a4") or the PPD way ("A4"); CUPS wants PWG names.
    name = name.substr(0, name.find(','));
    const pwg_media_t* pwg = pwgMediaForPWG(name.c_str());
    if (!pwg)
        pwg = pwgMediaForLegacy(name.c_str());
    if (!pwg)
        pwg = pwgMediaForPPD(name.c_str());
    cups_size_t size{};
    if (pwg && cupsGetDestMediaByName(CUPS_HTTP_DEFAULT, dest, info, pwg->pwg, 0, &size))
        return size;
    if (cupsGetDestMediaDefault(CUPS_HTTP_DEFAULT, dest, info, 0, &size))
        return size;
    Fail(dest, "用紙");
}

} // namespace

PrinterDeviceContext CupsPrinterBackend::OpenDefault()
{
    std::unique_ptr<cups_dest_t, DestDeleter> dest(cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr));
    if (!dest)
        throw Exception(NoDefaultPrinterMessage);
    std::unique_ptr<cups_dinfo_t, InfoDeleter> info(cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest.get()));
    if (!info)
        Fail(dest.get(), "情報");

    int dpiX = 0;
    int dpiY = 0;
    ReadResolution(dest.get(), info.get(), dpiX, dpiY);
    const cups_size_t media = ReadMedia(dest.get(), info.get());
    PrinterDeviceContext dc = DeviceContextFromMedia(dest->name, dpiX, dpiY, media.width, media.length,
                                                     media.left, media.top, media.right, media.bottom);
    if (const char* scaling = cupsGetOption("scaling", dest->num_options, dest->options)) {
        dc.DevMode.dmFields |= DM_SCALE;
        dc.DevMode.dmScale = static_cast<short>(std::atoi(scaling));
    }
    return dc;
}

namespace {

class CupsPrintJob : public PrintJob {
public:
    CupsPrintJob(const PrinterDeviceContext& device, const std::string& title)
        : printerName_(device.Name), title_(title), pages_(OpenFile(), PdfPaperOf(device), QString::fromStdString(title))
    {
    }

    void AddPage(const TMetafile& page) override { pages_.AddPage(page); }

    void Finish() override
    {
        pages_.Finish();
        Submit();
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
        const std::string reason = cupsLastErrorString();
        if (jobId > 0)
            cupsCancelDestJob(CUPS_HTTP_DEFAULT, dest, jobId);
        throw Exception("プリンタ " + printerName_ + " で印刷できません (" + what + "): " + reason);
    }

    void Submit()
    {
        std::unique_ptr<cups_dest_t, DestDeleter> dest(cupsGetNamedDest(CUPS_HTTP_DEFAULT, printerName_.c_str(), nullptr));
        if (!dest)
            Fail("プリンタが見つかりません", 0, nullptr);
        std::unique_ptr<cups_dinfo_t, InfoDeleter> info(cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest.get()));
        if (!info)
            Fail("プリンタの情報", 0, dest.get());
        int jobId = 0;
        if (cupsCreateDestJob(CUPS_HTTP_DEFAULT, dest.get(), info.get(), &jobId, title_.c_str(), 0, nullptr) != IPP_STATUS_OK)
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
        if (cupsFinishDestDocument(CUPS_HTTP_DEFAULT, dest.get(), info.get()) != IPP_STATUS_OK)
            Fail("文書の送信", jobId, dest.get());
    }

    std::string printerName_;
    std::string title_;
    QTemporaryFile file_;
    PdfPages pages_;
};

} // namespace

std::unique_ptr<PrintJob> CupsPrinterBackend::StartJob(const PrinterDeviceContext& device, const std::string& title)
{
    return std::make_unique<CupsPrintJob>(device, title);
}
