#pragma once
// Which sheets of a job are printed, as lp's page-ranges option spells them ("1-3,7,10-"): the
// job's sheets counted from 1 across all its documents, blank backs included, as CUPS counts
// the pages of the document it is given.

#include <optional>
#include <string>
#include <vector>

class SheetRanges {
public:
    // Every sheet.
    SheetRanges() = default;
    // The ranges of `list`; nothing when it is no such list (a range that ends before it starts,
    // a sheet 0, anything but digits, "-" and ",").
    static std::optional<SheetRanges> Parse(const std::string& list);

    bool All() const { return ranges_.empty(); }
    bool Contains(int sheet) const;
    // As it was given: empty for every sheet.
    const std::string& Text() const { return text_; }

private:
    struct Range {
        int First;
        int Last; // inclusive
    };
    std::vector<Range> ranges_;
    std::string text_;
};
