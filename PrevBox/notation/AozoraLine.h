#pragma once
// One source line of a text in the 青空文庫 notation, read: which of its bytes are notation (not
// drawn, taking no room), which stand for a character of their own (※［＃…、第3水準1-84-77］), which
// bases carry ruby, and what the line's notes ask of it (emphasis, indents, headings, a new page).
// Positions are the line's bytes, in its code page; the texts the notation adds (ruby, the
// characters it names) are UTF-8.

#include <cstdint>
#include <string>
#include <vector>

// What the bytes of a piece of the line show.
enum class AozoraPieceKind : std::uint8_t {
    Note,        // ［＃…］: nothing
    Replacement, // ※［＃…］ naming a character: Text
    Ruby,        // ｜base《ruby》 or base《ruby》: the base, Text beside it
};

struct AozoraPiece {
    AozoraPieceKind Kind = AozoraPieceKind::Note;
    int Begin = 0;
    int End = 0;
    int BaseBegin = 0; // Ruby: the base's bytes; Replacement: where its note begins, after the ※
    int BaseEnd = 0;
    std::string Text;  // UTF-8: the ruby, or the character a replacement names
    bool Left = false; // Ruby: on the other side (［＃「X」の左に「Y」のルビ］)
};

// 傍点 and 傍線 beside characters.
enum class AozoraEmphasis : std::uint8_t {
    Sesame, WhiteSesame, Circle, WhiteCircle, Triangle, WhiteTriangle, DoubleCircle, Bullseye, Cross,
    Line, DoubleLine, ChainLine, DashedLine, WavyLine,
};

struct AozoraSpan {
    int Begin = 0;
    int End = 0;
};

struct AozoraMarked {
    AozoraSpan Span;
    AozoraEmphasis Kind = AozoraEmphasis::Sesame;
};

// 返り点 (［＃レ］, ［＃一］…) and 訓点送り仮名 (［＃（ガ）］): small text beside the character before the note.
struct AozoraAnnotation {
    int Character = 0;     // where that character begins
    std::string Text;      // UTF-8
    bool Kaeriten = false; // below left of it down the page (below it across); else right of it (above it)
};

// What lasts from line to line: blocks a ここから note opens until its ここで…終わり.
struct AozoraBlock {
    int Indent = 0;      // ems from the line's start (ここからN字下げ)
    int WrapIndent = 0;  // of the rows after a line's first (折り返してM字下げ)
    int FromEnd = -1;    // ems from the line's end its text ends at (地付き 0, 地からN字上げ); -1: none
    int Heading = 0;     // 1 大見出し, 2 中, 3 小; 0 none
    bool Bold = false;

    bool operator==(const AozoraBlock&) const = default;
};

struct AozoraLine {
    std::vector<AozoraPiece> Pieces; // in order, none overlapping
    std::vector<AozoraMarked> Marks;
    std::vector<AozoraSpan> Bold;
    std::vector<AozoraSpan> Italic;
    std::vector<AozoraSpan> SideBySide; // 縦中横
    std::vector<AozoraAnnotation> Annotations;
    AozoraBlock Layout;     // the block's, with this line's own notes (N字下げ, 地付き, 見出し)
    bool EndsPage = false;  // 改ページ, 改丁, 改段, 改見開き
    bool NotesOnly = false; // nothing but notes: takes no room
    bool Omitted = false;   // not printed at all (the legend of the marks)
    bool Small = false;     // set small (the 底本 lines)
    std::vector<std::string> Unknown; // notes this reading does not know, as written (UTF-8)

    // Whether the notation asks nothing of the line but, at most, an indent (字下げ): it is laid
    // out as plain text is, its rows that far in.
    bool Plain() const
    {
        AozoraBlock unindented = Layout;
        unindented.Indent = unindented.WrapIndent = 0;
        return Pieces.empty() && Marks.empty() && Bold.empty() && Italic.empty() && SideBySide.empty() && Annotations.empty() &&
               unindented == AozoraBlock{} && !EndsPage && !NotesOnly && !Omitted && !Small;
    }
};

class CodePage;

// The first ［＃ in `text` from `from` on; npos when none.
size_t FindNoteOpen(std::string_view text, size_t from, const CodePage& codePage);

// Whether the line's bytes hold any of the notation's marks (［＃, 《, ｜): a line that holds
// none reads as its block alone.
bool HasAozoraMarks(std::string_view line, const CodePage& codePage);

// Reads the line (its bytes up to its end, in `codePage`) inside `block`, which its notes
// change for the lines after it.
AozoraLine ReadAozoraLine(std::string_view line, const CodePage& codePage, AozoraBlock& block);
