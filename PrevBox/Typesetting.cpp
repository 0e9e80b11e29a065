#include "PrevBox/Typesetting.h"

#include "PrevBox/PrevBox.h"

#include <charconv>

namespace {

// A whole number 1..MaxGridSide that is all of `text`.
std::optional<int> GridSide(std::string_view text)
{
    int side = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), side);
    if (error != std::errc() || end != text.data() + text.size() || side < 1 || side > MaxGridSide)
        return std::nullopt;
    return side;
}

} // namespace

Typesetting TypesettingOf(const TPreviewBox& box)
{
    return Typesetting{box.Kinsoku(), GridSize{box.Grid().width(), box.Grid().height()}, box.GridLines(), box.Vertical(),
                       box.SideBySideDigits(), box.FormFeed()};
}

void SetTypesetting(TPreviewBox& box, const Typesetting& typesetting)
{
    box.SetKinsoku(typesetting.Kinsoku);
    box.SetGrid(QSize(typesetting.Grid.Columns, typesetting.Grid.Rows));
    box.SetGridLines(typesetting.GridLines);
    box.SetVertical(typesetting.Vertical);
    box.SetSideBySideDigits(typesetting.SideBySideDigits);
    box.SetFormFeed(typesetting.FormFeed);
}

std::optional<GridSize> GridSizeNamed(std::string_view text)
{
    if (text == "none")
        return GridSize{};
    for (const std::string_view times : {"x", "X", "×"}) {
        const size_t at = text.find(times);
        if (at == std::string_view::npos)
            continue;
        const std::optional<int> columns = GridSide(text.substr(0, at));
        const std::optional<int> rows = GridSide(text.substr(at + times.size()));
        if (columns && rows)
            return GridSize{*columns, *rows};
        return std::nullopt;
    }
    return std::nullopt;
}

std::string GridSizeName(GridSize grid)
{
    if (!grid.On())
        return "none";
    return std::to_string(grid.Columns) + "x" + std::to_string(grid.Rows);
}
