#include "platform/printer/PpdPageSizes.h"

#include "platform/Units.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace {

// Sizes within a millimetre are the same paper (PPDs give them in points).
constexpr int Tolerance = 100; // hundredths of a millimetre

struct PaperFigures {
    std::vector<double> Dimension; // width, length in points
    std::vector<double> Imageable; // llx, lly, urx, ury
};

// "*MAIN KEYWORD/text: "values"": the keyword and the numbers between the quotes.
struct PpdLine {
    std::string_view Main;
    std::string_view Keyword;
    std::vector<double> Numbers;
};

std::optional<PpdLine> ParseLine(std::string_view line)
{
    if (line.empty() || line.front() != '*')
        return std::nullopt;
    const size_t space = line.find(' ');
    const size_t colon = line.find(':');
    if (space == std::string_view::npos || colon == std::string_view::npos || colon < space)
        return std::nullopt;
    PpdLine parsed;
    parsed.Main = line.substr(1, space - 1);
    const std::string_view option = line.substr(space + 1, colon - space - 1);
    parsed.Keyword = option.substr(0, option.find('/'));
    std::string_view values = line.substr(colon + 1);
    const size_t open = values.find('"');
    const size_t close = open == std::string_view::npos ? open : values.find('"', open + 1);
    if (close == std::string_view::npos)
        return parsed;
    values = values.substr(open + 1, close - open - 1);
    while (!values.empty()) {
        while (!values.empty() && values.front() == ' ')
            values.remove_prefix(1);
        double number = 0;
        const auto [end, error] = std::from_chars(values.data(), values.data() + values.size(), number);
        if (error != std::errc())
            break;
        parsed.Numbers.push_back(number);
        values.remove_prefix(static_cast<size_t>(end - values.data()));
    }
    return parsed;
}

int PointsToHundredthsMm(double points)
{
    return static_cast<int>(std::lround(points * HundredthsMmPerInch / PointsPerInch));
}

} // namespace

std::string PpdPageSizeForMedia(std::string_view ppd, const cups_size_t& media)
{
    std::set<std::string_view> pageSizes;
    std::map<std::string_view, PaperFigures> figures;
    while (!ppd.empty()) {
        const size_t end = ppd.find_first_of("\r\n");
        const std::string_view line = ppd.substr(0, end);
        ppd.remove_prefix(end == std::string_view::npos ? ppd.size() : end + 1);
        const std::optional<PpdLine> parsed = ParseLine(line);
        if (!parsed)
            continue;
        if (parsed->Main == "PageSize")
            pageSizes.insert(parsed->Keyword);
        else if (parsed->Main == "PaperDimension" && parsed->Numbers.size() == 2)
            figures[parsed->Keyword].Dimension = parsed->Numbers;
        else if (parsed->Main == "ImageableArea" && parsed->Numbers.size() == 4)
            figures[parsed->Keyword].Imageable = parsed->Numbers;
    }
    std::string best;
    int bestDifference = std::numeric_limits<int>::max();
    for (const auto& [keyword, paper] : figures) {
        if (!pageSizes.contains(keyword) || paper.Dimension.empty() || paper.Imageable.empty())
            continue;
        const int width = PointsToHundredthsMm(paper.Dimension[0]);
        const int length = PointsToHundredthsMm(paper.Dimension[1]);
        if (std::abs(width - media.width) > Tolerance || std::abs(length - media.length) > Tolerance)
            continue;
        const int borders[] = {PointsToHundredthsMm(paper.Imageable[0]), PointsToHundredthsMm(paper.Imageable[1]),
                               width - PointsToHundredthsMm(paper.Imageable[2]), length - PointsToHundredthsMm(paper.Imageable[3])};
        const int mediaBorders[] = {media.left, media.bottom, media.right, media.top};
        int difference = 0;
        bool within = true;
        for (int i = 0; i < 4; ++i) {
            difference += std::abs(borders[i] - mediaBorders[i]);
            within = within && std::abs(borders[i] - mediaBorders[i]) <= Tolerance;
        }
        if (within && difference < bestDifference) {
            best = std::string(keyword);
            bestDifference = difference;
        }
    }
    return best;
}
