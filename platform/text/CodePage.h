#pragma once
// The document code page: the byte encoding of every text the program lays out, and its set of
// lead bytes.  Process-wide, windows-31j (Shift-JIS, cp932) unless changed; any ICU converter name
// is accepted, a single-byte one included (then no byte is a lead byte).

#include <array>
#include <memory>
#include <string>
#include <string_view>

struct UConverter;

class CodePage {
public:
    // The code page in use.  The first call opens windows-31j.
    static CodePage& Ansi();
    // Replaces the code page in use; throws Exception for a name ICU does not know.
    static void SetAnsi(const std::string& converterName);
    // Counts the replacements, so that what was derived from a code page can tell it is stale.
    static unsigned Generation();

    explicit CodePage(const std::string& converterName);
    ~CodePage();
    CodePage(const CodePage&) = delete;
    CodePage& operator=(const CodePage&) = delete;

    const std::string& Name() const { return name_; }
    // True when characters of more than one byte exist (the platform's "DBCS enabled").
    bool DbcsEnabled() const { return dbcs_; }
    bool IsLeadByte(unsigned char byte) const { return leadBytes_[byte]; }

    // Bytes to text.  Invalid or incomplete sequences become a substitution character.
    std::u16string ToUtf16(std::string_view bytes) const;
    std::string ToUtf8(std::string_view bytes) const;
    // Text to bytes.  Characters the code page lacks become its substitution byte.
    std::string FromUtf16(std::u16string_view text) const;
    std::string FromUtf8(std::string_view text) const;

private:
    std::string name_;
    UConverter* converter_ = nullptr;
    bool dbcs_ = false;
    std::array<bool, 256> leadBytes_{};
};
