#include "platform/text/CodePage.h"

#include "platform/Exception.h"

#include <unicode/ucnv.h>
#include <unicode/ustring.h>

namespace {

std::unique_ptr<CodePage>& AnsiSlot()
{
    static std::unique_ptr<CodePage> slot;
    return slot;
}

void Check(UErrorCode status, const std::string& what)
{
    if (U_FAILURE(status))
        throw Exception(what + ": " + u_errorName(status));
}

} // namespace

CodePage& CodePage::Ansi()
{
    auto& slot = AnsiSlot();
    if (!slot)
        slot = std::make_unique<CodePage>("windows-31j");
    return *slot;
}

namespace {
unsigned generation = 0;
} // namespace

void CodePage::SetAnsi(const std::string& converterName)
{
    AnsiSlot() = std::make_unique<CodePage>(converterName);
    ++generation;
}

unsigned CodePage::Generation()
{
    return generation;
}

CodePage::CodePage(const std::string& converterName) : name_(converterName)
{
    UErrorCode status = U_ZERO_ERROR;
    converter_ = ucnv_open(converterName.c_str(), &status);
    Check(status, "code page " + converterName);
    dbcs_ = ucnv_getMaxCharSize(converter_) > 1;
    if (dbcs_) {
        UBool starters[256] = {};
        UErrorCode startersStatus = U_ZERO_ERROR;
        ucnv_getStarters(converter_, starters, &startersStatus);
        // Only multi-byte table converters report starters; others have no lead bytes to tell.
        if (U_SUCCESS(startersStatus)) {
            for (int byte = 0; byte < 256; ++byte)
                leadBytes_[byte] = starters[byte] != 0;
        }
    }
}

CodePage::~CodePage()
{
    ucnv_close(converter_);
}

std::u16string CodePage::ToUtf16(std::string_view bytes) const
{
    std::u16string text(bytes.size() + 1, u'\0');
    UErrorCode status = U_ZERO_ERROR;
    ucnv_reset(converter_);
    const int32_t length = ucnv_toUChars(converter_, reinterpret_cast<UChar*>(text.data()),
                                         static_cast<int32_t>(text.size()), bytes.data(),
                                         static_cast<int32_t>(bytes.size()), &status);
    Check(status, "decoding from " + name_);
    text.resize(static_cast<size_t>(length));
    return text;
}

std::string CodePage::FromUtf16(std::u16string_view text) const
{
    std::string bytes(text.size() * static_cast<size_t>(ucnv_getMaxCharSize(converter_)) + 1, '\0');
    UErrorCode status = U_ZERO_ERROR;
    ucnv_reset(converter_);
    const int32_t length = ucnv_fromUChars(converter_, bytes.data(), static_cast<int32_t>(bytes.size()),
                                           reinterpret_cast<const UChar*>(text.data()),
                                           static_cast<int32_t>(text.size()), &status);
    Check(status, "encoding to " + name_);
    bytes.resize(static_cast<size_t>(length));
    return bytes;
}

std::string CodePage::ToUtf8(std::string_view bytes) const
{
    const std::u16string text = ToUtf16(bytes);
    std::string utf8(text.size() * 3 + 1, '\0');
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strToUTF8WithSub(utf8.data(), static_cast<int32_t>(utf8.size()), &length,
                       reinterpret_cast<const UChar*>(text.data()), static_cast<int32_t>(text.size()),
                       0xFFFD, nullptr, &status);
    Check(status, "UTF-8");
    utf8.resize(static_cast<size_t>(length));
    return utf8;
}

std::string CodePage::FromUtf8(std::string_view text) const
{
    std::u16string utf16(text.size() + 1, u'\0');
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strFromUTF8WithSub(reinterpret_cast<UChar*>(utf16.data()), static_cast<int32_t>(utf16.size()),
                         &length, text.data(), static_cast<int32_t>(text.size()), 0xFFFD, nullptr,
                         &status);
    Check(status, "UTF-8");
    utf16.resize(static_cast<size_t>(length));
    return FromUtf16(utf16);
}
