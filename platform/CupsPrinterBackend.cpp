/*
 * Opens the default CUPS destination and turns its settings into a device context. Each setting is
 * looked up first among the options saved with the destination, then among the printer's own
 * defaults, so what the user chose wins. The destination is fetched first because the query for
 * its capabilities needs it, and both are passed to the resolution and media lookups. A lookup
 * that finds nothing usable raises an Exception carrying the last CUPS error.
 */
#include "platform/CupsPrinterBackend.h"

#include "platform/Exception.h"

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

// Being noreturn lets ReadMedia end in a call to this without returning a value.
[[noreturn]] void Fail(const std::string& printer, const std::string& what)
{
    throw Exception("プリンタ " + printer + " の" + what + "を読めません: " + cupsLastErrorString());
}

// "600dpi", "600x300dpi" or "236dpcm" as lpoptions and PPDs write resolutions.
bool ParseResolution(const char* text, int& x, int& y)
{
    if (!text)
        return false;
    char units[8] = {};
    // The two-number form must be tried first. On "600dpi" it stops at the missing "x" after
    // storing x, and the second form then reads the number again. The width of 7 leaves room for
    // the terminator in units.
    if (std::sscanf(text, "%dx%d%7s", &x, &y, units) != 3) {
        if (std::sscanf(text, "%d%7s", &x, units) != 2)
            return false;
        y = x;
    }
    // 236 dots per centimetre become 236 * 2.54 = 599.44, rounded to 599 per inch.
    if (std::string(units) == "dpcm") {
        x = static_cast<int>(std::lround(x * 2.54));
        y = static_cast<int>(std::lround(y * 2.54));
    } else if (std::string(units) != "dpi") {
        return false;
    }
    return x > 0 && y > 0;
}

void ReadResolution(cups_dest_t* dest, cups_dinfo_t* info, int& x, int& y)
{
    // An option that is absent arrives as null and one that is malformed fails to parse; both move
    // on to the next source.
    for (const char* option : {"printer-resolution", "Resolution"}) {
        if (ParseResolution(cupsGetOption(option, dest->num_options, dest->options), x, y))
            return;
    }
    ipp_attribute_t* attribute = cupsFindDestDefault(CUPS_HTTP_DEFAULT, dest, info, "printer-resolution");
    if (!attribute)
        Fail(dest->name, "解像度");
    ipp_res_t units = IPP_RES_PER_INCH;
    x = ippGetResolution(attribute, 0, &y, &units);
    if (units == IPP_RES_PER_CM) {
        x = static_cast<int>(std::lround(x * 2.54));
        y = static_cast<int>(std::lround(y * 2.54));
    }
    if (x <= 0 || y <= 0)
        Fail(dest->name, "解像度");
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
    // A size the printer cannot supply falls through to its default media, as does a name found in
    // none of the three tables.
    if (pwg && cupsGetDestMediaByName(CUPS_HTTP_DEFAULT, dest, info, pwg->pwg, 0, &size))
        return size;
    if (cupsGetDestMediaDefault(CUPS_HTTP_DEFAULT, dest, info, 0, &size))
        return size;
    Fail(dest->name, "用紙");
}

} // namespace

PrinterDeviceContext CupsPrinterBackend::OpenDefault()
{
    // The info below is declared after this, so it is freed first.
    std::unique_ptr<cups_dest_t, DestDeleter> dest(cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr));
    if (!dest)
        throw Exception(NoDefaultPrinterMessage);
    std::unique_ptr<cups_dinfo_t, InfoDeleter> info(cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest.get()));
    if (!info)
        Fail(dest->name, "情報");

    int dpiX = 0;
    int dpiY = 0;
    ReadResolution(dest.get(), info.get(), dpiX, dpiY);
    const cups_size_t media = ReadMedia(dest.get(), info.get());
    // CUPS gives sizes and margins in hundredths of a millimetre: A4 is 21000 by 29700.
    PrinterDeviceContext dc = DeviceContextFromMedia(dest->name, dpiX, dpiY, media.width, media.length,
                                                     media.left, media.top, media.right, media.bottom);
    if (const char* scaling = cupsGetOption("scaling", dest->num_options, dest->options)) {
        // The flag marks dmScale as set; without the option both stay as DeviceContextFromMedia
        // left them.
        dc.DevMode.dmFields |= DM_SCALE;
        dc.DevMode.dmScale = static_cast<short>(std::atoi(scaling));
    }
    return dc;
}
