#pragma once
// Splitting a file name held in a code page.  A backslash, colon or slash separates folders,
// except a byte inside a character of more bytes (0x5C is a common trail byte in Shift-JIS).
//
// A name is in UTF-8, as the file system has it, when it is valid UTF-8, else in Windows-31j (a
// Shift-JIS name with anything beyond ASCII is hardly ever valid UTF-8).

#include "platform/text/CodePage.h"

#include <string>
#include <string_view>

// The code page a file name is in.
const CodePage& FileNameCodePage(std::string_view name);

// The part after the last separator: the file name without its folders.
std::string_view FileNamePart(std::string_view path, const CodePage& codePage);
std::string_view FileNamePart(std::string_view path);

// From the last "." of the file name part to the end, ASCII capitals made small; empty when the
// file name part has no ".".
std::string LowerCaseExtension(std::string_view path);
