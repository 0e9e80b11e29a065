#include "PrevBox/output/PageTemplate.h"

#include "platform/DateTime.h"

#include <algorithm>
#include <ctime>

namespace {

// The moment as the header writes it, or as strftime writes `form`; nothing for no moment.
std::string MomentText(const QDateTime& moment, std::string_view form)
{
    if (!moment.isValid())
        return {};
    if (form.empty())
        return DateTimeText(moment);
    const std::time_t seconds = static_cast<std::time_t>(moment.toSecsSinceEpoch());
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[256];
    const size_t length = std::strftime(text, sizeof text, std::string(form).c_str(), &local);
    return std::string(text, length);
}

// A value from outside (a file's name or path, the printer's name) as a template shows it: a tab
// would move the rest into the next part, a line break start a line, so each control character
// is a blank.
void AppendValue(std::string& out, std::string_view value)
{
    for (char c : value)
        out += static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? ' ' : c;
}

} // namespace

std::string ExpandTemplate(std::string_view format, const TemplateValues& values)
{
    std::string out;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%' || i + 1 == format.size()) {
            out += format[i];
            continue;
        }
        const char escape = format[++i];
        switch (escape) {
        case 'f': AppendValue(out, values.FileName); break;
        case 'F': AppendValue(out, values.FullPath); break;
        case 'p': out += std::to_string(values.Page); break;
        case 'P': out += std::to_string(values.Pages); break;
        case 's': out += std::to_string(values.Sheet); break;
        case 'S': out += std::to_string(values.Sheets); break;
        case 'q': AppendValue(out, values.Printer); break;
        case '%': out += '%'; break;
        case 'm':
        case 'd': {
            std::string_view form;
            if (i + 1 < format.size() && format[i + 1] == '{') {
                const size_t close = format.find('}', i + 2);
                if (close != std::string_view::npos) {
                    form = format.substr(i + 2, close - i - 2);
                    i = close;
                }
            }
            out += MomentText(escape == 'm' ? values.Modified : values.Now, form);
            break;
        }
        default:
            out += '%';
            out += escape;
        }
    }
    return out;
}

bool TemplateShowsTotals(std::string_view format)
{
    for (size_t i = 0; i + 1 < format.size(); ++i) {
        if (format[i] != '%')
            continue;
        const char escape = format[++i];
        if (escape == 'P' || escape == 'S')
            return true;
    }
    return false;
}

TemplateParts SplitTemplate(std::string_view line)
{
    TemplateParts parts;
    const size_t first = line.find('\t');
    parts.Left = line.substr(0, first);
    if (first == std::string_view::npos)
        return parts;
    const size_t second = line.find('\t', first + 1);
    parts.Centre = line.substr(first + 1, second == std::string_view::npos ? std::string_view::npos : second - first - 1);
    if (second != std::string_view::npos)
        parts.Right = line.substr(second + 1);
    return parts;
}

std::string JoinTemplate(const TemplateParts& parts)
{
    auto withoutTabs = [](std::string text) {
        std::replace(text.begin(), text.end(), '\t', ' ');
        return text;
    };
    std::string line = withoutTabs(parts.Left);
    if (!parts.Centre.empty() || !parts.Right.empty())
        line += '\t' + withoutTabs(parts.Centre);
    if (!parts.Right.empty())
        line += '\t' + parts.Right;
    return line;
}
