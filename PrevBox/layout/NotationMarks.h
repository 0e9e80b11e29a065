#pragma once
// What the 青空文庫 notation adds to a line as the layout sets it: the source line's reading for a
// line that begins anywhere in it, the face of a heading or of the small 底本 lines, the ruby and
// emphasis beside the characters (in the line gap where the pitch leaves room for them, else in
// room the line takes more), and the runs of the characters the notation names.

#include "PrevBox/layout/Line.h"
#include "PrevBox/layout/LineSettings.h"
#include "PrevBox/layout/PageSamples.h"
#include "platform/drawing/Canvas.h"

#include <memory>
#include <optional>
#include <string_view>

// The reading of the source line a line of the layout is part of, and where that line begins in it.
struct RowNotes {
    std::shared_ptr<const AozoraLine> Line; // none: the text is not read as the notation
    int Offset = 0;                         // the line's first byte in its source line
};
RowNotes NotesOf(const LineSettings& settings, std::string_view data);

// Whether the notation leaves the line that begins `data` off the page: a line of notes only, or
// one of the legend of the marks.  It takes its source line's bytes and no room (as fitted by
// UnprintedLine), and draws nothing, on a grid too.
bool Unprinted(const LineSettings& settings, std::string_view data);
Line UnprintedLine(const LineSettings& settings, std::string_view data, int lineLength);
// Whether the page ends after `line`, fitted from `data`: it ends a source line that asks for a
// new page (改ページ).
bool EndsPageAfter(const LineSettings& settings, std::string_view data, const Line& line);

// Whether the line that begins `data` is set through the spacing model (SpacedRows.h, and vertical
// lines alike): with 和文組版, or where the notation asks anything of its source line; never on a
// grid.  Other lines are set as plain text is.
bool SpacesLine(const LineSettings& settings, const CharacterGrid* grid, std::string_view data);

// The notation's marks a line set as plain text (on a character grid) leaves out: at a byte from
// the line's first, how many bytes of marks begin there (a note, a ruby's ｜ or its 《ruby》, the
// note after the ※ of a character it names; the ruby and that character are not set on a grid),
// 0 where none does.  Positions count the line's bytes as they are,
// so a line with a tab leaves nothing out.
class HiddenMarks {
public:
    HiddenMarks(const LineSettings& settings, std::string_view data);
    // Whether the line has marks to leave out.
    bool Any() const { return any_; }
    size_t At(size_t at) const;

private:
    RowNotes notes_;
    bool any_ = false;
};

// How far in the notation sets a line set as plain text (not SpacesLine): its indent, where it
// leaves the line an em of its `available` room (`em` the page's).
int PlainIndentOf(const LineSettings& settings, std::string_view data, int available, int em);

// The face a line is set in: the page's, a heading's (larger, bold) or the 底本 lines' (smaller).
class NotationFace {
public:
    NotationFace(const TCanvas& page, PageSamples& pageSamples, const AozoraLine* line);
    NotationFace(const NotationFace&) = delete;
    NotationFace& operator=(const NotationFace&) = delete;

    const TCanvas& Canvas() const { return own_ ? *own_ : page_; }
    const TFont& PageFont() const { return page_.Font; }
    PageSamples& Samples() { return ownSamples_ ? *ownSamples_ : pageSamples_; }
    // Ruby and emphasis marks: half the face's size.
    TFont MarkFont() const;

private:
    const TCanvas& page_;
    PageSamples& pageSamples_;
    std::optional<TCanvas> own_;
    std::optional<PageSamples> ownSamples_;
};

// Where a line stands along its page and how much room along it has, by its notes: its indent,
// and at its end what 地からN字上げ keeps free (`available`: all it could have, `em` its face's).
struct NotationShape {
    int Start = 0;      // pixels from the text's first place (after the line number)
    int Measure = 0;    // pixels the text may take
    bool ToEnd = false; // the text stands at the measure's end (地付き, 地からN字上げ)
};
NotationShape ShapeOf(const RowNotes& notes, int available, int em);

// The characters of a text in a code page.
int CharactersIn(const CodePage& codePage, std::string_view text);

// The font of ruby and emphasis marks beside a face's text: half its size, neither bold nor
// underlined.
TFont MarkFontOf(const TFont& face);

// The width across of a UTF-8 text in the canvas's font, and of a ruby in its mark font.
int NamedWidth(const TCanvas& canvas, const std::string& utf8);
int RubyWidth(const TCanvas& canvas, const std::string& utf8);
// The length down a vertical line of a ruby in the canvas font's mark font: an em of it a
// character.
int RubyLengthDown(const TCanvas& canvas, const std::string& utf8);

// The room a line that takes `taken` bytes from where `notes` place it needs beside it for its
// ruby and emphasis beyond the gap the `pitch` (the page's) leaves; 0 when it has none.
int MarkRoomOf(NotationFace& face, const RowNotes& notes, int taken, int pitch);

// The runs a line gets from the notation, added to `set` as the line is set: a row with its
// glyphs' top at `cross`, or a vertical line (`vertical`) centred on `cross`.  Places along the
// line are x across, y down.
class NotationRuns {
public:
    NotationRuns(NotationFace& face, const RowNotes& notes, bool vertical, int cross, SetRuns& set);

    // A piece of the notation whose bytes (from the line's `begin`) stand at `along`, `advance`
    // long: a named character drawn, a base drawn spread to its ruby's length (its own length
    // `baseAdvance`) with the ruby above it or right of it (below or left on the other side), a
    // note nothing.
    void AddPiece(const AozoraPiece& piece, int begin, std::string_view bytes, int along, int advance, int baseAdvance);
    // The emphasis dots of the character at the line's byte `begin`, at `along` and `advance` long,
    // and its 返り点 and 訓点送り仮名 from its middle on.
    void MarkCharacter(int begin, int along, int advance);
    // The font styles the notes give the character at the row's byte `begin`: bold, italic, and
    // underlined for 傍線 across (down the page it is a rule right of the characters).
    unsigned StyleAt(int begin) const;

private:
    const AozoraMarked* MarkAt(int position) const;

    // A run of `text` at `along`, the mark's place across beside the line (`side` 1 before it:
    // above or right; -1 after it).
    GlyphRun MarkRun(int begin, const std::string& text, int along, int side) const;

    NotationFace& face_;
    const RowNotes& notes_;
    bool vertical_;
    int cross_;
    SetRuns& set_;
    TFont markFont_;
    int markHeight_; // across a row
    int em_;         // the face's: a vertical line's width
    int markEm_;     // a mark's length down a vertical line
};
