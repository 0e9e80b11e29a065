#include "PrevBox/layout/CharacterGrid.h"

#include <algorithm>
#include <map>
#include <memory>

namespace {

class HalfCells : public CharWidths {
public:
    explicit HalfCells(const CodePage& codePage) : codePage_(codePage) {}

protected:
    int Measure(std::string_view piece) override { return codePage_.CodePointHalfCells(piece); }

private:
    const CodePage& codePage_;
};

} // namespace

CharacterGrid GridIn(const TRect& rect, GridSize size, int prefixHalfCells)
{
    CharacterGrid grid;
    if (!size.On())
        return grid;
    const int width = rect.Right - rect.Left + 1;
    const int height = rect.Bottom - rect.Top + 1;
    const int halfCells = 2 * size.Cells + prefixHalfCells;
    grid.Cells = size.Cells;
    grid.Lines = size.Lines;
    grid.Pitch = height / size.Lines;
    grid.Em = std::max(0, std::min(2 * width / halfCells, grid.Pitch));
    grid.Left = rect.Left + (width - halfCells * grid.Em / 2) / 2 + prefixHalfCells * grid.Em / 2;
    grid.Top = rect.Top + (height - (size.Lines - 1) * grid.Pitch - grid.Em) / 2;
    return grid;
}

CharWidths& HalfCellWidths(const CodePage& codePage)
{
    static std::map<const CodePage*, std::unique_ptr<HalfCells>> tables;
    std::unique_ptr<HalfCells>& table = tables[&codePage];
    if (!table)
        table = std::make_unique<HalfCells>(codePage);
    return *table;
}
