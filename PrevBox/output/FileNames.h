#pragma once
// Splitting a file name held in a code page.  A backslash, colon or slash separates folders,
// except a byte inside a character of more bytes (0x5C is a common trail byte in Shift-JIS).

#include "platform/text/CodePage.h"

#include <string>
#include <string_view>

// The part after the last separator: the file name without its folders.
std::string_view FileNamePart(std::string_view path, const CodePage& codePage);

// From the last "." of the file name part to the end, ASCII capitals made small; empty when the
// file name part has no ".".
std::string LowerCaseExtension(std::string_view path, const CodePage& codePage);
