#include "app/TerminalText.h"

#include <cstdio>

std::string Escaped(std::string_view text)
{
    std::string escaped;
    escaped.reserve(text.size());
    auto octal = [&](unsigned value) {
        char code[5];
        std::snprintf(code, sizeof code, "\\%03o", value);
        escaped += code;
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        switch (byte) {
        case '\a': escaped += "\\a"; continue;
        case '\b': escaped += "\\b"; continue;
        case '\t': escaped += "\\t"; continue;
        case '\n': escaped += "\\n"; continue;
        case '\v': escaped += "\\v"; continue;
        case '\f': escaped += "\\f"; continue;
        case '\r': escaped += "\\r"; continue;
        case '\\': escaped += "\\\\"; continue; // so that an escape in the output is one
        default: break;
        }
        if (byte < 0x20 || byte == 0x7F) {
            octal(byte);
        } else if (byte == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                   static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
            // U+0080..U+009F in UTF-8: C1 controls, which terminals also obey (CSI is U+009B).
            octal(byte);
            octal(static_cast<unsigned char>(text[++i]));
        } else {
            escaped += static_cast<char>(byte);
        }
    }
    return escaped;
}

void SayError(std::string_view message)
{
    std::fprintf(stderr, "kamiview: %s\n", Escaped(message).c_str());
}
