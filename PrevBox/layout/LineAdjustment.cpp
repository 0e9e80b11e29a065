#include "PrevBox/layout/LineAdjustment.h"

#include "PrevBox/layout/LineBreakRules.h"

int SqueezePunctuation(const std::vector<char32_t>& characters, int em, std::vector<int>& advances, std::vector<int>& shifts)
{
    shifts.assign(advances.size(), 0);
    std::vector<BracketClass> classes(advances.size(), BracketClass::None);
    for (size_t k = 0; k < advances.size() && k < characters.size(); ++k) {
        if (advances[k] == em)
            classes[k] = BracketClassOf(characters[k]);
    }
    const int half = em / 2;
    int given = 0;
    for (size_t i = 0; i + 1 < classes.size(); ++i) {
        if (classes[i] == BracketClass::None || classes[i + 1] == BracketClass::None)
            continue;
        if (classes[i] == BracketClass::Closing) {
            advances[i] -= half;
            given += half;
        }
        if (classes[i + 1] == BracketClass::Opening) {
            advances[i + 1] -= half;
            shifts[i + 1] = half;
            given += half;
        }
    }
    return given;
}
