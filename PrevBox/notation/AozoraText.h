#pragma once
// A text in the 青空文庫 notation as the layout reads it: the reading of each source line (see
// AozoraLine.h), found from any byte of the line, inside the blocks the notes before it opened.
// Reading the whole text once finds those blocks, the notes it does not know, the legend of the
// marks after the title (not printed; the lines before it stand as the title and the author's) and
// the 底本 lines at the end (set small); a line is read
// again when the layout asks for it, a few kept.  The text must outlive the reading.

#include "PrevBox/notation/AozoraLine.h"
#include "platform/text/CodePage.h"

#include <map>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

// Whether the text carries the notation's own parts (AozoraText::LooksLikeAozora), found
// without reading its notes.
bool LooksLikeAozora(std::string_view text, const CodePage& codePage);

class AozoraText {
public:
    AozoraText(std::string_view text, const CodePage& codePage);

    // The reading of the source line that `position` (a byte of the text, or its end) is on,
    // and where that line begins.
    struct LineAt {
        std::shared_ptr<const AozoraLine> Line;
        const char* Start;
    };
    LineAt LineOf(const char* position) const;

    // The notes the reading does not know, each with its line's number (from 1), as written.
    struct UnknownNote {
        int Line;
        std::string Note;
    };
    const std::vector<UnknownNote>& Unknown() const { return unknown_; }

    // The headings (大見出し 1, 中 2, 小 3) in order: where each one's line begins, and its text
    // as it prints (UTF-8).
    struct Heading {
        size_t Offset;
        int Level;
        std::string Title;
    };
    const std::vector<Heading>& Headings() const { return headings_; }

    // Whether the text carries the notation's own parts: the legend of the marks or a 底本 line.
    bool LooksLikeAozora() const { return legendEnd_ > 0 || sourceNotes_ < text_.size(); }

    // The legend's lines, [begin, end) (0, 0: none), and where the 底本 lines begin (the text's
    // size: none), found without reading the notes.
    struct Parts {
        size_t LegendBegin = 0;
        size_t LegendEnd = 0;
        size_t SourceNotes = 0;
    };
    static Parts PartsOf(std::string_view text, const CodePage& codePage);

private:
    size_t LineStartBefore(size_t position) const;
    AozoraBlock BlockAt(size_t lineStart) const;
    // What the line's place in the text says of it: in the legend, before it (a title), or among
    // the 底本 lines.
    void MarkPlace(AozoraLine& line, size_t start) const;

    std::string_view text_;
    const CodePage& codePage_;
    std::vector<std::pair<size_t, AozoraBlock>> blocks_; // the block from each offset on, in order
    std::vector<UnknownNote> unknown_;
    std::vector<Heading> headings_;
    size_t legendBegin_ = 0;
    size_t legendEnd_ = 0;   // the legend's lines: [legendBegin_, legendEnd_)
    size_t sourceNotes_;     // the 底本 lines from here to the end

    // The readings of the lines with notes, made as the whole text was read.
    std::map<size_t, std::shared_ptr<const AozoraLine>> noted_;
    mutable std::mutex lock_;
    mutable std::map<size_t, std::shared_ptr<const AozoraLine>> read_; // by line start
    mutable std::vector<std::shared_ptr<const AozoraLine>> plain_; // the readings of lines without marks
    mutable std::shared_ptr<const AozoraLine> last_; // the line asked for last, [lastStart_, lastNext_)
    mutable size_t lastStart_ = 0;
    mutable size_t lastNext_ = 0;
};
