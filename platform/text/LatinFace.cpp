#include "platform/text/LatinFace.h"

#include "platform/text/TextMetrics.h"

#include <map>
#include <string>
#include <tuple>

namespace {

// Whether the font's Latin letters all take one width: i as wide as W.
bool MonospacedLatin(const TFont& font)
{
    TextMetrics& metrics = TextMetrics::Current();
    return metrics.TextWidth(font, CodePage::Ansi(), "i") == metrics.TextWidth(font, CodePage::Ansi(), "W");
}

bool Contains(const std::string& name, const char* part)
{
    return name.find(part) != std::string::npos;
}

std::string ProportionalTwinOf(const std::string& name)
{
    // The Windows names are those of the IPA faces on this system (see QtFont).
    if (Contains(name, "ゴシック") || Contains(name, "Gothic"))
        return "IPAPGothic";
    if (Contains(name, "明朝") || Contains(name, "Mincho"))
        return "IPAPMincho";
    if (const size_t mono = name.find("Mono "); mono != std::string::npos)
        return name.substr(0, mono) + name.substr(mono + 5);
    return {};
}

std::string LatinFaceName(const TFont& font)
{
    if (!MonospacedLatin(font))
        return font.Name;
    TFont twin = font;
    twin.Name = ProportionalTwinOf(font.Name);
    if (!twin.Name.empty() && !MonospacedLatin(twin))
        return twin.Name;
    const bool serif = Contains(font.Name, "明朝") || Contains(font.Name, "Mincho") || Contains(font.Name, "Serif");
    return serif ? "serif" : "sans-serif";
}

} // namespace

TFont LatinFaceOf(const TFont& font)
{
    // Looked up once a face and model of the fonts: the pass asks for it on every line.
    using Key = std::tuple<const TextMetrics*, std::string, unsigned>;
    static std::map<Key, std::string> known;
    const Key key{&TextMetrics::Current(), font.Name, font.Style};
    auto found = known.find(key);
    if (found == known.end())
        found = known.emplace(key, LatinFaceName(font)).first;
    TFont latin = font;
    latin.Name = found->second;
    return latin;
}
