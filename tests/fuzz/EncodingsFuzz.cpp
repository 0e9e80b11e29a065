// Fuzz target: recognising and decoding arbitrary bytes, and cutting them into characters in
// every code page the layout reads.  Detection names an encoding the program reads; decoding in
// any encoding gives bytes the layout reads (the same bytes for Windows-31j and EUC-JP, UTF-8
// without a bad byte where ICU converted); characters tile the text, each at least one byte,
// never reaching past its end, and every character start is found again from any of its bytes.

#include "platform/text/CodePage.h"
#include "platform/text/Encodings.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

void CheckCharacters(const CodePage& codePage, std::string_view text)
{
    for (size_t i = 0; i < text.size();) {
        const size_t length = codePage.CharacterLength(text, i);
        Check(length >= 1 && i + length <= text.size());
        // Found again from its last byte (a character starts where the one before it ends); UTF-8
        // searches back from the byte itself, so there every byte of the text is asked.
        Check(codePage.CharacterStart(text.substr(i), length - 1) == 0);
        if (codePage.Name() == "UTF-8") {
            for (size_t k = 0; k < length; ++k)
                Check(codePage.CharacterStart(text, i + k) == i);
        }
        const size_t first = codePage.CodePointLength(text, i);
        Check(first >= 1 && first <= length && first <= 4);
        Check(!codePage.CodePointsOf(text.substr(i, first)).empty());
        const CodePage::HalfCellStep step = codePage.HalfCellsAt(text, i);
        Check(step.Length >= 1 && i + step.Length <= text.size() && step.HalfCells >= 1 && step.HalfCells <= 2);
        i += length;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string detected = DetectEncoding(bytes);
    Check(detected == "windows-31j" || detected == "UTF-8" || detected == "EUC-JP" || detected == "ISO-2022-JP" ||
          detected == "UTF-16LE" || detected == "UTF-16BE");
    for (const char* encoding : {"windows-31j", "EUC-JP", "UTF-8", "ISO-2022-JP", "UTF-16", "UTF-16LE", "UTF-16BE"}) {
        const DecodedText decoded = Decode(std::string(bytes), encoding);
        const CodePage& codePage = *decoded.Code;
        if (codePage.Name() != encoding) {
            Check(&codePage == &CodePage::Utf8());
            for (size_t i = 0; i < decoded.Bytes.size(); i += codePage.CodePointLength(decoded.Bytes, i))
                Check(codePage.CodePointLength(decoded.Bytes, i) > 1 || static_cast<unsigned char>(decoded.Bytes[i]) < 0x80);
        } else {
            const bool bom = &codePage == &CodePage::Utf8() && bytes.substr(0, 3) == "\xEF\xBB\xBF";
            Check(decoded.Bytes == bytes.substr(bom ? 3 : 0));
        }
    }
    for (const char* codePage : {"windows-31j", "UTF-8", "EUC-JP"})
        CheckCharacters(CodePage::Named(codePage), bytes);
    return 0;
}
