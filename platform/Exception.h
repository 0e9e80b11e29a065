#pragma once
// The one base of every error the program raises.  The message is UTF-8 text in the window's
// language; the error display shows it as it stands (plus the full stop its rule adds).

#include <stdexcept>
#include <string>

class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    std::string Message() const { return what(); }
};

// A page, index or value outside its valid range.
class ERangeError : public Exception {
public:
    using Exception::Exception;
};

// Raised on the first use of the printer when the print system has no default destination.
inline constexpr const char* NoDefaultPrinterMessage = "デフォルト プリンタが存在しません";
// Raised when a print job is started while one of this program is still running.
inline constexpr const char* PrintingInProgressMessage = "印刷中";
