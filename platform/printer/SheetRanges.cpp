#include "platform/printer/SheetRanges.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string_view>

std::optional<SheetRanges> SheetRanges::Parse(const std::string& list)
{
    SheetRanges parsed;
    parsed.text_ = list;
    std::string_view rest = list;
    auto number = [&](int& value) {
        const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
        if (error != std::errc() || value < 1)
            return false;
        rest.remove_prefix(static_cast<size_t>(end - rest.data()));
        return true;
    };
    while (true) {
        Range range{0, 0};
        if (!number(range.First))
            return std::nullopt;
        range.Last = range.First;
        if (!rest.empty() && rest.front() == '-') {
            rest.remove_prefix(1);
            if (rest.empty() || rest.front() == ',')
                range.Last = std::numeric_limits<int>::max();
            else if (!number(range.Last) || range.Last < range.First)
                return std::nullopt;
        }
        parsed.ranges_.push_back(range);
        if (rest.empty())
            return parsed;
        if (rest.front() != ',')
            return std::nullopt;
        rest.remove_prefix(1);
    }
}

bool SheetRanges::Contains(int sheet) const
{
    return All() || std::any_of(ranges_.begin(), ranges_.end(),
                                [&](const Range& range) { return sheet >= range.First && sheet <= range.Last; });
}
