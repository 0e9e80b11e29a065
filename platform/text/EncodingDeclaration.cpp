#include "platform/text/EncodingDeclaration.h"

#include <algorithm>
#include <vector>

namespace {

// Lines that a declaration may stand in; long lines are read only this far, as the editors do
// not look further either.
constexpr size_t EmacsLines = 2;
constexpr size_t VimLines = 5;
constexpr size_t LongestLineRead = 1024;

bool IsNameByte(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
           c == '.';
}

std::string_view Shortened(std::string_view line)
{
    return line.substr(0, LongestLineRead);
}

// The first CR or LF from `start`: each looked for with memchr (find_first_of takes the bytes one
// by one, 60 instructions a byte of a 10 MB line).
size_t LineEnd(std::string_view bytes, size_t start)
{
    return std::min(bytes.find('\r', start), bytes.find('\n', start));
}

// The lines that start the text, at most `count`.
std::vector<std::string_view> FirstLines(std::string_view bytes, size_t count)
{
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (lines.size() < count && start < bytes.size()) {
        const size_t end = LineEnd(bytes, start);
        lines.push_back(Shortened(bytes.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start)));
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return lines;
}

// The lines that end the text, at most `count`: a line break at the very end starts no line.
std::vector<std::string_view> LastLines(std::string_view bytes, size_t count)
{
    std::vector<std::string_view> lines;
    size_t end = bytes.size();
    while (end > 0 && (bytes[end - 1] == '\n' || bytes[end - 1] == '\r'))
        --end;
    while (lines.size() < count && end > 0) {
        const size_t lineBreak = bytes.find_last_of("\r\n", end - 1);
        const size_t start = lineBreak == std::string_view::npos ? 0 : lineBreak + 1;
        lines.push_back(Shortened(bytes.substr(start, end - start)));
        if (lineBreak == std::string_view::npos)
            break;
        end = lineBreak;
        while (end > 0 && (bytes[end - 1] == '\n' || bytes[end - 1] == '\r'))
            --end;
    }
    return lines;
}

// The name after the first "KEY" followed by one of `separators` (and blanks), where the key
// stands as a word of its own or at the end of one ("fileencoding" ends in "coding").
std::string NameAfter(std::string_view line, std::string_view key, std::string_view separators, bool keyMayEndAWord)
{
    for (size_t at = line.find(key); at != std::string_view::npos; at = line.find(key, at + 1)) {
        if (!keyMayEndAWord && at > 0 && IsNameByte(line[at - 1]))
            continue;
        size_t i = at + key.size();
        if (i >= line.size() || separators.find(line[i]) == std::string_view::npos)
            continue;
        ++i;
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        size_t end = i;
        while (end < line.size() && IsNameByte(line[end]))
            ++end;
        if (end > i)
            return std::string(line.substr(i, end - i));
    }
    return {};
}

std::string EmacsDeclaration(std::string_view line)
{
    return NameAfter(line, "coding", ":=", true);
}

// A vim modeline: "vi:", "vim:" or "ex:" after the start of the line or a blank, then options.
std::string VimDeclaration(std::string_view line)
{
    size_t options = std::string_view::npos;
    for (std::string_view marker : {"vim:", "vi:", "ex:"}) {
        for (size_t at = line.find(marker); at != std::string_view::npos; at = line.find(marker, at + 1)) {
            if (at == 0 || line[at - 1] == ' ' || line[at - 1] == '\t') {
                options = std::min(options, at + marker.size());
                break;
            }
        }
    }
    if (options == std::string_view::npos)
        return {};
    const std::string_view rest = line.substr(options);
    for (std::string_view key : {"fileencoding", "fenc"}) {
        if (std::string name = NameAfter(rest, key, "=", false); !name.empty())
            return name;
    }
    return {};
}

} // namespace

std::string DeclaredEncodingName(std::string_view bytes)
{
    for (std::string_view line : FirstLines(bytes, EmacsLines)) {
        if (std::string name = EmacsDeclaration(line); !name.empty())
            return name;
    }
    for (const auto& lines : {FirstLines(bytes, VimLines), LastLines(bytes, VimLines)}) {
        for (std::string_view line : lines) {
            if (std::string name = VimDeclaration(line); !name.empty())
                return name;
        }
    }
    return {};
}
