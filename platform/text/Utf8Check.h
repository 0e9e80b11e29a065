#pragma once
// Whether a whole file is well-formed UTF-8 (the table of Utf8.h), as fast as the processor
// allows: opening a file of Japanese UTF-8 reads every byte of it once here.

#include <cstddef>
#include <string_view>

struct Utf8Check {
    bool Valid;
    std::size_t Longest; // the longest sequence's length in bytes (0 for no text); when valid
};

// 32 bytes at a time where the processor has AVX2, else a byte at a time.
Utf8Check CheckUtf8(std::string_view text);

// The two ways, for tests.  CheckUtf8Avx2 only where ProcessorHasAvx2().
Utf8Check CheckUtf8ByteByByte(std::string_view text);
Utf8Check CheckUtf8Avx2(std::string_view text);
bool ProcessorHasAvx2();
