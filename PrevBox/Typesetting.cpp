#include "PrevBox/Typesetting.h"

#include "PrevBox/document/DocumentModel.h"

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

Typesetting TypesettingOf(const TDocumentModel& document)
{
    return Typesetting{document.Kinsoku(),  document.Grid(),             document.GridLines(),
                       document.Vertical(), document.SideBySideDigits(), document.FormFeed(), document.Typeset(),
                       document.Aozora()};
}

void SetTypesetting(TDocumentModel& document, const Typesetting& typesetting)
{
    document.SetKinsoku(typesetting.Kinsoku);
    document.SetGrid(typesetting.Grid);
    document.SetGridLines(typesetting.GridLines);
    document.SetVertical(typesetting.Vertical);
    document.SetSideBySideDigits(typesetting.SideBySideDigits);
    document.SetFormFeed(typesetting.FormFeed);
    document.SetTypeset(typesetting.Typeset);
    document.SetAozora(typesetting.Aozora);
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
    return std::to_string(grid.Cells) + "x" + std::to_string(grid.Lines);
}
