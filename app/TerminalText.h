#pragma once
// What the program writes to a terminal (or a pipe read line by line) from outside: file names
// and the messages that hold them.  A control character in a name (an escape sequence that would
// retitle or recolour the terminal, a line break that would split a line of --count) is written
// escaped, as ls -b writes it: "\n", "\t", "\033", and a backslash "\\".

#include <string>
#include <string_view>

// `text` with each control character (C0, DEL and, in UTF-8, C1) escaped.
std::string Escaped(std::string_view text);

// "kamiview: MESSAGE" on standard error, escaped.
void SayError(std::string_view message);
