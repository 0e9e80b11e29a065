/*
 * Finds the file name and the extension in a path by walking it from the front, because whether a
 * byte is a character of its own depends on the byte before it. LowerCaseExtension searches only
 * what FileNamePart returns, so a dot in a folder's name is not taken for the extension's.
 */
#include "PrevBox/FileNames.h"

namespace {

bool IsSeparator(char byte)
{
    return byte == '\\' || byte == ':' || byte == '/';
}

} // namespace

std::string_view FileNamePart(std::string_view path, const CodePage& codePage)
{
    // Stays 0 for a path without separators; a path that ends in one gives an empty name.
    size_t nameStart = 0;
    for (size_t i = 0; i < path.size(); ++i) {
        if (codePage.IsLeadByte(static_cast<unsigned char>(path[i])) && i + 1 < path.size())
            ++i; // the trail byte is never a separator
        else if (IsSeparator(path[i]))
            nameStart = i + 1;
    }
    return path.substr(nameStart);
}

std::string LowerCaseExtension(std::string_view path, const CodePage& codePage)
{
    const std::string_view name = FileNamePart(path, codePage);
    size_t dot = std::string_view::npos;
    for (size_t i = 0; i < name.size(); ++i) {
        if (codePage.IsLeadByte(static_cast<unsigned char>(name[i])) && i + 1 < name.size())
            ++i;
        else if (name[i] == '.')
            dot = i;
    }
    // The last dot counts: "a.tar.GZ" gives ".gz", and ".profile" is all extension.
    if (dot == std::string_view::npos)
        return {};
    std::string extension(name.substr(dot));
    for (char& byte : extension) {
        if (byte >= 'A' && byte <= 'Z')
            byte = static_cast<char>(byte - 'A' + 'a');
    }
    return extension;
}
