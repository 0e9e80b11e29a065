#include "platform/printer/DeviceLimits.h"

#include "platform/Exception.h"

#include <charconv>

void CheckDeviceFigures(const std::string& printer, int dpiX, int dpiY, const cups_size_t& media)
{
    auto within = [](int value, int low, int high) { return value >= low && value <= high; };
    if (!within(dpiX, MinResolution, MaxResolution) || !within(dpiY, MinResolution, MaxResolution))
        throw Exception("プリンタ " + printer + " の解像度は扱えません (" + std::to_string(MinResolution) + " から " +
                        std::to_string(MaxResolution) + " dpi まで)");
    if (!within(media.width, 1, MaxPaperSide) || !within(media.length, 1, MaxPaperSide))
        throw Exception("プリンタ " + printer + " の用紙 " + media.media + " の大きさは扱えません (" +
                        std::to_string(media.width) + " x " + std::to_string(media.length) + " (1/100 mm))");
    const bool bordersFit = within(media.left, 0, media.width) && within(media.right, 0, media.width) &&
                            within(media.top, 0, media.length) && within(media.bottom, 0, media.length) &&
                            media.left + media.right < media.width && media.top + media.bottom < media.length;
    if (!bordersFit)
        throw Exception("プリンタ " + printer + " の用紙 " + media.media + " には印刷できる範囲がありません");
}

int ScalingPercent(const std::string& printer, const std::string& value)
{
    int percent = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), percent);
    if (error != std::errc() || end != value.data() + value.size() || percent < MinScaling || percent > MaxScaling)
        throw Exception("プリンタ " + printer + " の拡大率 (scaling) " + value + " は扱えません (" +
                        std::to_string(MinScaling) + " から " + std::to_string(MaxScaling) + " % まで)");
    return percent;
}
