/*
 * Steps through a path by the code page's character lengths, so that just one-byte characters are
 * compared with a separator or a dot; the extension is looked for in the name part alone, so a dot
 * in a folder name does not count.
 */
#include "PrevBox/output/FileNames.h"

namespace {

bool IsSeparator(char byte)
{
    return byte == '\\' || byte == ':' || byte == '/';
}

} // namespace

std::string_view FileNamePart(std::string_view path, const CodePage& codePage)
{
    size_t nameStart = 0;
    // "C:\a\b.txt" moves nameStart to 2, 3, then 5; a path that ends in a separator gives an empty
    // name.
    for (size_t i = 0; i < path.size(); ++i) {
        const size_t length = codePage.CodePointLength(path, i);
        if (length == 1 && IsSeparator(path[i]))
            nameStart = i + 1;
        i += length - 1; // the bytes after a character's first are never separators
    }
    return path.substr(nameStart);
}

std::string LowerCaseExtension(std::string_view path, const CodePage& codePage)
{
    const std::string_view name = FileNamePart(path, codePage);
    size_t dot = std::string_view::npos;
    for (size_t i = 0; i < name.size(); ++i) {
        const size_t length = codePage.CodePointLength(name, i);
        if (length == 1 && name[i] == '.')
            dot = i;
        i += length - 1;
    }
    if (dot == std::string_view::npos)
        return {};
    std::string extension(name.substr(dot));
    for (char& byte : extension) {
        if (byte >= 'A' && byte <= 'Z')
            byte = static_cast<char>(byte - 'A' + 'a');
    }
    return extension;
}
